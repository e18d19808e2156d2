# The chat window against the local peer in one process: a friend line through the centre's "Friend/addChat"
# and back, a town line through CSChat and the peer's SCChat, and a friend deleted after the dialog.
client_test(NAME chat_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_devpeer_test.cpp
            DEPS client_app game_social_chat game_social_chat_screens game_social_friends game_player
                 game_screens_widgets game_shell_screens game_testing devpeer_lib configgen_lib
            LABELS e2e INTO client_e2e_test)
if(TARGET chat_devpeer_test)
  add_dependencies(chat_devpeer_test content game_ui_testdata)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
