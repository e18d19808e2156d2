# The client's login road against the local peer: sign-in, role, connect, login, player data, play.
client_test(NAME devpeer_login_test COST 1000 SOURCES ${CMAKE_CURRENT_LIST_DIR}/devpeer_login_test.cpp DEPS PkgConfig::LIBZIP
            LABELS e2e)
if(TARGET devpeer_login_test)
  add_dependencies(devpeer_login_test client content content_update devpeer)
  client_paths(devpeer_login_test
    ClientPath "$<TARGET_FILE:client>"
    DevpeerPath "$<TARGET_FILE:devpeer>"
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content"
    UpdatedActBundle "${CMAKE_BINARY_DIR}/content/update/act.bundle")
endif()
