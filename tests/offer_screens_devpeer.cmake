# The bank, the limited-time gift, the partner daily score and both top-ups against the local peer in one
# process, pressed as a player presses them, with the peer's answers and pushes updating the screens.
client_test(NAME offer_screens_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/offer_screens_devpeer_test.cpp
            DEPS client_app game_activities game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET offer_screens_devpeer_test)
  add_dependencies(offer_screens_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
