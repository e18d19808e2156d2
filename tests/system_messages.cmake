# The system messages that the code names against the sample content's tables.
client_test(NAME system_messages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_messages_test.cpp
            DEPS game_config game_testing configgen_lib LABELS unit)
