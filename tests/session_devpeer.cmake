# The session module against the local peer in one process.
client_test(NAME session_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_devpeer_test.cpp
            DEPS client_app game_shell game_testing devpeer_lib LABELS integration INTO client_integration_test)
if(TARGET session_devpeer_test)
  client_paths(client_integration_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
