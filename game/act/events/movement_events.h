// Events that move the act's owner, looking first for a spot where its body fits. The body is the owner's
// entity's capsule collider, else a capsule collider on the owner, else none (no spot is checked). A spot is
// free when a capsule of the body standing on it touches no collider but the ground ("Ground",
// "NotRenderGround").
//
//   ChangePositionEvent    puts the owner at once at a radius and angle (exact or random between the
//                          bounds) from a base point (itself, its first target, the target position or a
//                          side's centre), turned from the direction away from that point (or the owner's
//                          own facing); of at most MAX_DETECT_COUNT candidates the first free one, else the
//                          last; on the ground, facing the aim point; m_revert puts it back at the stop
//   MoveToTargetPosEvent   runs the owner in m_duration seconds of game time (not act time) to m_keepDist
//                          short of the target position, or to the first free spot at 45, −45, 90, ... 180
//                          degrees round it, on the ground at every step, with "Run" on meanwhile; a stop
//                          ends the run at once at its end spot
#pragma once

#include <optional>

#include "engine/object.h"
#include "engine/value_types.h"
#include "game/act/act_event.h"

namespace engine {
class CapsuleCollider;
class GameObject;
}  // namespace engine

namespace game {

// The owner's body, or none.
engine::CapsuleCollider* ActOwnerBody(engine::GameObject* owner);
// Whether the body standing at the spot touches nothing but the ground.
bool IsFreeSpot(const engine::CapsuleCollider& body, engine::Vector3 spot);

class ChangePositionEvent final : public ActEvent {
 public:
  static constexpr int MAX_DETECT_COUNT = 5;
  enum class TargetType { Self = 0, Target = 1, TargetPosition = 2, FriendCenter = 3, EnemyCenter = 4 };

  TargetType m_targetType = TargetType::Self;
  bool m_exactRadius = false;
  float m_startRadius = 0;
  float m_endRadius = 5;
  bool m_exactAngle = false;
  float m_startAngle = 0;
  float m_endAngle = 360;
  bool m_detectCollision = true;
  bool m_revert = false;
  bool m_keepForward = false;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  engine::Vector3 Candidate(engine::Vector3 base, engine::Vector3 direction) const;

  engine::Vector3 m_savedPosition{0, 0, 0};
  engine::Vector3 m_savedForward{0, 0, 1};
};

class MoveToTargetPosEvent final : public ActEvent {
 public:
  // The tween engine's easing names, in their order.
  enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash
  };

  float m_keepDist = 2;
  bool m_detectCollision = true;
  Ease m_ease = Ease::Linear;
  bool m_playRunAnim = true;

  ~MoveToTargetPosEvent() override;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

  // The spot the run ends at, while it runs.
  std::optional<engine::Vector3> EndSpot() const { return m_tween ? std::optional(m_end) : std::nullopt; }

 private:
  void Complete();

  int m_tween = 0;
  engine::WeakRef<engine::GameObject> m_owner;
  engine::Vector3 m_start{0, 0, 0};
  engine::Vector3 m_end{0, 0, 0};
  engine::Vector3 m_aim{0, 0, 0};
  bool m_setRun = false;
};

}  // namespace game
