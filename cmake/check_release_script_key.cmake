# Configures the tree as a Release build, without a script key and with the committed development key; both
# must stop at configure time and say which setting is missing.
file(READ "${SOURCE_DIR}/content/dev-script-key.pub" dev_key)
string(STRIP "${dev_key}" dev_key)
foreach(case IN ITEMS none development)
  set(binary "${SCRATCH_DIR}/${case}")
  file(REMOVE_RECURSE "${binary}")
  set(key_option "")
  if(case STREQUAL "development")
    set(key_option "-DCLIENT_SCRIPT_PUBLIC_KEY=${dev_key}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${binary}" -G Ninja -DCMAKE_BUILD_TYPE=Release
            "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" ${key_option}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  file(REMOVE_RECURSE "${binary}")
  if(result EQUAL 0)
    message(FATAL_ERROR "a Release build with key '${case}' configured:\n${output}")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  if(NOT flat MATCHES "A Release build needs a hot-fix script key of its own: set CLIENT_SCRIPT_PUBLIC_KEY")
    message(FATAL_ERROR "a Release build with key '${case}' failed without the key's message:\n${output}")
  endif()
endforeach()
