// Folders and programs of the build that tests and tools read at run time. Each program defines the ones it
// names with `client_paths` in its CMakeLists (every test has the first three); a name that a program uses
// without defining it fails at link time. The values live in generated sources so that no compile line
// names a folder of this checkout (see `client_paths`).
#pragma once

namespace build_paths {

extern const char* const kTestSourceDir;     // the test's source folder
extern const char* const kTestBinaryDir;     // the test's build folder
extern const char* const kProjectSourceDir;  // the tree's root

extern const char* const kSampleContentDir;  // content/ as the build packs it
extern const char* const kAssetTestdataDir;  // the test's bundles as the build packs them
extern const char* const kProtocolGenDir;    // the generated message classes
extern const char* const kUpdatedActBundle;  // the sample content's resource update
extern const char* const kSampleScriptsDir;  // content/luascripts
extern const char* const kFeatureAnswers;    // a peer feature's answers, for the peer's own test

extern const char* const kClientPath;
extern const char* const kDevpeerPath;
extern const char* const kDevpeerScript;
extern const char* const kBundlerPath;
extern const char* const kScriptsignPath;

extern const char* const kDevpeerAnswersDir;
extern const char* const kDevpeerSchemaDir;
extern const char* const kDevpeerProtobufIncludeDir;

}  // namespace build_paths
