# The animator-state event data: the state JSON with its eleven event kinds, and the variable list.
client_fuzz(NAME motion_states SOURCES ${CMAKE_CURRENT_LIST_DIR}/motion_states_fuzz.cpp DEPS game_act_motion)
