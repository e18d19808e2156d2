# The built devpeer's command line: its help, and the values and ports it refuses.
client_test(NAME devpeer_command_line_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/devpeer_command_line_test.cpp LABELS e2e)
if(TARGET devpeer_command_line_test)
  add_dependencies(devpeer_command_line_test devpeer)
  client_paths(devpeer_command_line_test
    DevpeerPath "$<TARGET_FILE:devpeer>"
    DevpeerScript "${PROJECT_SOURCE_DIR}/tools/devpeer/script.json")
endif()
