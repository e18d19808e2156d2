# The card lottery against the local peer in one process: the login's lottery, a wish, a draw with chips and
# a chip merge from the bag.
client_test(NAME lottery_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lottery_devpeer_test.cpp
            DEPS client_app game_player_screens game_screens game_screens_widgets game_shell_screens game_testing devpeer_lib
                 configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET lottery_devpeer_test)
  add_dependencies(lottery_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
