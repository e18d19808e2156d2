# The coin top-up screen against the local peer in one process: its offer from the login's counters, a press
# of its free button, and the offer after the peer's counters come back.
client_test(NAME top_up_screens_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/top_up_screens_devpeer_test.cpp
            DEPS client_app game_activities game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET top_up_screens_devpeer_test)
  add_dependencies(top_up_screens_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
