// bundler: packs every file of a folder into one bundle.
//
//   bundler <folder> <out.bundle> [--name N] [--dep D]...
//
// Asset names are the files' paths relative to the folder, with "/" separators. The bundle's name is N, or
// the output's file name. Its dependencies are those listed in the folder's bundle.deps, then each D. The
// output depends only on the folder's contents, never on file times or the order the folder is read in.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/bundle_writer.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage(std::string_view problem) {
  std::cerr << "bundler: " << problem << "\nusage: bundler <folder> <out.bundle> [--name N] [--dep D]...\n";
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string name;
  std::vector<std::string> dependencies;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--name" || argument == "--dep") {
      if (i + 1 == argc) return Usage(std::string(argument) + " needs a value");
      std::string value = argv[++i];
      if (argument == "--name") {
        name = std::move(value);
      } else {
        dependencies.push_back(std::move(value));
      }
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument));
    } else {
      positional.emplace_back(argument);
    }
  }
  if (positional.size() != 2) return Usage("expected a folder and an output file");
  const std::filesystem::path folder = positional[0];
  const std::filesystem::path output = positional[1];

  auto contents = engine::ReadBundleFolder(folder);
  if (!contents) {
    std::cerr << "bundler: " << contents.error() << "\n";
    return kFailed;
  }
  contents.value().name = name.empty() ? output.filename().string() : name;
  auto& allDependencies = contents.value().dependencies;
  allDependencies.insert(allDependencies.end(), dependencies.begin(), dependencies.end());

  auto packed = engine::PackBundle(std::move(contents.value()));
  if (!packed) {
    std::cerr << "bundler: " << folder.string() << ": " << packed.error() << "\n";
    return kFailed;
  }
  std::error_code error;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
  if (auto problem = engine::WriteBundleFile(output, packed.value().bytes)) {
    std::cerr << "bundler: " << *problem << "\n";
    return kFailed;
  }
  return 0;
}
