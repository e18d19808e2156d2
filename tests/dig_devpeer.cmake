# The treasure hunt against the local peer in one process: a started team pulled onto the dig map, the
# automatic digging of every site with its boxes and the end, and the reconnection's dig state.
client_test(NAME dig_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dig_devpeer_test.cpp
            DEPS client_app game_activities_treasure_hunt game_activities_hall game_social_team game_scene_interactive
                 game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET dig_devpeer_test)
  add_dependencies(dig_devpeer_test game_scene_testdata)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
               AssetTestdataDir "${CMAKE_BINARY_DIR}/game/scene/testdata")
endif()
