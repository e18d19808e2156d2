client_bench(NAME equip_orders SOURCES ${CMAKE_CURRENT_LIST_DIR}/equip_orders_bench.cpp DEPS game_gear configgen_lib)
if(TARGET bench_equip_orders)
  target_compile_definitions(bench_equip_orders PRIVATE PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
