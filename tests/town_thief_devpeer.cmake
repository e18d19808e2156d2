# A town thief's challenge against the local peer in one process: login, town, the thief, setup, fight and
# the victory dialog, on the sample maps and screens.
client_test(NAME town_thief_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/town_thief_devpeer_test.cpp
            DEPS client_app game_battle game_battle_screens game_player game_player_screens game_gear_screens
                 game_screens game_screens_widgets game_shell_screens game_scene_interactive game_gear game_ui
                 game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET town_thief_devpeer_test)
  add_dependencies(town_thief_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
