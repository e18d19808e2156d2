client_fuzz(NAME devpeer_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/devpeer_script_fuzz.cpp DEPS devpeer_lib)
