# The home against the local peer in one process: the home and its pushes on the peer's clock, and the shop.
client_test(NAME home_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_devpeer_test.cpp
            DEPS client_app game_home game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET home_devpeer_test)
  add_dependencies(home_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
