# The signature that the hot-fix script bundle carries.
client_fuzz(NAME script_signature SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_signature_fuzz.cpp DEPS framework_crypto)
