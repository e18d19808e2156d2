client_fuzz(NAME msg_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/msg_parser_fuzz.cpp DEPS protocol)
