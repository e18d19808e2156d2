# The digest list "MD5.json" of a resource archive.
client_fuzz(NAME md5_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/md5_list_fuzz.cpp DEPS game_shell)
