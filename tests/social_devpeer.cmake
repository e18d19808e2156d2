# The mail box and the social pushes against the local peer in one process: the box at login counted and ordered, delete-all asking
# for the plain mail alone, a mail read and one taken, and a mail that arrives a minute later on the peer's clock.
# The scripted team pushes reaching the team module.
client_test(NAME social_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/social_devpeer_test.cpp
            DEPS client_app game_social_mail game_social_team game_player game_screens_widgets game_shell_screens game_testing
                 devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET social_devpeer_test)
  add_dependencies(social_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
