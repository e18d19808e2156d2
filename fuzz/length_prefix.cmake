# The plain TCP client's length-prefix parser, its settings and the tail kept between reads.
client_fuzz(NAME length_prefix SOURCES ${CMAKE_CURRENT_LIST_DIR}/length_prefix_fuzz.cpp DEPS framework_net)
