client_bench(NAME world_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_registry_bench.cpp DEPS game_scene)
