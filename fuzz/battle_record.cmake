# The battle record file's reader: fighter records and timed message bodies.
client_fuzz(NAME battle_record SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_record_fuzz.cpp DEPS protocol_fight)
