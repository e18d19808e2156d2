# The resource updater against the local peer in one process, on the sample content's update archive.
client_test(NAME update_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_devpeer_test.cpp
            DEPS client_app game_shell game_testing devpeer_lib PkgConfig::LIBZIP LABELS integration INTO client_integration_test)
if(TARGET update_devpeer_test)
  add_dependencies(update_devpeer_test content_update)
  client_paths(client_integration_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content"
    UpdatedActBundle "${CMAKE_BINARY_DIR}/content/update/act.bundle")
endif()
