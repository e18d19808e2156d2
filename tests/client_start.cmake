# The client executable through start-up on the sample content, and on content it cannot read.
client_test(NAME client_start_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_start_test.cpp LABELS e2e)
if(TARGET client_start_test)
  add_dependencies(client_start_test client content)
  target_compile_definitions(client_start_test PRIVATE CLIENT_PATH="$<TARGET_FILE:client>"
                                                       SAMPLE_CONTENT_DIR="${CMAKE_BINARY_DIR}/content")
endif()
