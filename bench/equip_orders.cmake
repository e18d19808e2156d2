client_bench(NAME equip_orders SOURCES ${CMAKE_CURRENT_LIST_DIR}/equip_orders_bench.cpp DEPS game_gear configgen_lib)
if(TARGET bench_equip_orders)
  client_paths(bench_equip_orders ProjectSourceDir "${PROJECT_SOURCE_DIR}")
endif()
