# Screen and object templates read from bundles.
client_fuzz(NAME ui_template SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_template_fuzz.cpp DEPS engine_ui)
