// Test fixture of the UI's asset loaders: the test bundles (atlas, atlas_zhtw, skins) with their bundle
// maps, the UI's asset kinds, the asset loader and the template pool.
//
//   class SpriteTest : public game::testing::LoaderTest {};
//   TEST_F(SpriteTest, ...) { auto sprite = ImageLoader::LoadSprite("icon_a", nullptr); ... }
#pragma once

#include "framework/assets/testing/asset_test.h"
#include "framework/l10n/localization.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game::testing {

class LoaderTest : public Quillon::AssetTest {
 protected:
  static constexpr const char* kAtlas = "atlas.bundle";
  static constexpr const char* kSkins = "skins.bundle";

  LoaderTest() {
    m_folder.Write("shipped/bundle.json", R"({"AllBundles": [
      {"name": "atlas.bundle", "allAssets": ["icon_a", "icon_b", "poly", "plain", "broken", "notes"]},
      {"name": "atlas_zhtw.bundle", "allAssets": ["icon_a"]},
      {"name": "skins.bundle", "allAssets": ["skin", "hero", "Hero", "readme"]}]})");
    m_folder.Write("shipped/BundleType.json", R"({"lstAllType": [
      {"Type": 4, "HasLan": true, "BundleName": ["atlas.bundle"], "Lan": {"zhTW": ["atlas_zhtw.bundle"]}}]})");
    Quillon::Localization::SetLocaleName("zhCN");
    AssetLoaderEx::LoadConf();
    RegisterUiAssetKinds();
    StartLoader();
    PrefabLoader::Init();
  }
  ~LoaderTest() override { PrefabLoader::ClearAll(); }

  // The holders of a cached asset; -1 when it is not cached.
  static int Holders(const std::string& bundle, const std::string& asset) {
    const auto item = Quillon::AssetCache::Find(bundle, asset);
    return item ? item->referencedCount() : -1;
  }
};

}  // namespace game::testing
