# The team bounty against the local peer in one process: a team created through the account centre comes
# as 5202, the bounty's stage opens the lobby, the counts go as 5301 and come back as 5302, a slot as 5303
# and 5304, and the leave (5207) ends the bounty.
client_test(NAME bounty_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bounty_devpeer_test.cpp
            DEPS client_app game_activities game_battle game_player game_scene game_screens_widgets game_shell_screens
                 game_social game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET bounty_devpeer_test)
  add_dependencies(bounty_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
