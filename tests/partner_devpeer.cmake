# The partner and pay state of a login against the local peer in one process.
client_test(NAME partner_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/partner_devpeer_test.cpp
            DEPS client_app game_player game_shell game_testing devpeer_lib LABELS e2e INTO client_e2e_test)
if(TARGET partner_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
