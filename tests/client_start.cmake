# The client executable through start-up on the sample content, and on content it cannot read.
client_test(NAME client_start_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_start_test.cpp LABELS e2e)
if(TARGET client_start_test)
  add_dependencies(client_start_test client content)
  client_paths(client_start_test
    ClientPath "$<TARGET_FILE:client>"
    SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
