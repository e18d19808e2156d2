client_bench(NAME asset_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/asset_loader_bench.cpp DEPS framework_assets)
