# The sample screen templates' rows of the shared cells find the widgets they show with, built as the composed
# client builds them.
client_test(NAME template_rows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_rows_test.cpp
            DEPS client_app game_testing LABELS integration INTO client_integration_test)
