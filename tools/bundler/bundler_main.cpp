// bundler: packs every file of a folder into one bundle.
//
//   bundler <folder> <out.bundle> [--name N] [--dep D]...
//   bundler --manifest <out.bundle> <bundle>...
//
// Asset names are the files' paths relative to the folder, with "/" separators. The bundle's name is N, or
// the output's file name. Its dependencies are those listed in the folder's bundle.deps, then each D. The
// output depends only on the folder's contents, never on file times or the order the folder is read in.
//
// With --manifest it writes the build's manifest bundle (named after the output's file, such as
// "Windows.bundle") with the one text asset "AssetBundleManifest": every bundle given, by its own name, with
// its dependencies, which must be among the bundles given.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_writer.h"
#include "framework/assets/asset_bundle_manifest.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage(std::string_view problem) {
  std::cerr << "bundler: " << problem << "\nusage: bundler <folder> <out.bundle> [--name N] [--dep D]...\n"
            << "       bundler --manifest <out.bundle> <bundle>...\n";
  return kUsage;
}

// `source` names what was packed in messages.
int Write(const std::filesystem::path& output, engine::BundleContents contents, const std::string& source) {
  auto packed = engine::PackBundle(std::move(contents));
  if (!packed) {
    std::cerr << "bundler: " << source << ": " << packed.error() << "\n";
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

int WriteManifest(const std::filesystem::path& output, const std::vector<std::string>& bundles) {
  std::vector<Quillon::AssetBundleManifest::Entry> entries;
  for (const std::string& path : bundles) {
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    if (!bundle) {
      std::cerr << "bundler: " << path << ": " << bundle.error() << "\n";
      return kFailed;
    }
    entries.push_back({bundle.value()->name(), false, bundle.value()->dependencies()});
    bundle.value()->Unload(true);
  }
  auto manifest = Quillon::AssetBundleManifest::FromEntries(std::move(entries));
  if (!manifest) {
    std::cerr << "bundler: " << output.string() << ": " << manifest.error() << "\n";
    return kFailed;
  }
  const std::string text = manifest.value().Write();
  engine::BundleContents contents;
  contents.name = output.filename().string();
  contents.files.push_back(
      {std::string(Quillon::AssetBundleManifest::ASSET_NAME), {text.begin(), text.end()}});
  return Write(output, std::move(contents), output.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--manifest") {
    if (argc < 4) return Usage("--manifest needs an output file and at least one bundle");
    return WriteManifest(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  }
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

  return Write(output, std::move(contents.value()), folder.string());
}
