# The weapon store against the local peer in one process: the login's pushes, page requests, a re-roll and a pick.
client_test(NAME weapon_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weapon_devpeer_test.cpp
            DEPS client_app game_gear game_player game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET weapon_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
