/*
 * Moves the act's owner either at once to a spot picked round a base point, or along a tween to a
 * spot near the target position. Both events work out a direction on the ground, turn it by an
 * angle and test the resulting spots with the owner's capsule. They then place the owner through
 * the same helpers, which go through its entity when it has one. The run keeps its start, end and
 * aim from the trigger, and its end is shared by the tween's completion and the act's stop.
 */
#include "game/act/events/movement_events.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/physics.h"
#include "framework/tween/easing_curve.h"
#include "game/act/act_object.h"
#include "game/act/events/act_event_hooks.h"
#include "game/scene/base_entity.h"
#include "game/scene/scene_utils.h"

namespace game {
namespace {

using Quillon::EasingCurve;

// The numbers are the values of ChangePositionEvent::TargetType and have to change together with
// it.
constexpr EnumName kMovementEventsTargetTypeNames[] = {
    {0, "Self"}, {1, "Target"}, {2, "TargetPosition"}, {3, "FriendCenter"}, {4, "EnemyCenter"}};

// The numbers follow the order of MoveToTargetPosEvent::Ease and serve as indices into kEases, so
// a new shape needs its place in the enum and in both tables.
constexpr EnumName kEaseNames[] = {
    {0, "Linear"},       {1, "InSine"},     {2, "OutSine"},     {3, "InOutSine"},   {4, "InQuad"},
    {5, "OutQuad"},      {6, "InOutQuad"},  {7, "InCubic"},     {8, "OutCubic"},    {9, "InOutCubic"},
    {10, "InQuart"},     {11, "OutQuart"},  {12, "InOutQuart"}, {13, "InQuint"},    {14, "OutQuint"},
    {15, "InOutQuint"},  {16, "InExpo"},    {17, "OutExpo"},    {18, "InOutExpo"},  {19, "InCirc"},
    {20, "OutCirc"},     {21, "InOutCirc"}, {22, "InElastic"},  {23, "OutElastic"}, {24, "InOutElastic"},
    {25, "InBack"},      {26, "OutBack"},   {27, "InOutBack"},  {28, "InBounce"},   {29, "OutBounce"},
    {30, "InOutBounce"}, {31, "Flash"},     {32, "InFlash"},    {33, "OutFlash"},   {34, "InOutFlash"}};

// The shapes in the order of the names. The flash shapes blink a number of times that act files never set;
// a single flash runs as its quad counterpart.
constexpr std::array<engine::Ease, 35> kEases = {
    &EasingCurve::Linear,           &EasingCurve::EaseInSine,    &EasingCurve::EaseOutSine,
    &EasingCurve::EaseInOutSine,    &EasingCurve::EaseInQuad,    &EasingCurve::EaseOutQuad,
    &EasingCurve::EaseInOutQuad,    &EasingCurve::EaseInCubic,   &EasingCurve::EaseOutCubic,
    &EasingCurve::EaseInOutCubic,   &EasingCurve::EaseInQuart,   &EasingCurve::EaseOutQuart,
    &EasingCurve::EaseInOutQuart,   &EasingCurve::EaseInQuint,   &EasingCurve::EaseOutQuint,
    &EasingCurve::EaseInOutQuint,   &EasingCurve::EaseInExpo,    &EasingCurve::EaseOutExpo,
    &EasingCurve::EaseInOutExpo,    &EasingCurve::EaseInCirc,    &EasingCurve::EaseOutCirc,
    &EasingCurve::EaseInOutCirc,    &EasingCurve::EaseInElastic, &EasingCurve::EaseOutElastic,
    &EasingCurve::EaseInOutElastic, &EasingCurve::EaseInBack,    &EasingCurve::EaseOutBack,
    &EasingCurve::EaseInOutBack,    &EasingCurve::EaseInBounce,  &EasingCurve::EaseOutBounce,
    &EasingCurve::EaseInOutBounce,  &EasingCurve::Linear,        &EasingCurve::EaseInQuad,
    &EasingCurve::EaseOutQuad,      &EasingCurve::EaseInOutQuad};

// Tried in this order, so the smallest turn with room wins. 0 is the spot on the owner's side of
// the target, 180 the one behind it.
constexpr std::array<float, 8> kSpotAngles = {0, 45, -45, 90, -90, 135, -135, 180};

// Drops the height, so that directions and turns stay level when two points lie at different
// heights.
engine::Vector3 Flat(engine::Vector3 vector) { return {vector.x, 0, vector.z}; }

// The unit vector, or the fallback for one without length.
engine::Vector3 Normalised(engine::Vector3 vector, engine::Vector3 fallback) {
  // A vector this short has no usable direction, and dividing by a length of 0 would spread NaN
  // into the position.
  const float length = glm::length(vector);
  return length > 1e-6f ? vector / length : fallback;
}

// Turns about the vertical axis: (0, 0, 1) by 90 degrees becomes (1, 0, 0).
engine::Vector3 Turned(engine::Vector3 direction, float degrees) {
  return engine::QuaternionAngleAxis(degrees, {0, 1, 0}) * direction;
}

// Through the entity when the owner is one, so that its own records follow; the agent off meanwhile.
void PlaceOwner(engine::GameObject& owner, engine::Vector3 position) {
  auto* agent = owner.GetComponent<engine::NavMeshAgent>();
  // Remembers whether the agent was on, so that one which was already off is not switched on by
  // the move.
  const bool agentOn = agent && agent->enabled();
  if (agentOn) agent->setEnabled(false);
  if (BaseEntity* entity = ActEventHooks::Entity(&owner))
    entity->setPosition(position);
  else
    owner.transform()->setPosition(position);
  if (agentOn) agent->setEnabled(true);
}

// A zero vector means that there is no direction to face, and the owner keeps its rotation.
// FacePoint relies on this by passing zero as its fallback.
void FaceOwner(engine::GameObject& owner, engine::Vector3 forward) {
  if (forward == engine::Vector3(0, 0, 0)) return;
  if (BaseEntity* entity = ActEventHooks::Entity(&owner))
    entity->setForward(forward);
  else
    owner.transform()->setRotation(engine::QuaternionLookRotation(forward));
}

// Faces the point along the ground; nothing when it stands over it.
void FacePoint(engine::GameObject& owner, engine::Vector3 point) {
  FaceOwner(owner, Normalised(Flat(point - owner.transform()->position()), {0, 0, 0}));
}

}  // namespace

engine::CapsuleCollider* ActOwnerBody(engine::GameObject* owner) {
  if (!owner) return nullptr;
  if (BaseEntity* entity = ActEventHooks::Entity(owner)) {
    // An entity whose collider is missing or of another shape falls through to the capsule on the
    // owner object.
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(entity->EntityCollider())) return capsule;
  }
  return owner->GetComponent<engine::CapsuleCollider>();
}

