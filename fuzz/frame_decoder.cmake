# The game connection's receive side: key frame, then game frames, over reads of any size.
client_fuzz(NAME frame_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_decoder_fuzz.cpp DEPS game_shell)
