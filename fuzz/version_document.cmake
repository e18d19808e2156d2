# The published versions document "version.txt": sections for the installed version and the package.
client_fuzz(NAME version_document SOURCES ${CMAKE_CURRENT_LIST_DIR}/version_document_fuzz.cpp DEPS framework_net)
