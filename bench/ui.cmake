client_bench(NAME ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp DEPS game_ui)
