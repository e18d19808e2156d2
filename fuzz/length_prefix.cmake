# The plain TCP client's receive side: its decoder against the length-prefix parser run by hand, over reads of any size.
client_fuzz(NAME length_prefix SOURCES ${CMAKE_CURRENT_LIST_DIR}/length_prefix_fuzz.cpp DEPS framework_net)
