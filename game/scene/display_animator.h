// The animator controller of a display model (the role list, screens' previews): the controller the model
// came with, kept aside while one loaded by name (its sex variant when asked) is on, and given back when the
// model goes. A controller asked for while the model is on its way is loaded when the model arrives, since
// the bundle the model's load opens cannot be read at once.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace pb {
class DModel;
}

namespace game {

class BaseEntity;

class DisplayAnimator {
 public:
  // Empty name: nothing. A controller that does not load leaves the animator's own on.
  void Set(const BaseEntity& owner, const std::string& animCtrlName, bool hasSex);
  // The model arrived: its own controller kept, the loaded one put on.
  void OnModelLoaded(engine::Animator* animator);
  // The model goes: the loaded controller released, the model's own given back.
  void OnModelUnloaded(engine::Animator* animator);

 private:
  void Release();

  std::shared_ptr<engine::AnimatorController> m_noweaponAC;
  std::shared_ptr<engine::AnimatorController> m_animCtrl;
  std::string m_pendingName;
};

// The display step of dressing a model: the record's parts and skin, with the naked parts of ConfPlayer row
// playerSn (none when the row is missing). Nothing without a record.
void DressByAppearance(BaseEntity& entity, const pb::DModel* dModel, int playerSn);

}  // namespace game
