// The named attachment points of an entity's model roots (the body, weapons, tools), and the hiding of all
// of the entity's renderers with each one's own enabled flag remembered. EntityProxy leads from a model's
// root node back to its entity.
//
//   AddRootGameObject(root)      its bind points and its renderers (hidden at once while the entity hides)
//   RemoveRootGameObject(root)   forgotten; its renderers get their own flags back
//   GetBindPointTransform(name)  the first root added that is active and has the point; none otherwise
//   Clear()                      every root forgotten, flags given back; IsHideRenderer stays for later roots
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class BaseEntity;

// The node names of a model's attachment points; no other name is one, whatever its prefix.
struct BindPoint {
  static constexpr std::string_view Origin = "t_origin";
  static constexpr std::string_view Head = "t_head";
  static constexpr std::string_view Seat = "t_seat";
  static constexpr std::string_view Chest = "t_chest";
  static constexpr std::string_view LPalm = "t_lpalm";
  static constexpr std::string_view RPalm = "t_rpalm";
  static constexpr std::string_view RFoot = "t_rfoot";
  static constexpr std::string_view LFoot = "t_lfoot";
  static constexpr std::string_view Back1 = "t_back1";
  static constexpr std::string_view Back2 = "t_back2";
  static constexpr std::string_view Waist1 = "t_waist1";
  static constexpr std::string_view Waist2 = "t_waist2";
  static constexpr std::string_view LGunCenter = "t_lGunCenter";
  static constexpr std::string_view LGunPoint1 = "t_lGunPoint1";
  static constexpr std::string_view LGunPoint2 = "t_lGunPoint2";
  static constexpr std::string_view RGunCenter = "t_rGunCenter";
  static constexpr std::string_view RGunPoint1 = "t_rGunPoint1";
  static constexpr std::string_view RGunPoint2 = "t_rGunPoint2";
  static constexpr std::array<std::string_view, 18> All = {
      Origin, Head,   Seat,   Chest,      LPalm,      RPalm,      RFoot,      LFoot,      Back1,
      Back2,  Waist1, Waist2, LGunCenter, LGunPoint1, LGunPoint2, RGunCenter, RGunPoint1, RGunPoint2};
  static bool IsBindPoint(std::string_view name);
};

class EntityTransformMgr {
 public:
  void AddRootGameObject(engine::GameObject* root);
  void RemoveRootGameObject(engine::GameObject* root);
  engine::Transform* GetBindPointTransform(std::string_view bindName) const;
  void Clear();

  bool IsHideRenderer() const { return m_hideRenderer; }
  void setIsHideRenderer(bool hide);

 private:
  using RendererFlags = std::vector<std::pair<engine::WeakRef<engine::Renderer>, bool>>;
  struct Root {
    engine::WeakRef<engine::GameObject> root;
    std::map<std::string, engine::WeakRef<engine::Transform>, std::less<>> binds;
    RendererFlags renderers;
  };

  Root* Find(const engine::GameObject* root);
  static void HideRenderers(const RendererFlags& renderers, bool hide);

  std::vector<Root> m_roots;  // in the order they were added
  bool m_hideRenderer = false;
};

// On an entity's model root: the entity it belongs to, for whoever is handed the node.
class EntityProxy final : public engine::Cloneable<EntityProxy> {
 public:
  BaseEntity* Owner() const { return m_owner; }
  void setOwner(BaseEntity* owner) { m_owner = owner; }

 private:
  BaseEntity* m_owner = nullptr;
};

}  // namespace game
