# The union against the local peer in one process: the union info at login with the requests it brings, the
# hall through the main screen's union tab and the boss screen on return, and the membership requests.
client_test(NAME union_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/union_devpeer_test.cpp
            DEPS client_app game_social_union game_scene_interactive game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET union_devpeer_test)
  add_dependencies(union_devpeer_test game_scene_testdata)
  client_paths(client_e2e_test DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
               AssetTestdataDir "${CMAKE_BINARY_DIR}/game/scene/testdata")
endif()
