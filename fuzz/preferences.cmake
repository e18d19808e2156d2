client_fuzz(NAME preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/preferences_fuzz.cpp DEPS engine)
