# A commerce order against the local peer in one process, as the client composes it: the list's attack, the
# setup screen, the free attempt, the fight, the monster report, the result and the home with the list again.
client_test(NAME commerce_orders_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/commerce_orders_devpeer_test.cpp
            DEPS client_app game_home game_battle game_battle_screens game_player game_screens game_shell_screens
                 game_screens_widgets game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET commerce_orders_devpeer_test)
  add_dependencies(commerce_orders_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