bool IsFreeSpot(const engine::CapsuleCollider& body, engine::Vector3 spot) {
  static engine::FixedLayerMask ground{"Ground", "NotRenderGround"};
  const float radius = body.radius();
  const engine::Vector3 low = spot + engine::Vector3(0, radius, 0);
  const engine::Vector3 high = low + engine::Vector3(0, std::max(0.0f, body.height() - 2 * radius), 0);
  return engine::Physics::OverlapCapsule(low, high, radius, ~ground.mask()).empty();
}

// With m_exactAngle one of the two bounds is drawn at even odds; otherwise the angle lies
// somewhere between them. An exact radius is m_endRadius, and m_startRadius then plays no part.
// From base (0, 0, 0) and direction (0, 0, 1), an angle of 90 and a radius of 3 give (3, 0, 0).
engine::Vector3 ChangePositionEvent::Candidate(engine::Vector3 base, engine::Vector3 direction) const {
  float angle = m_startAngle;
  if (m_startAngle != m_endAngle) {
    angle = m_exactAngle ? (ActEventHooks::Random(0, 1) < 0.5f ? m_startAngle : m_endAngle)
                         : ActEventHooks::Random(m_startAngle, m_endAngle);
  }
  float radius = m_endRadius;
  if (!m_exactRadius && m_startRadius != m_endRadius)
    radius = ActEventHooks::Random(m_startRadius, m_endRadius);
  return base + Normalised(Turned(direction, angle), {0, 0, 1}) * radius;
}

