# The reader of the server-kept player values: one text read as every kind of value, and as the played list.
client_fuzz(NAME player_saved_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/player_saved_data_fuzz.cpp DEPS game_player game_screens)
