# The string-table file reader and the plural rules applied to the texts it reads.
client_fuzz(NAME string_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/string_table_fuzz.cpp DEPS framework_l10n)
