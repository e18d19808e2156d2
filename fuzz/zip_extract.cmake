# Zip archives from outside, counted and extracted by FileUtils.
client_fuzz(NAME zip_extract SOURCES ${CMAKE_CURRENT_LIST_DIR}/zip_extract_fuzz.cpp DEPS framework_core)
