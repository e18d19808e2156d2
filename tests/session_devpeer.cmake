# The session module against the local peer in one process.
client_test(NAME session_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_devpeer_test.cpp
            DEPS game_shell game_testing devpeer_lib LABELS integration)
if(TARGET session_devpeer_test)
  target_compile_definitions(session_devpeer_test PRIVATE DEVPEER_SCRIPT="${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
