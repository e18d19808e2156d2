# Every hook entry of the composed client filled, waiting by name or empty by design, and every screen the code
# names by a string registered (each test in a process of its own, since it runs the whole composition); the
# check that each hooks struct names all of its entries.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
client_test(NAME hook_inventory_test
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/hook_inventory_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_names_test.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/composed_hooks_test.cpp
            DEPS client_app game_testing configgen_lib LABELS integration INTO client_integration_test)
add_test(NAME check_hooks COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_hooks
         --root ${PROJECT_SOURCE_DIR})
add_test(NAME check_hooks_self_test COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_hooks
         --self-test)
set_tests_properties(check_hooks check_hooks_self_test PROPERTIES LABELS unit)
