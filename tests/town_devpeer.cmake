# The town against the local peer in one process: its stage, its visitor and the visitor's walk.
client_test(NAME town_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/town_devpeer_test.cpp
            DEPS client_app game_scene_interactive game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET town_devpeer_test)
  add_dependencies(town_devpeer_test game_scene_testdata)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
               AssetTestdataDir "${CMAKE_BINARY_DIR}/game/scene/testdata")
endif()
