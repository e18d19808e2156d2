client_bench(NAME config_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_table_bench.cpp DEPS game_config configgen_lib)
