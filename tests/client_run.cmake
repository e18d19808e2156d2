# The built client against the built local peer, as scripts/run runs them: the sample content's run through
# the place fight and the picture tour, and runs that must end.
client_test(NAME client_run_test COST 1000 SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_run_test.cpp LABELS e2e)
if(TARGET client_run_test)
  add_dependencies(client_run_test client devpeer content)
  client_paths(client_run_test
    ClientPath "$<TARGET_FILE:client>"
    DevpeerPath "$<TARGET_FILE:devpeer>"
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json"
    DevpeerAnswersDir "${PROJECT_SOURCE_DIR}/tools/devpeer/answers")
endif()
