# The arena against the local peer in one process: login, the hall with the arena's rank, the ladder, the
# deploy, two stages with the result screen between them, the final win.
client_test(NAME arena_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/arena_devpeer_test.cpp
            DEPS client_app game_activities_arena game_activities_hall game_battle game_battle_screens game_player
                 game_player_screens game_gear_screens game_screens_widgets game_shell_screens game_gear game_ui
                 game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET arena_devpeer_test)
  add_dependencies(arena_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