void ChangePositionEvent::OnTrigger() {
  ActObject* act = ActObj();
  engine::GameObject* owner = act ? act->Owner() : nullptr;
  if (!owner) return;
  const engine::Vector3 ownerPosition = owner->transform()->position();
  // Saved before the move, as OnStop needs them to put the owner back.
  m_savedPosition = ownerPosition;
  m_savedForward = owner->transform()->forward();

  engine::Vector3 base = ownerPosition;
  engine::Vector3 direction = m_savedForward;
  engine::Vector3 aim = act->TargetPosition();
  // Angle 0 then lies on the owner's side of the point: with the owner at (0, 0, 0), the point at
  // (0, 0, 10) and a radius of 2, the spot is (0, 0, 8). If both are at the same place, or
  // m_keepForward is set, the owner's own facing stays the direction.
  auto awayFrom = [&](engine::Vector3 point) {
    base = point;
    if (!m_keepForward && point != ownerPosition) direction = Flat(ownerPosition - point);
  };
  switch (m_targetType) {
    case TargetType::Self:
      break;
    case TargetType::Target:
      // Without a first target the base stays at the owner, as for Self. The aim remains the act's
      // target position in both cases.
      if (!act->TargetList().empty()) {
        if (engine::GameObject* first = act->TargetList().front().Get())
          awayFrom(first->transform()->position());
      }
      break;
    case TargetType::FriendCenter:
      aim = act->FriendCenter();
      awayFrom(aim);
      break;
    case TargetType::EnemyCenter:
      aim = act->EnemyCenter();
      awayFrom(aim);
      break;
    case TargetType::TargetPosition:
      awayFrom(aim);
      break;
  }

  const engine::CapsuleCollider* body = ActOwnerBody(owner);
  // With one exact radius and one angle every candidate would be the same spot, so testing would
  // gain nothing. The body comes last in the condition, so check also guards the dereference in
  // the loop.
  const bool check = m_detectCollision && !(m_exactRadius && m_startAngle == m_endAngle) && body;
  engine::Vector3 spot = Candidate(base, direction);
  // The first candidate counts as one try, so at most four more are drawn. The fifth is taken
  // without a test.
  for (int tried = 1; check && tried < MAX_DETECT_COUNT && !IsFreeSpot(*body, spot); ++tried)
    spot = Candidate(base, direction);

  PlaceOwner(*owner, SceneUtils::CorrectPosition(spot));
  if (spot != aim) FacePoint(*owner, aim);
}

void ChangePositionEvent::OnStop(bool) {
  // Without a trigger the saved position is still its default, and going back would send the owner
  // to the origin.
  if (!HasTriggered() || !m_revert) return;
  engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
  if (!owner) return;
  PlaceOwner(*owner, m_savedPosition);
  FaceOwner(*owner, m_savedForward);
}

void ChangePositionEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_targetType", m_targetType, kMovementEventsTargetTypeNames);
  visitor.Field("m_exactRadius", m_exactRadius);
  visitor.Field("m_startRadius", m_startRadius);
  visitor.Field("m_endRadius", m_endRadius);
  visitor.Field("m_exactAngle", m_exactAngle);
  visitor.Field("m_startAngle", m_startAngle);
  visitor.Field("m_endAngle", m_endAngle);
  visitor.Field("m_detectCollision", m_detectCollision);
  visitor.Field("m_revert", m_revert);
  visitor.Field("m_keepForward", m_keepForward);
}

// The tween's callbacks hold a plain pointer to this event, so they must not outlive it.
MoveToTargetPosEvent::~MoveToTargetPosEvent() {
  if (m_tween) engine::Tweens::Cancel(m_tween);
}

