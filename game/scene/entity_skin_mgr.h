// The body of a character model, assembled at run time: up to seven skinned body parts, each loaded from its
// own model and bound onto the entity's skeleton by bone name; rigid adornments (weapons, tools) that follow
// a bind point through a parent and a scale constraint; and the skin textures of a player skin row on the
// parts' "skin" materials. One manager per entity, bound to its model root once the model has loaded. The
// renderers of every part and adornment are registered with the entity's material manager while they hang.
//
//   ChangeSkin(type, modelSn)   loads the part; the latest request of a kind wins: when it arrives its nodes
//                               replace the kind's current ones, and an earlier request arriving later goes
//                               back to the pool; the kind is loading until the latest request arrives or
//                               fails (a failed load keeps the current parts); a load arriving after DeInit
//                               builds nothing and goes back to the pool
//   RemoveSkin(type)            the kind's nodes go; its skin object (and visibility) stays
//   ShowSkin, HideAllSkins      active flags of the part nodes; a kind first asked for while all are hidden
//                               starts hidden
//   ChangeSkin(skinSn)          the ConfPlayerSkin row's textures, on the parts there are and those to come
//   AddAdorning                 the model on the bind point (the root without one), scaled by its row;
//                               asynchronous: onLoaded with the node on arrival, onFailed when the load
//                               fails, nothing when the manager was de-initialised meanwhile; synchronous: at
//                               once, and nothing at all (no node, no call) when the load yields nothing
//   RemoveAdorning, HideAdorning  one adornment back to the pool; those on a bind point hidden or shown
//   IsAllAssetLoaded            no part load in flight (adornments are not counted)
//   SetDevelopmentLoader        while set (the act preview stage runs), parts and adornments are that
//                               loader's models by model row, at once, in place of the game's loads
//   DeInit                      parts destroyed, adornments back to the pool, textures released
//
// A model row that is missing or names no asset logs on Logic and loads nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
class Texture;
class Texture2D;
class Transform;
}  // namespace engine

namespace game {

class EntityMaterial;

enum class EntitySkinType : std::int32_t {
  Cap = 1,
  Hair = 2,
  Head = 3,
  Body = 4,
  Hand = 5,
  Leg = 6,
  Foot = 7
};

// Every node under a model root by name; of two with one name the later one of a depth-first walk.
using BoneMap = std::map<std::string, engine::WeakRef<engine::Transform>, std::less<>>;

class EntitySkin : public std::enable_shared_from_this<EntitySkin> {
 public:
  using Hook = std::function<void(EntitySkin&)>;

  void Init(EntitySkinType type, engine::Transform* rootTrans, Hook onLoaded, Hook onUnloaded);
  void DeInit();
  void LoadAsset(const std::string& modelSn, const BoneMap& bones);
  void UnLoadAsset();
  // The main texture of every part material whose name holds "skin".
  void ChangeSkinTexture(const std::shared_ptr<engine::Texture>& texture);

  bool Visible() const { return m_visible; }
  void setVisible(bool visible);
  bool IsLoading() const { return m_isLoading; }
  EntitySkinType SkinType() const { return m_skinType; }
  std::vector<engine::GameObject*> GameObjects() const;

 private:
  // A pooled instance goes back to its pool once copied; another (the development loader's) is destroyed.
  void OnArrived(std::uint64_t request, engine::GameObject* instance, const BoneMap& bones,
                 bool pooled = true);
  void OnFailed(std::uint64_t request);
  void CreateSkin(engine::GameObject* source, const BoneMap& bones);
  engine::GameObject* ProcessBonedObject(const engine::SkinnedMeshRenderer& renderer,
                                         engine::Transform* parentTrans, const BoneMap& bones);

  EntitySkinType m_skinType = EntitySkinType::Body;
  engine::WeakRef<engine::Transform> m_rootTrans;
  std::vector<engine::WeakRef<engine::GameObject>> m_gameObjectList;
  std::vector<std::shared_ptr<engine::Material>> m_materials;
  Hook m_onLoaded;
  Hook m_onUnloaded;
  bool m_init = false;
  bool m_isLoading = false;
  bool m_visible = true;
  std::uint64_t m_request = 0;  // the latest load's number; only its completion counts
};

class EntitySkinMgr {
 public:
  using AdorningLoaded = std::function<void(engine::GameObject* node)>;
  using AdorningFailed = std::function<void()>;

  EntitySkinMgr() = default;
  ~EntitySkinMgr();
  EntitySkinMgr(const EntitySkinMgr&) = delete;
  EntitySkinMgr& operator=(const EntitySkinMgr&) = delete;

  // The material manager may be none; it is held weakly, since the entity makes a new one at every Init.
  void Init(engine::Transform* rootTrans, std::weak_ptr<EntityMaterial> entityMtrl, std::string layer);
  void InitBones();
  void ChangeSkin(EntitySkinType type, const std::string& modelSn);
  void RemoveSkin(EntitySkinType type);
  void ShowSkin(EntitySkinType type, bool visible);
  void HideAllSkins(bool hide);
  void ChangeSkin(std::int32_t skinSn);
  bool IsAllAssetLoaded() const;
  void DeInit();

  void AddAdorning(const std::string& modelSn, const std::string& bindPoint, bool isAsync,
                   AdorningLoaded onLoaded, AdorningFailed onFailed = nullptr);
  // None goes back to the game's loads.
  using DevelopmentLoader = std::function<engine::GameObject*(const std::string& modelSn)>;
  static void SetDevelopmentLoader(DevelopmentLoader loader);
  void RemoveAdorning(engine::GameObject* node);
  void HideAdorning(std::string_view bindPoint, bool hide);
  // The attached adornments in attach order.
  std::vector<engine::GameObject*> Adornings() const;

  // The skin object of a kind ever asked for since the last DeInit, or none.
  EntitySkin* GetSkin(EntitySkinType type) const;
  // The current skin texture of a kind, or none.
  std::shared_ptr<engine::Texture> SkinTexture(EntitySkinType type) const;

 private:
  void OnSkinLoaded(EntitySkin& skin);
  void OnSkinUnloaded(EntitySkin& skin);
  void OnAddSkin(engine::GameObject* node);
  void OnRemoveSkin(engine::GameObject* node);
  void OnAddAdorning(engine::GameObject* node, const std::string& bindPoint, float modelScale);
  void RemoveAdorningImp(engine::GameObject* node);
  void ClearAdorning();
  void ClearSkinTex();

  engine::WeakRef<engine::Transform> m_rootTrans;
  std::weak_ptr<EntityMaterial> m_entityMtrl;
  BoneMap m_bones;
  std::map<EntitySkinType, std::shared_ptr<EntitySkin>> m_skins;
  std::vector<engine::WeakRef<engine::GameObject>> m_adorningList;
  bool m_hideAllSkins = false;
  std::string m_layer = "Default";
  std::map<EntitySkinType, std::shared_ptr<engine::Texture2D>> m_skinTexDict;
  // What an adornment load in flight checks on arrival: the manager is still there and not de-initialised
  // since the request.
  std::shared_ptr<std::uint64_t> m_epoch = std::make_shared<std::uint64_t>(0);
};

}  // namespace game
