# The treasure hunt's team screens against the local peer in one process: the team list (5251, 5252) and
# quick join (5205, 5206, 5202), ready (5265, 5266), leave (5207), creation (5203, 5204), rename (5261,
# 5262), reward times (5263, 5264), the task (5403, 5404) and the team's move to the dig map.
client_test(NAME hunt_team_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hunt_team_devpeer_test.cpp
            DEPS client_app game_activities game_battle game_player game_scene game_screens_widgets game_shell_screens
                 game_social game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET hunt_team_devpeer_test)
  add_dependencies(hunt_team_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
