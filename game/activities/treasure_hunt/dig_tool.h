// The dig tool in a hunt player's hand, by ConfDigTool row: its model ("model;bindPoint" of modelAsset, a
// ConfModel key and a bind point) attached through the entity's skin, shown only while the player is on
// foot, and its animator controller ("male_" or "female_" + animCtrlAsset) over the entity's own while held
// (a riding entity's Riding parameter set again).
//
//   Load(entity, sn, onFoot)  the tool before unloaded; no row: no tool, the entity's own animations; a
//                             modelAsset without exactly one ";": no model, the controller still loaded
//   Show(entity, show)        the wish kept and applied to a model that is there (or arrives later)
//   Unload(entity)            model off the skin and the bind points, the entity's own controller back
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object.h"
#include "game/scene/display_animator.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEntity;

class DigTool {
 public:
  DigTool() = default;
  DigTool(const DigTool&) = delete;
  DigTool& operator=(const DigTool&) = delete;

  void Load(BaseEntity& entity, std::int32_t toolSn, bool riding);
  void Show(BaseEntity& entity, bool show);
  void Unload(BaseEntity& entity);
  // The row to load once the entity's model is in.
  void Keep(std::int32_t toolSn) { m_digToolSn = toolSn; }

  std::int32_t DigToolSn() const { return m_digToolSn; }
  engine::GameObject* Model() const { return m_digToolGo.Get(); }
  bool ShowDigTool() const { return m_showDigTool; }

 private:
  std::int32_t m_digToolSn = 0;
  engine::WeakRef<engine::GameObject> m_digToolGo;
  DisplayAnimator m_digAnimCtrl;
  bool m_hasController = false;
  bool m_showDigTool = true;
  // Moved on by every load, so that a model of an earlier load is let go when it arrives.
  std::uint64_t m_load = 0;
  // What a model arriving after the holder has gone finds expired.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
