# The resource updater against the local peer in one process, on the sample content's update archive.
client_test(NAME update_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_devpeer_test.cpp
            DEPS game_shell game_testing devpeer_lib PkgConfig::LIBZIP LABELS integration)
if(TARGET update_devpeer_test)
  add_dependencies(update_devpeer_test content_update)
  target_compile_definitions(update_devpeer_test PRIVATE DEVPEER_SCRIPT="${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
                                                         SAMPLE_CONTENT_DIR="${CMAKE_BINARY_DIR}/content"
                                                         UPDATED_ACT_BUNDLE="${CMAKE_BINARY_DIR}/content/update/act.bundle")
endif()
