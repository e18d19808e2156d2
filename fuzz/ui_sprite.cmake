# Sprite descriptions of the atlas bundles, which come with downloaded resources.
client_fuzz(NAME ui_sprite SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_sprite_fuzz.cpp DEPS game_ui)
