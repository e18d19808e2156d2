/*
 * Spawns copies of one effect prefab at the owner, at each target or at a point taken from the
 * act, and returns them all at the stop. OnTrigger chooses the birth place, the two CreateEffect
 * overloads work out the pose, and both end in Spawn, which records the instance in m_spawned.
 * Pausing and giving back work from that list, so an effect created by another route would be
 * missed.
 */
#include "game/act/events/effect_event.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/particle_system.h"
#include "framework/core/log.h"
#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/events/act_effects.h"
#include "game/act/events/act_event_hooks.h"

namespace game {
namespace {

// The numbers must match the BirthType values.
constexpr EnumName kBirthTypeNames[] = {
    {0, "Self"}, {1, "Target"}, {2, "TargetPosition"}, {3, "FriendCenter"}, {4, "EnemyCenter"}};

// An empty mount name means the object's root; a named one goes through the bind point lookup,
// whose null result callers check.
engine::Transform* EffectEventMountOf(engine::GameObject& object, const std::string& mount) {
  return mount.empty() ? object.transform() : ActEventUtils::GetBindPointTransform(&object, mount);
}

}  // namespace

void EffectEvent::OnLoadRes() {
  if (m_prefab.IsValid()) {
    m_prefab.Load();
    return;
  }
  engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
  Quillon::Log::Act().Error("EffectEvent - Prefab is null.({0})",
                            owner ? owner->name() : std::string("null"));
}

// Without a prefab the event never reports ready.
bool EffectEvent::IsResReady() const { return m_prefab.IsValid() && IsEffectLoaded(m_prefab); }

engine::Quaternion EffectEvent::Rotation() const {
  // A rotation left out of the file is all zeros, which is none.
  return m_rotation == engine::Quaternion(0, 0, 0, 0) ? engine::Quaternion(1, 0, 0, 0) : m_rotation;
}

engine::Quaternion EffectEvent::RandomTurn() const {
  // Gives whole degrees from 0 to 359. The cap covers a draw of exactly 360, which would repeat 0;
  // a draw of 90.7 becomes 90.
  const float degrees = std::min(std::floor(ActEventHooks::Random(0, 360)), 359.0f);
  return engine::QuaternionAngleAxis(degrees, {0, 1, 0});
}

void EffectEvent::OnTrigger() {
  ActObject* act = ActObj();
  engine::GameObject* owner = act ? act->Owner() : nullptr;
  if (!act) return;
  switch (m_birthType) {
    case BirthType::Self: {
      if (!owner) return;
      engine::Transform* effect = CreateEffect(*owner);
      if (!effect || !m_lockTarget || act->TargetList().empty()) return;
      if (engine::GameObject* first = act->TargetList().front().Get()) {
        // LookAt replaces the rotation computed at the spawn, so m_rotation and the random turn
        // then affect only the position.
        if (engine::Transform* look = EffectEventMountOf(*first, m_targetMount)) effect->LookAt(*look);
      }
      break;
    }
    case BirthType::Target:
      // Targets that no longer exist are skipped, and each remaining one gets its own random turn.
      for (const auto& target : act->TargetList()) {
        if (engine::GameObject* object = target.Get()) CreateEffect(*object);
      }
      break;
    case BirthType::TargetPosition:
      CreateEffect(act->TargetPosition());
      break;
    case BirthType::FriendCenter:
      CreateEffect(act->FriendCenter());
      break;
    case BirthType::EnemyCenter:
      CreateEffect(act->EnemyCenter());
      break;
  }
}

engine::Transform* EffectEvent::CreateEffect(engine::GameObject& anchorOf) {
  engine::Transform* anchor = EffectEventMountOf(anchorOf, m_mount);
  if (!anchor) return nullptr;
  engine::Quaternion turn = anchor->rotation();
  // Multiplied on the right, the random turn goes around the anchor's own up axis. It swings the
  // offset as well as the effect, so copies spread in a circle around the anchor.
  if (m_randomOffset) turn = turn * RandomTurn();
  return Spawn(anchor->position() + turn * m_position, turn * Rotation(), m_attach ? anchor : nullptr);
}

// A bare point has no facing, so the offset is along world axes and the random turn goes around
// world up.
engine::Transform* EffectEvent::CreateEffect(engine::Vector3 point) {
  engine::Vector3 offset = m_position;
  engine::Quaternion rotation = Rotation();
  if (m_randomOffset) {
    const engine::Quaternion turn = RandomTurn();
    offset = turn * m_position;
    rotation = turn * rotation;
  }
  return Spawn(point + offset, rotation, nullptr);
}

engine::Transform* EffectEvent::Spawn(engine::Vector3 position, engine::Quaternion rotation,
                                      engine::Transform* parent) {
  engine::Transform* effect = SpawnEffect(m_prefab, position, rotation, m_scale);
  if (!effect) {
    Quillon::Log::Act().Error("EffectEvent - instance prefab failed.({0})", m_prefab.assetPath);
    return nullptr;
  }
  if (parent) {
    effect->SetParent(parent, true);
    // Set again after attaching, so the size is relative to the anchor: scale 1 under an anchor
    // scaled by 2 appears twice as large.
    effect->setLocalScale(m_scale);
  }
  // Uses the act's speed at the moment of the spawn, or 1 without an act.
  SetEffectSpeed(effect, ActObj() ? ActObj()->SimulationSpeed() : 1);
  m_spawned.emplace_back(effect);
  return effect;
}

void EffectEvent::OnStop(bool) {
  // The pause flag is passed along because the instances may still be paused. If the prefab is not
  // valid, only the references are dropped.
  if (m_prefab.IsValid()) GiveBackEffects(m_prefab, m_spawned, m_isPaused);
  m_spawned.clear();
  m_isPaused = false;
}

void EffectEvent::OnDestroy() { m_prefab.Destroy(); }

void EffectEvent::Pause(bool isPause) {
  // Kept for OnStop, which needs to know the state the effects were left in.
  m_isPaused = isPause;
  PauseEffects(m_spawned, isPause);
}

void EffectEvent::VisitFields(FieldVisitor& visitor) {
  // The base class fields are visited first. A new member stays unknown to visitors until it gets
  // a line here.
  ActEvent::VisitFields(visitor);
  visitor.Field("m_prefab", m_prefab);
  visitor.Field("m_birthType", m_birthType, kBirthTypeNames);
  visitor.Field("m_mount", m_mount);
  visitor.Field("m_attach", m_attach);
  visitor.Field("m_lockTarget", m_lockTarget);
  visitor.Field("m_targetMount", m_targetMount);
  visitor.Field("m_randomOffset", m_randomOffset);
  visitor.Field("m_position", m_position);
  visitor.Field("m_rotation", m_rotation);
  visitor.Field("m_scale", m_scale);
}

}  // namespace game
