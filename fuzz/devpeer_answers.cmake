client_fuzz(NAME devpeer_answers SOURCES ${CMAKE_CURRENT_LIST_DIR}/devpeer_answers_fuzz.cpp DEPS devpeer_lib)
