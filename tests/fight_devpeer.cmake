# The place fight against the local peer in one process: the login's team answer enters it, the peer builds it.
client_test(NAME fight_devpeer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fight_devpeer_test.cpp
            DEPS client_app game_battle game_player game_testing devpeer_lib configgen_lib LABELS e2e INTO client_e2e_test)
if(TARGET fight_devpeer_test)
  add_dependencies(fight_devpeer_test content)
  client_paths(client_e2e_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
