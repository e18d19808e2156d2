# The player module against the local peer in one process.
client_test(NAME player_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/player_devpeer_test.cpp
            DEPS client_app game_player game_shell game_testing devpeer_lib LABELS e2e INTO client_e2e_test)
if(TARGET player_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
