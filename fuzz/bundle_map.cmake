# The bundle map's "bundle.json" and "BundleType.json", which come with downloaded resources.
client_fuzz(NAME bundle_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/bundle_map_fuzz.cpp DEPS game_ui)
