# The treasure hunt on the sample maps against the local peer, as the client composes it: the dig map's
# sites from its scene, the small map sending the team to a site, the result screen and the way back.
client_test(NAME hunt_maps_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hunt_maps_devpeer_test.cpp
            DEPS client_app game_activities game_battle game_player game_scene game_screens_widgets game_shell_screens
                 game_social game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET hunt_maps_devpeer_test)
  add_dependencies(hunt_maps_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
