# The sample content's texts, pictures and acts: every template label and text key in the string tables, every
# icon a picture, the skills' and the win act's events.
client_test(NAME sample_content_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sample_content_test.cpp
            DEPS game_config game_act_events game_testing configgen_lib engine_ui engine_image engine_bundle LABELS unit)
if(TARGET sample_content_test)
  add_dependencies(sample_content_test content)
  client_paths(sample_content_test SampleContentDir "${CMAKE_BINARY_DIR}/content")
endif()
