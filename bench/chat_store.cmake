client_bench(NAME chat_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_store_bench.cpp DEPS game_social_chat)
