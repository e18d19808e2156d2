client_bench(NAME connection SOURCES ${CMAKE_CURRENT_LIST_DIR}/connection_bench.cpp DEPS framework_net)
