# Role creation's screen against the local peer in one process.
client_test(NAME create_role_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/create_role_devpeer_test.cpp
            DEPS client_app game_shell_screens game_testing devpeer_lib configgen_lib LABELS integration INTO client_integration_test)
if(TARGET create_role_devpeer_test)
  add_dependencies(create_role_devpeer_test content)
  client_paths(client_integration_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
