# The union contest against the local peer in one process: the schedules at login, the contest screen on the
# open regular contest, its challenge through the setup screen, the peer's fight and the contest's result.
client_test(NAME union_contest_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/union_contest_devpeer_test.cpp
            DEPS client_app game_social_unioncontest game_social_union game_social_notice game_battle
                 game_battle_screens game_player game_screens_widgets game_shell_screens game_ui game_testing
                 devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET union_contest_devpeer_test)
  add_dependencies(union_contest_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
