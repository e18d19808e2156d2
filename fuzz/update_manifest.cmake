# The patch manifest "update.txt": flags, remaps and file lines, with the names it accepts for the cache.
client_fuzz(NAME update_manifest SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_manifest_fuzz.cpp DEPS framework_net)
