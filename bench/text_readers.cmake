client_bench(NAME text_readers SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_readers_bench.cpp
             DEPS framework_data protocol protocol_reference protocol_testing)
