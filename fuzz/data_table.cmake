client_fuzz(NAME data_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_table_fuzz.cpp DEPS framework_data)
