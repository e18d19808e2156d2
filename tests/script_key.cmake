# A release build does not configure without a hot-fix script key of its own (cmake/script_key.cmake).
add_test(NAME release_build_needs_script_key
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DSCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/release_script_key
                 -DC_COMPILER=${CMAKE_C_COMPILER} -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_release_script_key.cmake)
set_tests_properties(release_build_needs_script_key PROPERTIES LABELS integration)
