# The home's scenes against the local peer in one process, as the client composes them: the home tab, the
# shared scene and an interior, placing, moving and turning furniture, fruit growth and the edit camera.
client_test(NAME home_scenes_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_scenes_devpeer_test.cpp
            DEPS client_app game_home game_battle game_battle_screens game_player game_screens game_shell_screens
                 game_screens_widgets game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET home_scenes_devpeer_test)
  add_dependencies(home_scenes_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
