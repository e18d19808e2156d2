# The bank's and the top-ups' requests against the local peer in one process: the login's recovery time,
# the coin exchanges along the ladder with their counters, the month card's gold once, and today's partner
# figures.
client_test(NAME pay_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pay_devpeer_test.cpp
            DEPS client_app game_player game_shell game_testing devpeer_lib LABELS e2e INTO client_e2e_test)
if(TARGET pay_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
