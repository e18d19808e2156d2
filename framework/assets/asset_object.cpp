/*
 * Wraps a loaded engine asset in an object with its own id and, for registered file extensions,
 * builds a template object or a resource from it. Make tries the template makers first, then the
 * resource makers, and otherwise keeps the plain asset. Templates live under one inactive holder
 * until their asset object is destroyed.
 */
#include "framework/assets/asset_object.h"

#include <atomic>
#include <map>
#include <utility>

#include "engine/transform.h"
#include "engine/world.h"

namespace Quillon {

namespace {

std::atomic<int> s_nextInstanceId{1};

std::map<std::string, AssetObject::TemplateMaker>& Makers() {
  static std::map<std::string, AssetObject::TemplateMaker> makers;
  return makers;
}

std::map<std::string, AssetObject::ResourceMaker>& ResourceMakers() {
  static std::map<std::string, AssetObject::ResourceMaker> makers;
  return makers;
}

// The size test comes first: for "a.png" and ".prefab", 5 - 7 would wrap around and compare would
// throw.
bool EndsWith(const std::string& name, const std::string& extension) {
  return name.size() >= extension.size() &&
         name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// The inactive parent of every template of the current world, made when first needed.
engine::Transform* TemplateHolder() {
  // The weak reference empties when the holder is destroyed, and the next template makes a new
  // one.
  static engine::WeakRef<engine::GameObject> holder;
  if (!holder) {
    engine::GameObject* made = engine::GameObject::Create("AssetTemplates");
    made->SetActive(false);
    engine::Object::DontDestroyOnLoad(made);
    holder = made;
  }
  return holder->transform();
}

}  // namespace

AssetObject::AssetObject(std::shared_ptr<engine::Asset> asset)
    : m_instanceId(s_nextInstanceId++), m_asset(std::move(asset)) {}

AssetObject::AssetObject(std::shared_ptr<engine::Asset> asset, engine::GameObject* templateObject)
    : m_instanceId(s_nextInstanceId++),
      m_asset(std::move(asset)),
      m_isTemplate(true),
      m_template(templateObject) {}

AssetObject::AssetObject(std::shared_ptr<engine::Asset> asset, std::shared_ptr<engine::Resource> resource)
    : m_instanceId(s_nextInstanceId++), m_asset(std::move(asset)), m_resource(std::move(resource)) {}

AssetObject::~AssetObject() {
  // The template may already be gone, so it is destroyed only if the reference still finds it.
  if (engine::GameObject* templateObject = m_template.Get()) engine::Object::Destroy(templateObject);
}

std::shared_ptr<AssetObject> AssetObject::Make(std::shared_ptr<engine::Asset> asset) {
  if (!asset) return nullptr;
  const std::string& name = asset->name();
  // Extensions are tried in map order: with ".a.b" and ".b" registered, "x.a.b" goes to ".a.b".
  for (const auto& [extension, maker] : Makers()) {
    if (!EndsWith(name, extension)) continue;
    engine::GameObject* made = maker(*asset);
    // A maker that returns nothing fails the whole load; there is no fall back to the plain asset.
    if (!made) return nullptr;
    made->transform()->SetParent(TemplateHolder(), false);
    return std::make_shared<AssetObject>(std::move(asset), made);
  }
  for (const auto& [extension, maker] : ResourceMakers()) {
    if (!EndsWith(name, extension)) continue;
    std::shared_ptr<engine::Resource> made = maker(*asset);
    if (!made) return nullptr;
    return std::make_shared<AssetObject>(std::move(asset), std::move(made));
  }
  return std::make_shared<AssetObject>(std::move(asset));
}

void AssetObject::RegisterTemplateKind(const std::string& extension, TemplateMaker maker) {
  // An empty maker removes the extension.
  if (maker) {
    Makers()[extension] = std::move(maker);
  } else {
    Makers().erase(extension);
  }
}

void AssetObject::ClearTemplateKinds() { Makers().clear(); }

void AssetObject::RegisterResourceKind(const std::string& extension, ResourceMaker maker) {
  if (maker) {
    ResourceMakers()[extension] = std::move(maker);
  } else {
    ResourceMakers().erase(extension);
  }
}

void AssetObject::ClearResourceKinds() { ResourceMakers().clear(); }

void AssetObject::Unload() {
  // For a template this does nothing; its object goes with the destructor.
  if (!m_isTemplate) m_asset->Unload();
}

}  // namespace Quillon
