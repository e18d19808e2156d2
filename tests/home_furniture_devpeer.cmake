# The home's furniture, suite and upgrade screens against the local peer in one process, as the client
# composes them: a suite filled and raised, a gift, a wish removed, the home raised from its property sheet.
client_test(NAME home_furniture_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_furniture_devpeer_test.cpp
            DEPS client_app game_home game_battle game_battle_screens game_player game_screens game_shell_screens
                 game_screens_widgets game_ui game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET home_furniture_devpeer_test)
  add_dependencies(home_furniture_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
