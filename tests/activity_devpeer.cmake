# A home challenge fight against the local peer in one process: login, activity list, challenge screen,
# setup with the activity's partner, fight, result and retry; the star and rank chests taken; the result's
# way back to the home, which reopens the challenge; on the sample map and screens.
client_test(NAME activity_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activity_devpeer_test.cpp
            DEPS client_app game_activities_challenge game_home game_screens game_battle game_battle_screens game_player
                 game_player_screens game_screens_widgets game_shell_screens game_ui game_testing devpeer_lib
                 configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET activity_devpeer_test)
  add_dependencies(activity_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
