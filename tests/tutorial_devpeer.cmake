# The tutorial's record of played unlock shows against the local peer in one process.
client_test(NAME tutorial_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tutorial_devpeer_test.cpp
            DEPS game_screens game_player game_shell game_testing devpeer_lib configgen_lib LABELS e2e)
if(TARGET tutorial_devpeer_test)
  client_paths(tutorial_devpeer_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
