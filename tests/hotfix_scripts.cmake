# The client executable on the sample content's signed hot-fix scripts, and on unsigned and wrongly signed
# ones packed by the build's own tools.
client_test(NAME hotfix_scripts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotfix_scripts_test.cpp
            DEPS framework_crypto LABELS e2e)
if(TARGET hotfix_scripts_test)
  add_dependencies(hotfix_scripts_test client content bundler scriptsign)
  client_paths(hotfix_scripts_test
    ClientPath "$<TARGET_FILE:client>"
    BundlerPath "$<TARGET_FILE:bundler>"
    ScriptsignPath "$<TARGET_FILE:scriptsign>"
    SampleContentDir "${CMAKE_BINARY_DIR}/content"
    SampleScriptsDir "${PROJECT_SOURCE_DIR}/content/luascripts")
endif()
