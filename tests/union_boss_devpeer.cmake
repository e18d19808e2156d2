# The union boss against the local peer in one process: the raid screen on a fresh boss, purchases, a door's
# fight and its result, the exchange with its result screen, and the loot given, received and sold.
client_test(NAME union_boss_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/union_boss_devpeer_test.cpp
            DEPS client_app game_social_unionboss game_social_union game_scene_interactive game_testing devpeer_lib
                 configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET union_boss_devpeer_test)
  add_dependencies(union_boss_devpeer_test game_scene_testdata)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
               AssetTestdataDir "${CMAKE_BINARY_DIR}/game/scene/testdata")
endif()
