# The local options file reader: both line forms, typed by the option table.
client_fuzz(NAME options SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_fuzz.cpp DEPS framework_settings)
