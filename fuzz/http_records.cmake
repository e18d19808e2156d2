client_fuzz(NAME http_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_records_fuzz.cpp DEPS game_shell
            game_social_chat)
