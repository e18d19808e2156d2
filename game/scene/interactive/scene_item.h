// An interactive spot of a walkable scene: its kind, an optional name plate on the overlay, an optional
// click (a TouchObj on the object) and the point the player walks to with its interaction distance. The
// scene module collects the items of a loaded scene; a clickable one calls the module, any other is wrapped
// in a scene entity for proximity.
//
//   created              hears unlock changes; destroyed: drops its click and stops hearing
//   enabled, logged in   the plate (its button clicks the item) and, when clickable, the touch component;
//                        then the unlock visibility. Before login: nothing until it is enabled again
//   disabled             the plate given back
//   unlock visibility    (also on every unlock change) a kind shown only with a function is active exactly
//                        while that function is unlocked
//   OnClick              a kind whose click needs a function asks for it first (the unlock description as a
//                        tip when locked: nothing more); then the click callback with the item
#pragma once

#include <functional>
#include <string>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"
#include "game/scene/scene_item_kinds.h"
#include "game/scene/scene_item_name.h"
#include "game/scene/touch_obj.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SceneItem final : public engine::Cloneable<SceneItem> {
 public:
  using ItemType = SceneItemType;
  using ClickCallback = std::function<void(SceneItem* item)>;

  SceneItem() = default;
  // A copy has the settings; it is a new spot without plate, touch or click.
  SceneItem(const SceneItem& other)
      : Cloneable(other),
        type(other.type),
        m_showName(other.m_showName),
        m_content(other.m_content),
        m_canClick(other.m_canClick),
        m_mode2D(other.m_mode2D),
        m_scale(other.m_scale),
        m_interactiveDist(other.m_interactiveDist),
        m_posTransName(other.m_posTransName),
        m_closeTransName(other.m_closeTransName) {}

  // Set on the object (the template kind "sceneitem").
  ItemType type = ItemType::None;
  bool m_showName = false;
  std::string m_content;  // the plate's name, a localisation key
  bool m_canClick = false;
  bool m_mode2D = false;
  float m_scale = 1;
  float m_interactiveDist = 1;
  // Names of the nodes under the item where its plate stands and where the player walks to; the item's own
  // node for an empty or missing name.
  std::string m_posTransName;
  std::string m_closeTransName;

  void AddClickEvent(ClickCallback onClick) { m_onClick = std::move(onClick); }
  void OnClick(engine::GameObject* go);
  // The plate's children on or off.
  void ShowUI(bool show);
  // Another kind, the plate's too.
  void ResetSceneType(ItemType newType);

  SceneItemName* ItemName() const { return m_itemName.Get(); }
  TouchObj* TouchEvt() const { return m_touchEvt.Get(); }
  engine::Transform* posTrans() const;
  engine::Transform* closeTrans() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyUnlockVisibility();
  engine::Transform* Named(const std::string& name) const;

  engine::WeakRef<SceneItemName> m_itemName;
  engine::WeakRef<TouchObj> m_touchEvt;
  ClickCallback m_onClick;
  engine::ScopedConnection m_unlockListening;
};

}  // namespace game
