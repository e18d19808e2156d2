# The resource updater's downloaded archives, unpacked entry by entry under a small bound.
client_fuzz(NAME resource_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/resource_archive_fuzz.cpp DEPS game_shell)
