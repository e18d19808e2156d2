# A feature of a test's own on the local peer: a handler, data answers and pushes on the peer's clock,
# against the session module in one process.
client_test(NAME peer_feature_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/peer_feature_test.cpp
            DEPS game_shell game_testing devpeer_lib LABELS integration INTO client_integration_test)
if(TARGET peer_feature_test)
  client_paths(client_integration_test
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    FeatureAnswers "${CMAKE_CURRENT_LIST_DIR}/testdata/peer_feature_answers.json")
endif()
