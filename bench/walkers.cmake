client_bench(NAME walkers SOURCES ${CMAKE_CURRENT_LIST_DIR}/walkers_bench.cpp
             DEPS game_scene RecastNavigation::Navigation)
