#include "game/ui/panels/asset_loader_ex.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/core/file_utils.h"
#include "framework/core/log.h"
#include "framework/l10n/localization.h"
#include "game/shell/core/game_log.h"

namespace game {

namespace {

// State shared by the static methods of AssetLoaderEx. Each map stays empty until its file has
// parsed once, and the lookups test for that before they read it.
struct BundleMaps {
  std::optional<AssetBundleConf> m_BundleConf;
  std::optional<BundleTypeConf> m_BundleTypeConf;
  std::function<void(engine::GameObject&)> m_dressTemplate;
};

BundleMaps& Maps() { return engine::Singleton<BundleMaps>::Instance(); }

// Parses into a separate result and assigns the map only on success, which is what keeps the old
// map after a failure. An exception and an error returned by the parser both end up in the same
// log line, where the text replaces {0}.
template <class Conf, class Parse>
void ReadMap(std::string_view fileName, std::optional<Conf>& map, Parse parse, const char* error) {
  std::string failure;
  try {
    engine::Result<Conf> read = parse(Quillon::FileUtils::LoadString(fileName));
    if (read) {
      map = std::move(read.value());
      return;
    }
    failure = read.error();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  GameLog::Dev().Error(error, failure);
}

// One template request: its callback and the message of a failure.
struct TemplateRequest {
  PanelType type = nullptr;  // none for a tutorial template
  AssetLoaderEx::LoadedCallback callback;
  const char* notFound;
};

// Screens take touches through a ray caster on their root.
engine::GameObject* Activate(engine::GameObject* instance) {
  if (!instance->GetComponent<engine::ui::GraphicRaycaster>())
    instance->AddComponent<engine::ui::GraphicRaycaster>();
  instance->SetActive(true);
  return instance;
}

void OnTemplateLoaded(const std::string& name, const Quillon::AssetRef& asset,
                      const Quillon::CallbackData& data) {
  // The cast is unchecked: it holds because LoadTemplate, which names this function as the
  // callback, passes a TemplateRequest as the data.
  auto request = std::static_pointer_cast<TemplateRequest>(data);
  engine::GameObject* original = asset ? asset->gameObject() : nullptr;
  if (original) {
    // The caller gets a copy; the asset's own object stays as the source for later requests.
    request->callback(Activate(engine::Object::Instantiate(original)));
    return;
  }
  GameLog::Logic().Error(request->notFound, name);
  if (engine::GameObject* standIn = AssetLoaderEx::DescribeTemplate(request->type)) {
    request->callback(Activate(standIn));
    return;
  }
  request->callback(nullptr);
}

// The bundle is chosen when the request is made, so a later change of language does not affect a
// load under way. Tutorial templates are looked up under the Panel kind too.
void LoadTemplate(const std::string& name, std::shared_ptr<TemplateRequest> request, bool persistent) {
  const std::string bundle = AssetLoaderEx::GetBundleName(name, BundleType::Panel);
  Quillon::AssetLoader::LoadAssetAsync(bundle, name, Quillon::ObjectCallback(&OnTemplateLoaded), request,
                                       persistent);
}

// Keeps what follows the last point: "a.b.PveView" gives "PveView", and a name without a point
// comes back whole.
std::string ShortName(std::string_view className) {
  const std::size_t point = className.rfind('.');
  return std::string(point == std::string_view::npos ? className : className.substr(point + 1));
}

}  // namespace

void AssetLoaderEx::RegisterTemplateKind() {
  // The explicit cast below gives both returns of the lambda the same type; a bare nullptr would
  // make the deduced return types conflict.
  Quillon::AssetObject::RegisterTemplateKind(std::string(TEMPLATE_SUFFIX), [](const engine::Asset& asset) {
    auto built = engine::ui::UiTemplate::Build(asset.text());
    if (!built) {
      Quillon::Log::Asset().Error("{0}: {1}", asset.name(), built.error());
      return static_cast<engine::GameObject*>(nullptr);
    }
    // Read at build time, so a function set after the registration still applies to templates
    // built from then on.
    if (Maps().m_dressTemplate) Maps().m_dressTemplate(*built.value());
    return built.value();
  });
}

void AssetLoaderEx::setDressTemplate(std::function<void(engine::GameObject&)> dress) {
  Maps().m_dressTemplate = std::move(dress);
}

void AssetLoaderEx::LoadConf() {
  RegisterTemplateKind();
  ReadMap(BUNDLE_CONF_FILE_NAME, Maps().m_BundleConf, &ParseAssetBundleConf,
          "解析Bundle 配置文件出错：\n{0}");
  ReadMap(BUNDLE_TYPE_CONF_FILE_NAME, Maps().m_BundleTypeConf, &ParseBundleTypeConf,
          "解析BundleType 配置文件出错：\n{0}");
}

std::string AssetLoaderEx::BundleConfFileName() {
  return Quillon::FileUtils::GetAssetPath(BUNDLE_CONF_FILE_NAME);
}
std::string AssetLoaderEx::BundleTypeConfFileName() {
  return Quillon::FileUtils::GetAssetPath(BUNDLE_TYPE_CONF_FILE_NAME);
}

const std::optional<AssetBundleConf>& AssetLoaderEx::BundleConf() { return Maps().m_BundleConf; }
const std::optional<BundleTypeConf>& AssetLoaderEx::BundleTypeConfMap() { return Maps().m_BundleTypeConf; }

// The first entry with the type's number wins. The pointer leads into the stored map, so it must
// not be kept across a LoadConf that replaces that map.
const BundleTypeConfItem* AssetLoaderEx::GetBundles(BundleType type) {
  if (!Maps().m_BundleTypeConf) return nullptr;
  for (const BundleTypeConfItem& item : Maps().m_BundleTypeConf->lstAllType) {
    if (item.Type == static_cast<std::int32_t>(type)) return &item;
  }
  return nullptr;
}

// The outer loop follows the order of "bundle.json", and bundleNames only filters. An asset held
// by two permitted bundles resolves to the one the file lists first. No match gives an empty name.
std::string AssetLoaderEx::GetBundleName(std::string_view assetName,
                                         const std::vector<std::string>& bundleNames) {
  if (!Maps().m_BundleConf) return {};
  for (const AssetBundleConfItem& bundle : Maps().m_BundleConf->AllBundles) {
    if (std::find(bundleNames.begin(), bundleNames.end(), bundle.name) == bundleNames.end()) continue;
    if (std::find(bundle.allAssets.begin(), bundle.allAssets.end(), assetName) != bundle.allAssets.end())
      return bundle.name;
  }
  return {};
}

// Tries the current language's bundles, then the shared ones, then settles for the kind's first
// bundle. With "Hero" only in "shared.bundle", the locale zhTW finds nothing in "ui_zhtw.bundle",
// leaves the result empty and so reaches the shared list.
std::string AssetLoaderEx::GetBundleName(std::string_view assetName, BundleType type) {
  const BundleTypeConfItem* kind = GetBundles(type);
  // The check for an empty list is what makes front() valid in the last fallback.
  if (!kind || !kind->BundleName || kind->BundleName->empty() || !Maps().m_BundleConf) return {};
  std::string result;
  if (kind->HasLan && kind->Lan) {
    const std::string locale = Quillon::Localization::GetLocaleName();
    for (const auto& [name, bundles] : *kind->Lan) {
      if (name == locale) {
        result = GetBundleName(assetName, bundles);
        break;
      }
    }
  }
  if (result.empty()) result = GetBundleName(assetName, *kind->BundleName);
  if (result.empty()) result = kind->BundleName->front();
  return result;
}

// Shared bundles come first, then those of each language whatever the current one is; duplicates
// are kept. A kind with an entry but no bundles gives an empty list, not nullopt.
std::optional<std::vector<std::string>> AssetLoaderEx::GetBundleNameList(BundleType type) {
  const BundleTypeConfItem* kind = GetBundles(type);
  if (!kind) return std::nullopt;
  std::vector<std::string> names = kind->BundleName.value_or(std::vector<std::string>{});
  if (kind->HasLan && kind->Lan) {
    for (const auto& [locale, bundles] : *kind->Lan)
      names.insert(names.end(), bundles.begin(), bundles.end());
  }
  return names;
}

void AssetLoaderEx::LoadUI(PanelType type, LoadedCallback callback, bool persistent) {
  if (!type || type->prefabName.empty()) {
    GameLog::Logic().Error(
        "class {0} 需要添加[PrefabName(\"\")]。 例如：PveView需要加[PrefabName(\"PvePanel\")]",
        ShortName(type ? type->name : "?"));
    // A caller waiting for the template hears that none comes.
    if (callback) callback(nullptr);
    return;
  }
  // The type travels with the request because OnTemplateLoaded needs its declared widgets if the
  // template is missing.
  auto request = std::make_shared<TemplateRequest>(
      TemplateRequest{type, std::move(callback), "LoadUI - not find perfab {0}"});
  LoadTemplate(type->prefabName, std::move(request), persistent);
}

void AssetLoaderEx::LoadGuide(const std::string& name, LoadedCallback callback) {
  auto request = std::make_shared<TemplateRequest>(
      TemplateRequest{nullptr, std::move(callback), "LoadGuide - not find perfab {0}"});
  LoadTemplate(name, std::move(request), false);
}

// The result is one level deep: a root whose kind is the class name, with one child per declared
// widget in their order. A class without a template name lends the root its own name. A build
// error becomes null.
engine::GameObject* AssetLoaderEx::DescribeTemplate(PanelType type) {
  if (!type || type->widgets.empty()) return nullptr;
  engine::ui::TemplateNode root;
  root.name = type->prefabName.empty() ? type->name : type->prefabName;
  root.kind = type->name;
  for (const WidgetField& field : type->widgets) {
    engine::ui::TemplateNode& child = root.children.emplace_back();
    child.name = field.name;
    child.kind = field.kind;
    child.text = field.text;
  }
  auto built = engine::ui::UiTemplate::Build(root);
  return built ? built.value() : nullptr;
}

}  // namespace game
