// Test support of the config tables: the game's fixture with the engine's bundle pump in its loop, hand-built
// table bytes, table assets written from JSON sources by the tables' writer, a config bundle with its
// manifest installed in the scratch shipped-data folder, and the lines the engine's error log receives.
//
//   class LoadTest : public ConfigTest {};
//   TEST_F(LoadTest, ...) {
//     InstallConfigBundle({{"Languages", Source("Languages", R"([{"sn": "a", "enUS": "A"}])")}});
//     StartLoader();
//     ConfigFactory::LoadAsync();
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/bundle_writer.h"
#include "engine/bundle_loads.h"
#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "framework/assets/asset_bundle_manifest.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/file_utils.h"
#include "game/testing/game_test.h"
#include "tools/configgen/table_bytes.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game::testing {

// Table bytes built by hand, value by value, in the file's encodings.
using Bytes = configgen::TableBytes;

// Every message the engine's console receives while it lives, instead of printing it.
class ConsoleLines {
 public:
  ConsoleLines() {
    engine::Console::SetOutput([this](engine::LogType type, const std::string& text) {
      if (type == engine::LogType::Error) errors.push_back(text);
    });
  }
  ~ConsoleLines() { engine::Console::SetOutput(nullptr); }
  std::vector<std::string> errors;
};

class ConfigTest : public GameTest {
 protected:
  ConfigTest() { loop().AddFrameService(engine::BundleLoads::Update); }
  ~ConfigTest() override { Quillon::AssetLoader::Clearup(); }

  // The asset of a table of the game's schema (or, with `schema`, another one) written from a JSON source.
  static std::vector<std::uint8_t> Source(
      std::string_view table, std::string_view json,
      const std::string& schema = std::string(build_paths::kProjectSourceDir) +
                                  "/game/config/tables.schema") {
    auto parsed = configgen::ReadSchemaFile(schema);
    EXPECT_TRUE(parsed) << parsed.error();
    if (!parsed) return {};
    const configgen::Table* found = parsed.value().FindTable(table);
    EXPECT_NE(found, nullptr) << table;
    if (!found) return {};
    auto bytes = configgen::WriteTable(*found, json);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? bytes.value() : std::vector<std::uint8_t>{};
  }
  static std::vector<std::uint8_t> TestSource(std::string_view table, std::string_view json) {
    return Source(table, json, std::string(build_paths::kTestSourceDir) + "/testdata/test_tables.schema");
  }

  // config.bundle with the assets by table name, and the build's manifest that lists it.
  void InstallConfigBundle(const std::map<std::string, std::vector<std::uint8_t>>& tables) {
    const std::filesystem::path platform =
        std::filesystem::path(m_folder.Shipped()) / Quillon::FileUtils::PlatformName();
    std::filesystem::create_directories(platform);
    engine::BundleContents config;
    config.name = "config.bundle";
    for (const auto& [name, bytes] : tables) config.files.push_back({name + ".bytes", bytes});
    Write(platform / "config.bundle", std::move(config));

    auto manifest = Quillon::AssetBundleManifest::FromEntries({{"config.bundle", false, {}}});
    ASSERT_TRUE(manifest) << manifest.error();
    const std::string text = manifest.value().Write();
    engine::BundleContents platformBundle;
    platformBundle.name = Quillon::FileUtils::PlatformName() + ".bundle";
    platformBundle.files.push_back(
        {std::string(Quillon::AssetBundleManifest::ASSET_NAME), {text.begin(), text.end()}});
    const std::filesystem::path manifestPath = platform / platformBundle.name;
    Write(manifestPath, std::move(platformBundle));
  }

  // The loader component, as the preload attaches it; it reads the manifest.
  void StartLoader() { engine::GameObject::Create("Loader")->AddComponent<Quillon::AssetLoader>(); }

  // Frames until the loads in flight right now are done (at most 20).
  void FinishLoads() {
    if (!Quillon::AssetLoader::BeginProgress()) return;
    for (int i = 0; i < 20 && Quillon::AssetLoader::CurrentProgress() < 1.0f; ++i) RunFrames(1);
    EXPECT_GE(Quillon::AssetLoader::CurrentProgress(), 1.0f);
  }

  ConsoleLines m_console;

 private:
  static void Write(const std::filesystem::path& path, engine::BundleContents contents) {
    auto packed = engine::PackBundle(std::move(contents));
    ASSERT_TRUE(packed) << packed.error();
    const auto problem = engine::WriteBundleFile(path, packed.value().bytes);
    ASSERT_FALSE(problem.has_value()) << *problem;
  }
};

}  // namespace game::testing
