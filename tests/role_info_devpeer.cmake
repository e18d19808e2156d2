# The role panel against the local peer in one process: another player's panel from "Role/getRoleInfo" (and
# its refusal and failure), the partner request's body as the peer keeps it, and the honour level raised by
# CSPromote through the peer's SCPromoteChange.
client_test(NAME role_info_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/role_info_devpeer_test.cpp
            DEPS client_app game_gear_screens game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET role_info_devpeer_test)
  add_dependencies(role_info_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
