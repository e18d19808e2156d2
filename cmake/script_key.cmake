# The Ed25519 public key (hex) that hot-fix scripts are checked with, CLIENT_SCRIPT_PUBLIC_KEY. The private
# half of the sample content's development key is committed (content/dev-script-key.pem), so anyone can sign
# scripts that a build trusting its public half would run: only a development build (Debug, RelWithDebInfo
# or no build type, as every preset is) falls back to it. Any other build type must name a key of its own,
# or it does not configure.
file(STRINGS "${PROJECT_SOURCE_DIR}/content/dev-script-key.pub" client_dev_script_key LIMIT_COUNT 1)
set(CLIENT_SCRIPT_PUBLIC_KEY "" CACHE STRING
    "The Ed25519 public key (hex) that hot-fix scripts are checked with unless the client variables name one; empty in a development build: the sample content's development key")
if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  set(client_script_public_key "${CLIENT_SCRIPT_PUBLIC_KEY}")
  if(client_script_public_key STREQUAL "")
    set(client_script_public_key "${client_dev_script_key}")
  endif()
elseif(CLIENT_SCRIPT_PUBLIC_KEY STREQUAL "" OR CLIENT_SCRIPT_PUBLIC_KEY STREQUAL client_dev_script_key)
  message(FATAL_ERROR
          "A ${CMAKE_BUILD_TYPE} build needs a hot-fix script key of its own: set CLIENT_SCRIPT_PUBLIC_KEY to the "
          "public half (64 hex digits) of the key that signs its scripts. The development key in content/ is "
          "public and is trusted by development builds (Debug, RelWithDebInfo) only.")
else()
  set(client_script_public_key "${CLIENT_SCRIPT_PUBLIC_KEY}")
endif()
if(NOT client_script_public_key MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "CLIENT_SCRIPT_PUBLIC_KEY must be hex digits, not \"${client_script_public_key}\".")
endif()
