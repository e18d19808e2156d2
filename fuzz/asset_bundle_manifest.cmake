client_fuzz(NAME asset_bundle_manifest SOURCES ${CMAKE_CURRENT_LIST_DIR}/asset_bundle_manifest_fuzz.cpp
            DEPS framework_assets)
