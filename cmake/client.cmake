# One way to declare every target of the project, with the same warnings.
#
#   client_library(NAME <target> [DEPS ...] [SOURCES ...])
#     A static library of the current folder. Without SOURCES it takes every
#     *.cpp of the folder that is not a test (*_test.cpp). Its unit tests
#     (*_test.cpp) become <target>_test; tests named *_threads_test.cpp become
#     <target>_threads_test with the label "threads" instead.
#   client_test(NAME <target> SOURCES ... [DEPS ...] [LABELS ...])
#   client_fuzz(NAME <name> SOURCES ... [DEPS ...])
#   client_bench(NAME <name> SOURCES ... [DEPS ...])

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

set(CLIENT_WARNINGS -Wall -Wextra)
if(NOT TARGET threads_tests)
  add_custom_target(threads_tests)
endif()
if(NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
endif()

function(client_warnings target)
  target_compile_options(${target} PRIVATE ${CLIENT_WARNINGS})
endfunction()

function(client_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER ARG_SOURCES EXCLUDE REGEX "_test\\.cpp$")
  endif()
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    client_warnings(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()

  file(GLOB unit_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  list(FILTER unit_tests EXCLUDE REGEX "_threads_test\\.cpp$")
  file(GLOB thread_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_threads_test.cpp")
  if(unit_tests AND NOT CLIENT_FUZZ)
    client_test(NAME ${ARG_NAME}_test SOURCES ${unit_tests} DEPS ${ARG_NAME} ${ARG_TEST_DEPS} LABELS unit)
  endif()
  if(thread_tests AND NOT CLIENT_FUZZ)
    client_test(NAME ${ARG_NAME}_threads_test SOURCES ${thread_tests} DEPS ${ARG_NAME} ${ARG_TEST_DEPS}
                LABELS threads)
    add_dependencies(threads_tests ${ARG_NAME}_threads_test)
  endif()
endfunction()

function(client_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  if(CLIENT_FUZZ)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${ARG_NAME} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  client_warnings(${ARG_NAME})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  # gtest_discover_tests flattens its properties once more, so a test carries one label only.
  list(GET ARG_LABELS 0 labels)
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" TIMEOUT 300)
endfunction()

# A fuzz target. With CLIENT_FUZZ (clang) it is a libFuzzer binary; otherwise it
# links a small driver that replays the files named on its command line, so the
# target keeps compiling and its corpus runs as a test.
function(client_fuzz)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  set(target fuzz_${ARG_NAME})
  if(CLIENT_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME}")
    if(EXISTS "${corpus}")
      add_test(NAME ${target}_corpus COMMAND ${target} "${corpus}")
      set_tests_properties(${target}_corpus PROPERTIES LABELS "unit;fuzz")
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  client_warnings(${target})
  add_dependencies(fuzz_all ${target})
endfunction()

function(client_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(CLIENT_FUZZ)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(bench_${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(bench_${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
  client_warnings(bench_${ARG_NAME})
endfunction()

# client_pack_bundles(TARGET <target> FROM <folder> TO <folder> [ALL])
#   Packs each sub-folder of FROM into TO/<sub-folder>.bundle with tools/bundler. A bundle is packed again
#   when a file of its folder changes, appears or goes.
function(client_pack_bundles)
  cmake_parse_arguments(ARG "ALL" "TARGET;FROM;TO" "" ${ARGN})
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS "${ARG_FROM}/*")
  set(bundles)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
    # Rewritten only when the list changes, so a removed file also repacks the bundle.
    set(file_list "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${ARG_TARGET}-${name}.files")
    list(JOIN files "\n" file_lines)
    file(CONFIGURE OUTPUT "${file_list}" CONTENT "${file_lines}\n" @ONLY)
    set(bundle "${ARG_TO}/${name}.bundle")
    add_custom_command(
      OUTPUT "${bundle}"
      COMMAND bundler "${folder}" "${bundle}"
      DEPENDS bundler ${files} "${file_list}"
      COMMENT "Packing ${name}.bundle"
      VERBATIM)
    list(APPEND bundles "${bundle}")
  endforeach()
  if(ARG_ALL)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${bundles})
  else()
    add_custom_target(${ARG_TARGET} DEPENDS ${bundles})
  endif()
endfunction()
