# The INI reader and the log channels' "log.config" reader on top of it.
client_fuzz(NAME ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_fuzz.cpp DEPS framework_core)
