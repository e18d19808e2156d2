// The body of a character model, assembled at run time: up to seven skinned body parts, each loaded from its
// own model and bound onto the entity's skeleton by bone name, and the skin textures of a player skin row on
// the parts' "skin" materials. One manager per entity, bound to its model root once the model has loaded.
//
//   ChangeSkin(type, modelSn)   loads the part; when it arrives its nodes replace the kind's current ones
//                               (of two loads in flight the last to arrive stays; a load arriving after
//                               DeInit builds nothing and goes back to the pool)
//   RemoveSkin(type)            the kind's nodes go; its skin object (and visibility) stays
//   ShowSkin, HideAllSkins      active flags of the part nodes; a kind first asked for while all are hidden
//                               starts hidden
//   ChangeSkin(skinSn)          the ConfPlayerSkin row's textures, on the parts there are and those to come
//   IsAllAssetLoaded            no part load in flight
//
// A model row that is missing or names no asset logs on Logic and loads nothing. A part whose load fails
// stays "loading": the loader reports no failure.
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
  void OnArrived(engine::GameObject* instance, const BoneMap& bones);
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
};

class EntitySkinMgr {
 public:
  EntitySkinMgr() = default;
  ~EntitySkinMgr();
  EntitySkinMgr(const EntitySkinMgr&) = delete;
  EntitySkinMgr& operator=(const EntitySkinMgr&) = delete;

  void Init(engine::Transform* rootTrans, std::string layer);
  void InitBones();
  void ChangeSkin(EntitySkinType type, const std::string& modelSn);
  void RemoveSkin(EntitySkinType type);
  void ShowSkin(EntitySkinType type, bool visible);
  void HideAllSkins(bool hide);
  void ChangeSkin(std::int32_t skinSn);
  bool IsAllAssetLoaded() const;
  void DeInit();

  // The skin object of a kind ever asked for since the last DeInit, or none.
  EntitySkin* GetSkin(EntitySkinType type) const;
  // The current skin texture of a kind, or none.
  std::shared_ptr<engine::Texture> SkinTexture(EntitySkinType type) const;

 private:
  void OnSkinLoaded(EntitySkin& skin);
  void ClearSkinTex();

  engine::WeakRef<engine::Transform> m_rootTrans;
  BoneMap m_bones;
  std::map<EntitySkinType, std::shared_ptr<EntitySkin>> m_skins;
  bool m_hideAllSkins = false;
  std::string m_layer = "Default";
  std::map<EntitySkinType, std::shared_ptr<engine::Texture2D>> m_skinTexDict;
};

}  // namespace game
