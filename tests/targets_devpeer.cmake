# The target achievements and bonus events against the local peer in one process: the login's pushes, a claim
# pressed on the phase screen with the peer's reply and change, and the event wall before and after the
# peer's later use count.
client_test(NAME targets_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/targets_devpeer_test.cpp
            DEPS client_app game_activities game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET targets_devpeer_test)
  add_dependencies(targets_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
