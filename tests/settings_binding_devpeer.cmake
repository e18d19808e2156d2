# The settings screen's binding of a guest account against the local peer's account centre in one process.
client_test(NAME settings_binding_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_binding_devpeer_test.cpp
            DEPS client_app game_screens game_shell_screens game_testing devpeer_lib LABELS e2e INTO client_e2e_test)
if(TARGET settings_binding_devpeer_test)
  add_dependencies(settings_binding_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
