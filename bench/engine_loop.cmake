client_bench(NAME engine_loop SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_loop_bench.cpp DEPS engine)
