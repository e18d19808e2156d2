client_bench(NAME card_orders SOURCES ${CMAKE_CURRENT_LIST_DIR}/card_orders_bench.cpp DEPS game_player configgen_lib)
if(TARGET bench_card_orders)
  client_paths(bench_card_orders ProjectSourceDir "${PROJECT_SOURCE_DIR}")
endif()
