// Test helper: the framework's fixture with the engine's bundle pump in its loop, over the test bundles
// installed in its scratch shipped-data folder under the platform's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bundle_loads.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/core/file_utils.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {

// Records what asynchronous loads call back, as "name=text" or "name=none", with the caller's datum when it
// is a text ("name=text@datum").
struct LoadRecorder {
  void Loaded(const std::string& name, const AssetRef& obj, const CallbackData& data) {
    std::string line =
        name + "=" + (obj ? std::string(obj->text().substr(0, obj->text().find('\n'))) : "none");
    if (data) line += "@" + *static_cast<const std::string*>(data.get());
    calls.push_back(std::move(line));
  }
  ObjectCallback callback() { return ObjectCallback(this, &LoadRecorder::Loaded); }
  std::vector<std::string> calls;
};

inline CallbackData Datum(std::string text) { return std::make_shared<std::string>(std::move(text)); }

class AssetTest : public ::testing::Test, public FrameworkFixture {
 protected:
  AssetTest() {
    const std::filesystem::path platform =
        std::filesystem::path(m_folder.Shipped()) / FileUtils::PlatformName();
    std::filesystem::create_directories(platform);
    for (const auto& bundle : std::filesystem::directory_iterator(build_paths::kAssetTestdataDir)) {
      if (bundle.path().extension() == ".bundle" && bundle.path().stem() != "manifest") {
        std::filesystem::copy_file(bundle.path(), platform / bundle.path().filename());
      }
    }
    std::filesystem::copy_file(std::filesystem::path(build_paths::kAssetTestdataDir) / "manifest.bundle",
                               platform / (FileUtils::PlatformName() + ".bundle"));
    m_folder.Write("shipped/" + FileUtils::PlatformName() + "/broken.bundle", "not a zip archive");
    AssetObject::ClearTemplateKinds();
    loop.AddFrameService(engine::BundleLoads::Update);
  }

  ~AssetTest() override {
    AssetLoader::Clearup();
    AssetObject::ClearTemplateKinds();
  }

  // Installs the test bundle packed from testdata/<fixture> under another file name.
  void InstallBundle(const std::string& fixture, const std::string& fileName) {
    std::filesystem::copy_file(
        std::filesystem::path(build_paths::kAssetTestdataDir) / (fixture + ".bundle"),
        std::filesystem::path(m_folder.Shipped()) / FileUtils::PlatformName() / fileName);
  }

  // The loader component, as the game's preload attaches it; it reads the manifest.
  void StartLoader() { engine::GameObject::Create("Loader")->AddComponent<AssetLoader>(); }

  // The loaded bundles and counts as "a=1 b=2", in name order.
  static std::string Counts() {
    std::ostringstream text;
    for (const auto& [name, count] : AssetBundleManager::ReferenceCounts()) {
      if (text.tellp() > 0) text << ' ';
      text << name.substr(0, name.find(".bundle")) << '=' << count;
    }
    return text.str();
  }

  // Nothing loaded, cached, requested or pending.
  static void ExpectNothingHeld() {
    EXPECT_EQ(Counts(), "");
    EXPECT_EQ(AssetCache::ItemCount(), 0u);
    EXPECT_EQ(AssetCache::RequestCount(), 0u);
    EXPECT_TRUE(AssetBundleManager::loadingOperations().empty());
  }
};

}  // namespace Quillon
