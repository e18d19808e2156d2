// What loads give and caches keep: an asset read from a bundle and, for an object template, the object tree
// made from it, or, for a resource (a texture, a sprite, a controller), the data made from it. Templates are
// made by the maker registered for the asset's extension and kept as children of an inactive holder object,
// so they take no part in frames while clones of them do; resources by the resource maker of the extension.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundle/asset_bundle.h"
#include "engine/callback.h"
#include "engine/game_object.h"
#include "engine/resource.h"

namespace Quillon {

class AssetObject {
 public:
  // Builds the object tree of a template asset, or none when the asset does not describe one.
  using TemplateMaker = std::function<engine::GameObject*(const engine::Asset& asset)>;
  // Makes the data of a resource asset, or none when the asset does not describe one.
  using ResourceMaker = std::function<std::shared_ptr<engine::Resource>(const engine::Asset& asset)>;

  // An individual asset (a text, bytes).
  explicit AssetObject(std::shared_ptr<engine::Asset> asset);
  // A template; it is destroyed with this object.
  AssetObject(std::shared_ptr<engine::Asset> asset, engine::GameObject* templateObject);
  // A resource: an individual asset with the data made from it.
  AssetObject(std::shared_ptr<engine::Asset> asset, std::shared_ptr<engine::Resource> resource);
  ~AssetObject();
  AssetObject(const AssetObject&) = delete;
  AssetObject& operator=(const AssetObject&) = delete;

  // The asset as loaded: a template or a resource by its registered maker, anything else as an individual
  // asset. None when a maker refuses the asset.
  static std::shared_ptr<AssetObject> Make(std::shared_ptr<engine::Asset> asset);
  // The maker of the assets whose names end in the extension (".prefab"); none removes it.
  static void RegisterTemplateKind(const std::string& extension, TemplateMaker maker);
  static void ClearTemplateKinds();
  // The maker of the resources whose names end in the extension (".sprite"); none removes it.
  static void RegisterResourceKind(const std::string& extension, ResourceMaker maker);
  static void ClearResourceKinds();

  // Never reused within the process.
  int GetInstanceID() const { return m_instanceId; }
  const std::string& name() const { return m_asset->name(); }
  const std::shared_ptr<engine::Asset>& asset() const { return m_asset; }
  std::string_view text() const { return m_asset->text(); }
  // The template, or none for an individual asset (or a template already destroyed).
  engine::GameObject* gameObject() const { return m_template.Get(); }
  // The data of a resource, or none.
  const std::shared_ptr<engine::Resource>& resource() const { return m_resource; }
  // The resource when it is a T, or none.
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(m_resource);
  }
  // Only an individual asset may be unloaded on its own; a template goes with its last holder.
  bool IsIndividualAsset() const { return !m_isTemplate; }
  // Frees an individual asset's bytes.
  void Unload();

 private:
  int m_instanceId;
  std::shared_ptr<engine::Asset> m_asset;
  bool m_isTemplate = false;
  engine::WeakRef<engine::GameObject> m_template;
  std::shared_ptr<engine::Resource> m_resource;
};

using AssetRef = std::shared_ptr<AssetObject>;
// The caller's datum of an asynchronous load, handed back unchanged; callers are told apart by its identity.
using CallbackData = std::shared_ptr<void>;
// The callback of asynchronous loads: the asset name as asked for, the object or none, the caller's datum.
using ObjectCallback =
    engine::Callback<void(const std::string& name, const AssetRef& obj, const CallbackData& data)>;

}  // namespace Quillon
