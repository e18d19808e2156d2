// The bundle map: which bundle holds an asset of a kind, for the current display language, from
// "bundle.json" and "BundleType.json" (the downloaded copies when there are some); and the loading and
// instantiating of screen and tutorial templates.
//
//   LoadUI / LoadGuide calls back     when
//   with the active instance          the template loaded (the view's creation hook has run)
//   with a stand-in instance          the template is missing and the view class declares its widgets
//   with none                         no template name, or the template cannot be loaded (logged)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/panels/bundle_conf.h"
#include "game/ui/panels/panel_registry.h"

namespace engine {
class GameObject;
}

namespace game {

class AssetLoaderEx {
 public:
  static constexpr std::string_view BUNDLE_CONF_FILE_NAME = "bundle.json";
  static constexpr std::string_view BUNDLE_TYPE_CONF_FILE_NAME = "BundleType.json";
  static constexpr std::string_view BSUFFIX = ".bundle";
  // The asset ending of screen and object templates.
  static constexpr std::string_view TEMPLATE_SUFFIX = ".ui";

  using LoadedCallback = std::function<void(engine::GameObject* instance)>;

  // Reads both files; a file that fails leaves its previous map in force, and the other is read anyway.
  // Also makes the ".ui" assets of bundles load as templates.
  static void LoadConf();
  static void RegisterTemplateKind();
  // What every template built from a bundle is given before it is used (its images' pictures).
  static void setDressTemplate(std::function<void(engine::GameObject&)> dress);
  // The files LoadConf reads: the downloaded copy when there is one, else the shipped file.
  static std::string BundleConfFileName();
  static std::string BundleTypeConfFileName();

  static std::string GetBundleName(std::string_view assetName, BundleType type);
  // Every bundle of a kind, languages included; none for a kind without entry.
  static std::optional<std::vector<std::string>> GetBundleNameList(BundleType type);
  static const BundleTypeConfItem* GetBundles(BundleType type);
  static std::string GetBundleName(std::string_view assetName, const std::vector<std::string>& bundleNames);

  static void LoadUI(PanelType type, LoadedCallback callback, bool persistent);
  static void LoadGuide(const std::string& name, LoadedCallback callback);

  // Builds the stand-in template of a class from its declared widgets (inactive, at the root), or none.
  static engine::GameObject* DescribeTemplate(PanelType type);

  // The maps now (none before a successful read).
  static const std::optional<AssetBundleConf>& BundleConf();
  static const std::optional<BundleTypeConf>& BundleTypeConfMap();
};

}  // namespace game
