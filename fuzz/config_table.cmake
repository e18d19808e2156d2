# The config tables' reader: one input read as the asset of the table it names.
client_fuzz(NAME config_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_table_fuzz.cpp DEPS game_config)
