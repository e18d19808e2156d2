# Site and hole numbers of the treasure hunt's dig messages read against a small map, and box timelines
# fed any frame times.
client_fuzz(NAME dig_sites SOURCES ${CMAKE_CURRENT_LIST_DIR}/dig_sites_fuzz.cpp DEPS game_activities_treasure_hunt)
