client_bench(NAME protocol SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_bench.cpp
             DEPS protocol protocol_reference protocol_testing)