void MoveToTargetPosEvent::OnTrigger() {
  ActObject* act = ActObj();
  engine::GameObject* owner = act ? act->Owner() : nullptr;
  if (!owner) return;
  const engine::Vector3 position = owner->transform()->position();
  const engine::Vector3 forward = Normalised(Flat(owner->transform()->forward()), {0, 0, 1});
  m_aim = act->TargetPosition();
  // An owner standing on the aim has no direction to it and uses its facing instead.
  const engine::Vector3 toward = Normalised(Flat(m_aim - position), forward);

  // This end holds when no body is checked or no spot is free. With the aim at (0, 0, 10) and
  // m_keepDist 2, an owner at (0, 0, 0) ends at (0, 0, 8); one at (0, 0, 9) is nearer than that
  // and runs back to the same spot.
  m_end = m_aim - toward * m_keepDist;
  if (const engine::CapsuleCollider* body = m_detectCollision ? ActOwnerBody(owner) : nullptr) {
    for (float angle : kSpotAngles) {
      const engine::Vector3 spot = m_aim + Turned(-toward, angle) * m_keepDist;
      if (IsFreeSpot(*body, spot)) {
        m_end = spot;
        break;
      }
    }
  }
  // Faces the way it runs, which may lead away from the aim; Complete turns it to the aim at the
  // end.
  FaceOwner(*owner, Normalised(Flat(m_end - position), forward));

  m_owner = owner;
  m_start = position;
  engine::TweenSettings move;
  move.seconds = m_duration;
  // Keeps the index inside the table. A negative value becomes a huge one in the cast and ends up
  // at the last shape.
  move.ease = kEases[std::clamp(static_cast<std::size_t>(m_ease), std::size_t{0}, kEases.size() - 1)];
  move.target = owner->transform();
  // Each step is worked out from the fixed start and end, so ground corrections do not add up. The
  // owner is held weakly, since it can be destroyed during the run.
  move.onUpdate = [this](float progress) {
    if (engine::GameObject* moved = m_owner.Get())
      PlaceOwner(*moved, SceneUtils::CorrectPosition(m_start + (m_end - m_start) * progress));
  };
  move.onComplete = [this] {
    // Cleared first, so that a later OnStop finds no run to end and EndSpot gives nothing.
    m_tween = 0;
    Complete();
  };
  m_tween = engine::Tweens::Start(std::move(move));

  // Records whether this run switched "Run" on, so that Complete leaves the parameter alone
  // otherwise.
  m_setRun = false;
  if (m_playRunAnim) {
    if (auto* animator = owner->GetComponentInChildren<engine::Animator>()) {
      animator->SetBool("Run", true);
      m_setRun = true;
    }
  }
}

void MoveToTargetPosEvent::Complete() {
  engine::GameObject* owner = m_owner.Get();
  if (!owner) return;
  FacePoint(*owner, m_aim);
  if (m_setRun) {
    if (auto* animator = owner->GetComponentInChildren<engine::Animator>()) animator->SetBool("Run", false);
    m_setRun = false;
  }
}

void MoveToTargetPosEvent::OnStop(bool) {
  // Zero means that the run is over or did not start, so the owner is not moved a second time.
  if (!m_tween) return;
  engine::Tweens::Cancel(m_tween);
  m_tween = 0;
  // The tween runs in game time, so a faster act stops before it is done: at speed 2 a one-second
  // event stops after half a second, and the owner covers the rest of the way here in one step.
  if (engine::GameObject* owner = m_owner.Get()) PlaceOwner(*owner, SceneUtils::CorrectPosition(m_end));
  Complete();
}

void MoveToTargetPosEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_keepDist", m_keepDist);
  visitor.Field("m_detectCollision", m_detectCollision);
  visitor.Field("m_ease", m_ease, kEaseNames);
  visitor.Field("m_playRunAnim", m_playRunAnim);
}

}  // namespace game
