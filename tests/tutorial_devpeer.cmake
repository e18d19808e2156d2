# The tutorial's record of played unlock shows against the local peer in one process.
client_test(NAME tutorial_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tutorial_devpeer_test.cpp
            DEPS client_app game_screens game_player game_shell game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET tutorial_devpeer_test)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
