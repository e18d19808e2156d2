# The daily tasks, achievements and season pass against the local peer in one process: the login's pushes,
# the claims of a task, a box, an achievement and a pass level, a level bought, and the peer's refusals.
client_test(NAME daily_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/daily_devpeer_test.cpp
            DEPS client_app game_activities game_player game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET daily_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
