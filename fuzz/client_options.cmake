client_fuzz(NAME client_options SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_options_fuzz.cpp DEPS client_app)
