# Grid positions of placed furniture and houses as the game server sends them, laid on a placement plane.
client_fuzz(NAME home_grid_positions SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_grid_positions_fuzz.cpp
            DEPS game_home_placement protocol_cards)
