# The boot camp's scene against the local peer in one process, as the client composes it: the own camp with
# its seats, horses and name plates, paging between camps, and the profile's pages and swipes in a camp.
client_test(NAME boot_camp_scene_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot_camp_scene_devpeer_test.cpp
            DEPS client_app game_activities game_battle game_player game_screens game_shell_screens
                 game_screens_widgets game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET boot_camp_scene_devpeer_test)
  add_dependencies(boot_camp_scene_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
