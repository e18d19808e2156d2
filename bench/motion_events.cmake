client_bench(NAME motion_events SOURCES ${CMAKE_CURRENT_LIST_DIR}/motion_events_bench.cpp DEPS game_act_motion)
