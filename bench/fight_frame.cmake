# A running fight on the sample content, built on the battle room's test fixture of the stage walk.
client_bench(NAME fight_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/fight_frame_bench.cpp
             DEPS game_battle game_testing configgen_lib GTest::gmock GTest::gtest)
if(TARGET bench_fight_frame)
  add_dependencies(bench_fight_frame content)
  client_paths(bench_fight_frame ProjectSourceDir "${PROJECT_SOURCE_DIR}"
               SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
