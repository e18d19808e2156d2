# The command line's parser compiled here from its own source: linking the client's library for it would make
# the fuzz tree build the whole client.
client_fuzz(NAME client_options SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_options_fuzz.cpp
            ${PROJECT_SOURCE_DIR}/apps/client/client_options.cpp)
target_include_directories(fuzz_client_options PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/apps/client/gen)
