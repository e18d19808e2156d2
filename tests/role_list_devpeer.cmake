# The role list against the local peer in one process.
client_test(NAME role_list_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/role_list_devpeer_test.cpp
            DEPS client_app game_shell_screens game_testing devpeer_lib LABELS integration INTO client_integration_test)
if(TARGET role_list_devpeer_test)
  add_dependencies(role_list_devpeer_test content)
  client_paths(client_integration_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
