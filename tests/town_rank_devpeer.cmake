# The town rankings against the local peer in one process: the hall's rank item, the first page with the own
# entry and the own union's place, and the pages pulled after it.
client_test(NAME town_rank_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/town_rank_devpeer_test.cpp
            DEPS client_app game_activities_hall game_social_union game_battle game_player game_screens_widgets
                 game_shell_screens game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET town_rank_devpeer_test)
  add_dependencies(town_rank_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
