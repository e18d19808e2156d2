# A 64 MiB file from the local content server: HttpFile against the curl command-line program.
client_bench(NAME download SOURCES ${CMAKE_CURRENT_LIST_DIR}/download_bench.cpp
             DEPS framework_net PkgConfig::HTTPLIB GTest::gtest)
