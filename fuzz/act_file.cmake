# Act files (the skill events among their classes) and the animator-state events' variable lists, read
# through the whitelist of registered classes.
client_fuzz(NAME act_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/act_file_fuzz.cpp
            DEPS game_act game_act_motion game_act_events)
