# The weapon screens against the local peer in one process: the weapon screen, the detail, the skill sheet,
# development and ammunition from the login's weapons.
client_test(NAME weapon_screens_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weapon_screens_devpeer_test.cpp
            DEPS client_app game_gear_screens game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET weapon_screens_devpeer_test)
  add_dependencies(weapon_screens_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
