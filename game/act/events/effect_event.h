// A pooled visual effect for the length of the event: one on the owner ("Self"), one on every target
// ("Target"), or one at the act's target position or a side's centre. On an object it stands at the object's
// root or bind point m_mount, offset by m_position and turned by m_rotation in that point's frame (a missing
// rotation counts as none), turned further by a random whole number of degrees about the vertical with
// m_randomOffset, and follows it with m_attach; "Self" with m_lockTarget looks at the first target (its bind
// point m_targetMount). Every spawned effect is scaled by m_scale, runs its particle systems and animators at
// the act speed and has its lights off; all go back to the pool at the stop.
//
// Errors on the "Act" channel: "EffectEvent - Prefab is null.({0})" (no asset: the event never triggers)
// and "EffectEvent - instance prefab failed.({0})".
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_event.h"

namespace game {

class EffectEvent final : public ActEvent {
 public:
  enum class BirthType { Self = 0, Target = 1, TargetPosition = 2, FriendCenter = 3, EnemyCenter = 4 };

  Quillon::ABObject m_prefab;
  BirthType m_birthType = BirthType::Self;
  std::string m_mount;
  bool m_attach = false;
  bool m_lockTarget = false;
  std::string m_targetMount;
  bool m_randomOffset = false;
  engine::Vector3 m_position{0, 0, 0};
  engine::Quaternion m_rotation{0, 0, 0, 0};
  engine::Vector3 m_scale{1, 1, 1};

  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void Pause(bool isPause) override;
  void VisitFields(FieldVisitor& visitor) override;

  // The effects shown in this play, until its stop.
  const std::vector<engine::WeakRef<engine::Transform>>& Spawned() const { return m_spawned; }

 private:
  engine::Transform* CreateEffect(engine::GameObject& anchorOf);
  engine::Transform* CreateEffect(engine::Vector3 point);
  engine::Transform* Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent);
  engine::Quaternion Rotation() const;
  engine::Quaternion RandomTurn() const;

  std::vector<engine::WeakRef<engine::Transform>> m_spawned;
  bool m_isPaused = false;
};

}  // namespace game
