client_fuzz(NAME notice_schedule SOURCES ${CMAKE_CURRENT_LIST_DIR}/notice_schedule_fuzz.cpp DEPS protocol_social)
