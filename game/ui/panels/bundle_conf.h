// The bundle map's two files as records: "bundle.json" lists every bundle with its assets, "BundleType.json"
// the bundles of each kind of asset, optionally per display language. Both come with the resources and
// their downloads, so reading them checks every bundle name like any outside name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace game {

// The kind of an asset.
enum class BundleType : std::int32_t {
  Default = 0,
  Scene = 1,
  Character = 2,
  Panel = 3,
  Atlas = 4,
  Sound = 5,
  Effect = 6,
  PlayerAnimation = 7,
  SceneItem = 8,
};

struct AssetBundleConfItem {
  AssetBundleConfItem() = default;
  explicit AssetBundleConfItem(std::string bundleName) : name(std::move(bundleName)) {}

  std::string name;
  std::int32_t type = 0;  // carried in the file, read by nothing
  std::vector<std::string> allAssets;
};

struct AssetBundleConf {
  std::vector<AssetBundleConfItem> AllBundles;
};

struct BundleTypeConfItem {
  std::int32_t Type = 0;
  bool HasLan = false;
  std::optional<std::vector<std::string>> BundleName;
  // Locale name to that language's bundles, in the file's order.
  std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>> Lan;
};

struct BundleTypeConf {
  std::vector<BundleTypeConfItem> lstAllType;
};

// Members are read by name; a member that is absent keeps its record's start value, one of the wrong shape
// or a bundle name that would leave the bundle folder fails the whole file.
engine::Result<AssetBundleConf> ParseAssetBundleConf(std::string_view json);
engine::Result<BundleTypeConf> ParseBundleTypeConf(std::string_view json);

}  // namespace game
