# A reply datagram of the UDP round-trip probe.
client_fuzz(NAME udp_ping_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/udp_ping_reply_fuzz.cpp DEPS game_shell)
