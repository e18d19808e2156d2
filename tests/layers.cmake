# The layer check, on the tree and on its own small tree with wrong includes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME check_layers COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layers
         --root ${PROJECT_SOURCE_DIR})
add_test(NAME check_layers_self_test COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layers
         --self-test)
set_tests_properties(check_layers check_layers_self_test PROPERTIES LABELS unit)
