# The boot camp against the local peer in one process: the snapshot's requests, the scene list, the copy's
# fetch time, the declaration road to the camp channel, the rename and the final prize.
client_test(NAME boot_camp_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot_camp_devpeer_test.cpp
            DEPS client_app game_activities game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET boot_camp_devpeer_test)
  add_dependencies(boot_camp_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
