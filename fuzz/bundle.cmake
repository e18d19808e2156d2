client_fuzz(NAME bundle SOURCES ${CMAKE_CURRENT_LIST_DIR}/bundle_fuzz.cpp DEPS engine_bundle)
