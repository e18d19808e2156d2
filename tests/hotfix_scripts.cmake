# The client executable on the sample content's signed hot-fix scripts, and on unsigned and wrongly signed
# ones packed by the build's own tools.
client_test(NAME hotfix_scripts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotfix_scripts_test.cpp
            DEPS framework_crypto LABELS e2e)
if(TARGET hotfix_scripts_test)
  add_dependencies(hotfix_scripts_test client content bundler scriptsign)
  target_compile_definitions(hotfix_scripts_test PRIVATE
    CLIENT_PATH="$<TARGET_FILE:client>" BUNDLER_PATH="$<TARGET_FILE:bundler>"
    SCRIPTSIGN_PATH="$<TARGET_FILE:scriptsign>" SAMPLE_CONTENT_DIR="${CMAKE_BINARY_DIR}/content"
    SAMPLE_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/content/luascripts")
endif()
