client_bench(NAME scene_queries SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_queries_bench.cpp
             DEPS game_scene RecastNavigation::Navigation)
