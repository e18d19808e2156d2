client_bench(NAME acts SOURCES ${CMAKE_CURRENT_LIST_DIR}/acts_bench.cpp DEPS game_act)
