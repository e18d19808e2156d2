# The chapter map against the local peer in one process: open it ranked, the percentile and the players at
# the stages, a stage reward claimed, and the fight from it to the setup screen; its rankings, board and the
# boot camp's mates; the main screen's idle earnings, on the sample map and screens.
client_test(NAME campaign_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/campaign_devpeer_test.cpp
            DEPS client_app game_activities_boot_camp game_activities_campaign game_battle game_battle_screens game_player
                 game_screens_widgets game_shell_screens game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET campaign_devpeer_test)
  add_dependencies(campaign_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
