# The resource updater's bsdiff-format patches, applied to a small old file.
client_fuzz(NAME binary_patch SOURCES ${CMAKE_CURRENT_LIST_DIR}/binary_patch_fuzz.cpp DEPS game_shell)
