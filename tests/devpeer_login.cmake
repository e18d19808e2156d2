# The client's login road against the local peer: sign-in, role, connect, login, player data, play.
client_test(NAME devpeer_login_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/devpeer_login_test.cpp DEPS PkgConfig::LIBZIP
            LABELS e2e)
if(TARGET devpeer_login_test)
  add_dependencies(devpeer_login_test client content content_update devpeer)
  target_compile_definitions(devpeer_login_test PRIVATE CLIENT_PATH="$<TARGET_FILE:client>"
                                                        DEVPEER_PATH="$<TARGET_FILE:devpeer>"
                                                        DEVPEER_SCRIPT="${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
                                                        SAMPLE_CONTENT_DIR="${CMAKE_BINARY_DIR}/content"
                                                        UPDATED_ACT_BUNDLE="${CMAKE_BINARY_DIR}/content/update/act.bundle")
endif()
