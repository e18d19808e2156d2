/*
 * Launches projectiles when the act triggers the event, moves them along a closed-form path and
 * hands over damage when they land or are stopped. OnTrigger picks start, end and record and
 * passes them to Fire, which creates a Bullet and stretches the event's length to the longest
 * flight. OnUpdate then drives each Bullet through flight, arrival and trail fade. The bullets
 * read the event's prefabs and settings through a reference, so they must not outlive it.
 */
#include "game/act/events/bullet_event.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "framework/core/log.h"
#include "framework/input/third_person_camera.h"
#include "game/act/act_event_utils.h"
#include "game/act/act_object.h"
#include "game/act/act_param_key.h"
#include "game/act/events/act_effects.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {
namespace {

constexpr float kTrailFadeSeconds = 0.5f;
constexpr float kShortestStay = 0.5f;

// The numbers are the ModeType values. A new mode needs an entry here and a case in OnTrigger.
const EnumName kModeNames[] = {{0, "一发多个目标"}, {1, "一发一个目标"}, {2, "炮弹"}};

// A zero direction has no facing, so it yields the identity rotation; this happens when start and
// end coincide.
engine::Quaternion Facing(engine::Vector3 direction) {
  return glm::length(direction) > 0 ? engine::QuaternionLookRotation(direction)
                                    : engine::Quaternion(1, 0, 0, 0);
}

engine::Transform* MountOf(engine::GameObject* root, const std::string& mount) {
  return mount.empty() ? root->transform() : ActEventUtils::GetBindPointTransform(root, mount);
}

// Ignores case by lowering its own copy of the name: "Trail_01" and "FX_TRAIL" both match. The
// unsigned char parameter matters, because tolower is undefined for negative char values such as
// UTF-8 bytes.
bool ContainsTrail(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("trail") != std::string::npos;
}

}  // namespace

BulletEvent::BulletEvent() = default;
BulletEvent::~BulletEvent() = default;

// Solves v·t + a·t²/2 = distance. With speed 20, acceleration 10 and distance 25 the root is 30,
// giving 1 and -5, so the flight takes 1 s. When braking at -10 over distance 15 the roots are 1
// and 3, and the earlier one wins. Over distance 30 the discriminant is -200: the bullet would
// halt short, and the result is 0.
float BulletEvent::FlightTime(float speed, float acceleration, float distance) {
  float total = 0;
  if (acceleration != 0) {
    const float discriminant = speed * speed + 2 * acceleration * distance;
    if (discriminant >= 0) {
      const float root = std::sqrt(discriminant);
      const float first = (root - speed) / acceleration;
      const float second = (-speed - root) / acceleration;
      if (first > 0) total = first;
      if (second > 0) total = std::min(total, second);
    }
  } else if (speed != 0) {
    total = distance / speed;
  }
  return total;
}

// A longest flight of 1 s with both effect times at 0 gives 1.5 s. Before a trigger the flight
// part is 0.
float BulletEvent::Duration() const {
  return m_totalTime + std::max({m_explosionDuration, m_hitDuration, kShortestStay});
}

void BulletEvent::OnLoadRes() {
  if (m_bulletPrefab.IsValid()) {
    m_bulletPrefab.Load();
  } else {
    engine::GameObject* owner = ActObj() ? ActObj()->Owner() : nullptr;
    Quillon::Log::Act().Error("没有设置子弹资源.({0})", owner ? owner->name() : std::string("null"));
  }
  if (m_explosionPrefab.IsValid()) m_explosionPrefab.Load();
  if (m_hitPrefab.IsValid()) m_hitPrefab.Load();
}

// The bullet prefab is mandatory, so without one the event never becomes ready; the other two
// count only when set.
bool BulletEvent::IsResReady() const {
  return m_bulletPrefab.IsValid() && IsEffectLoaded(m_bulletPrefab) &&
         IsEffectReadyOrUnset(m_explosionPrefab) && IsEffectReadyOrUnset(m_hitPrefab);
}

void BulletEvent::OnTrigger() {
  m_totalTime = 0;
  ActObject* act = ActObj();
  // An empty target list ends every mode here, the shell included, although the shell flies to
  // TargetPosition. It also keeps the modulo below from dividing by zero.
  if (!act || act->TargetList().empty()) return;
  engine::GameObject* owner = act->Owner();
  engine::Transform* shoot = owner ? MountOf(owner, m_shootMount) : nullptr;
  if (!shoot) return;
  const engine::Vector3 start = shoot->position();
  const auto* hurts = act->GetParam<ActHurtList>(ActParamKey::Hurt);
  const auto& targets = act->TargetList();
  auto fireAt = [&](std::size_t index) {
    engine::GameObject* target = targets[index].Get();
    engine::Transform* end = target ? MountOf(target, m_targetMount) : nullptr;
    if (!end) return;
    // A target without a matching entry gets a null record, and its bullet then reports the whole
    // list.
    ActHurtRecord record = hurts && hurts->size() > index ? (*hurts)[index] : nullptr;
    // The offset turns with the target's root, not with the mount it is added to.
    Fire(start, end->position() + target->transform()->rotation() * m_position, std::move(record));
  };
  switch (m_type) {
    case ModeType::OneToEach:
      for (std::size_t i = 0; i < targets.size(); ++i) fireAt(i);
      break;
    case ModeType::OneToOne: {
      const int* given = act->GetParam<int>(ActParamKey::AttackTargetIndex);
      const int next = given ? *given : 0;
      act->AddParam(ActParamKey::AttackTargetIndex, next + 1);
      const auto count = static_cast<long long>(targets.size());
      // Wraps the running index into the list: with 3 targets, 4 becomes 1. Adding count before
      // the second modulo handles negative values, so -1 becomes 2.
      fireAt(static_cast<std::size_t>(((static_cast<long long>(next) % count) + count) % count));
      break;
    }
    case ModeType::Shell:
      Fire(start, act->TargetPosition() + owner->transform()->rotation() * m_position, nullptr);
      break;
  }
}

void BulletEvent::Fire(engine::Vector3 start, engine::Vector3 end, ActHurtRecord record) {
  m_bullets.push_back(std::make_unique<Bullet>(*this, start, end, std::move(record)));
  m_totalTime = std::max(m_totalTime, m_bullets.back()->TotalTime());
}

void BulletEvent::OnUpdate(float deltaTime) {
  for (const auto& bullet : m_bullets) bullet->Update(deltaTime);
}

void BulletEvent::OnStop(bool) {
  // Moved out first: a report may reach code that stops the act again.
  const auto bullets = std::move(m_bullets);
  m_bullets.clear();
  for (const auto& bullet : bullets) bullet->Stop();
  m_totalTime = 0;
}

void BulletEvent::OnDestroy() {
  m_bulletPrefab.Destroy();
  m_explosionPrefab.Destroy();
  m_hitPrefab.Destroy();
}

void BulletEvent::Pause(bool isPause) {
  for (const auto& bullet : m_bullets) bullet->Pause(isPause);
}

void BulletEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_type", m_type, kModeNames);
  visitor.Field("m_bulletPrefab", m_bulletPrefab);
  visitor.Field("m_bulletScale", m_bulletScale);
  visitor.Field("m_speed", m_speed);
  visitor.Field("m_acceleration", m_acceleration);
  visitor.Field("m_height", m_height);
  visitor.Field("m_width", m_width);
  visitor.Field("m_shootMount", m_shootMount);
  visitor.Field("m_targetMount", m_targetMount);
  visitor.Field("m_position", m_position);
  visitor.Field("m_explosionPrefab", m_explosionPrefab);
  visitor.Field("m_explosionScale", m_explosionScale);
  visitor.Field("m_explosionDuration", m_explosionDuration);
  visitor.Field("m_hitPrefab", m_hitPrefab);
  visitor.Field("m_hitScale", m_hitScale);
  visitor.Field("m_hitDuration", m_hitDuration);
  visitor.Field("m_explosionShake", m_explosionShake);
  visitor.Field("m_shakeFrequency", m_shakeFrequency);
  visitor.Field("m_shakeAmplitude", m_shakeAmplitude);
  visitor.Field("m_shakeCount", m_shakeCount);
}

BulletEvent::Bullet::Bullet(BulletEvent& event, engine::Vector3 start, engine::Vector3 end,
                            ActHurtRecord record)
    : m_event(event), m_start(start), m_position(start), m_record(std::move(record)) {
  const engine::Vector3 line = end - start;
  const float distance = glm::length(line);
  if (distance > 0) m_forward = line / distance;
  // For a level line both axes are unit length, and lift points straight up. For a vertical line
  // both are zero, so height and width have no effect.
  m_side = glm::cross(m_forward, engine::Vector3(0, 1, 0));
  m_lift = glm::cross(m_side, m_forward);
  m_rotation = Facing(m_forward);
  if (engine::Transform* instance = SpawnEffect(event.m_bulletPrefab, start, m_rotation, event.m_bulletScale))
    m_instance = instance;
  m_speed = event.m_speed;
  m_acceleration = event.m_acceleration;
  m_totalTime = FlightTime(m_speed, m_acceleration, distance);
  if (m_totalTime <= 0) return;
  if (event.m_height > 0) {
    // Chosen so the arc peaks at m_height halfway and is back on the line at the end. Height 3
    // over 1 s gives speed 12 and acceleration -24: at 0.5 s the lift is 6 - 3 = 3, at 1 s it is
    // 12 - 12 = 0. The sideways bend uses the same formula, and a negative width bends the other
    // way.
    m_liftSpeed = 4 * event.m_height / m_totalTime;
    m_liftAcceleration = -2 * m_liftSpeed / m_totalTime;
  }
  if (event.m_width != 0) {
    m_sideSpeed = 4 * event.m_width / m_totalTime;
    m_sideAcceleration = -2 * m_sideSpeed / m_totalTime;
  }
}

void BulletEvent::Bullet::Update(float deltaTime) {
  // Runs before the exploded check because the trail fades only after arrival.
  if (m_giveBackCountdown > 0) {
    m_giveBackCountdown -= deltaTime;
    if (m_giveBackCountdown <= 0) DestroyBullet(GiveBack::Full);
  }
  if (m_isExploded) return;
  // Clamping puts the last step on the end point even when a frame overshoots. The position is
  // computed from the start each time, so the frame rate does not change the path.
  m_time = std::min(m_totalTime, m_time + deltaTime);
  const float t = m_time;
  engine::Vector3 at = m_start + m_forward * (m_speed * t + m_acceleration * t * t / 2);
  if (m_sideSpeed != 0) at += m_side * (m_sideSpeed * t + m_sideAcceleration * t * t / 2);
  if (m_liftSpeed != 0) at += m_lift * (m_liftSpeed * t + m_liftAcceleration * t * t / 2);
  // The bullet faces its actual movement, arc included; a step without movement keeps the previous
  // rotation.
  if (at != m_position) m_rotation = Facing(at - m_position);
  m_position = at;
  if (engine::Transform* instance = m_instance.Get())
    instance->SetPositionAndRotation(m_position, m_rotation);
  if (m_time >= m_totalTime) Arrive();
}

void BulletEvent::Bullet::Arrive() {
  if (m_event.m_explosionPrefab.IsValid()) {
    if (engine::Transform* made =
            SpawnEffect(m_event.m_explosionPrefab, m_position, m_rotation, m_event.m_explosionScale))
      m_explosion = made;
  }
  if (m_event.m_hitPrefab.IsValid()) {
    if (engine::Transform* made =
            SpawnEffect(m_event.m_hitPrefab, m_position, m_rotation, m_event.m_hitScale))
      m_hit = made;
  }
  if (m_event.m_explosionShake) {
    engine::Camera* main = engine::Camera::main();
    auto* orbit = main ? main->GetComponent<Quillon::ThirdPersonCamera>() : nullptr;
    if (orbit) {
      const ActObject* act = m_event.ActObj();
      // The shake length is in act time: 0.05 × 4 gives 0.2 s at speed 1 and 0.1 s at speed 2. A
      // speed that is not positive counts as 1, which avoids dividing by zero.
      const float speed = act && act->SimulationSpeed() > 0 ? act->SimulationSpeed() : 1;
      orbit->Shake(m_event.m_shakeFrequency * static_cast<float>(m_event.m_shakeCount) / speed,
                   m_event.m_shakeFrequency, m_event.m_shakeAmplitude);
    }
  }
  // Must come before the flag is set, since DestroyBullet reports only while the bullet has not
  // exploded.
  DestroyBullet(GiveBack::Trail);
  m_isExploded = true;
}

void BulletEvent::Bullet::Report() {
  if (m_reported) return;
  // Set before the handler runs, so a nested call cannot report twice.
  m_reported = true;
  const ActObject* act = m_event.ActObj();
  if (!act) return;
  if (m_record)
    ActHurtReport::Report(*act, m_record);
  else
    ActHurtReport::ReportAll(*act);
}

void BulletEvent::Bullet::DestroyBullet(GiveBack mode) {
  if (!m_isExploded) Report();
  engine::Transform* instance = m_instance.Get();
  if (!m_event.m_bulletPrefab.IsValid() || !instance) return;
  if (mode == GiveBack::Trail) {
    for (engine::Renderer* renderer :
         instance->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      // Renderers that are already off are left out of the list, otherwise the full give-back
      // would switch them on.
      if (ContainsTrail(renderer->gameObject()->name()) || !renderer->enabled()) continue;
      renderer->setEnabled(false);
      m_hiddenRenderers.emplace_back(renderer);
    }
    m_giveBackCountdown = kTrailFadeSeconds;
    return;
  }
  // Undoes the pause and the hidden renderers before the instance goes back, so it is returned
  // running and visible.
  if (m_isPaused) SceneObjectUtils::PauseEffect(instance, false);
  for (const auto& hidden : m_hiddenRenderers) {
    if (engine::Component* renderer = hidden.Get()) renderer->setEnabled(true);
  }
  m_hiddenRenderers.clear();
  m_event.m_bulletPrefab.Uninstance(instance);
  m_instance = nullptr;
  m_giveBackCountdown = 0;
}

void BulletEvent::Bullet::Stop() {
  // In flight this also delivers the damage; after arrival it only cuts the trail fade short.
  DestroyBullet(GiveBack::Full);
  auto giveBack = [this](Quillon::ABObject& effect, engine::WeakRef<engine::Transform>& spawned) {
    engine::Transform* instance = spawned.Get();
    if (!instance) return;
    if (m_isPaused) SceneObjectUtils::PauseEffect(instance, false);
    effect.Uninstance(instance);
    spawned = nullptr;
  };
  giveBack(m_event.m_explosionPrefab, m_explosion);
  giveBack(m_event.m_hitPrefab, m_hit);
  m_isPaused = false;
}

void BulletEvent::Bullet::Pause(bool isPause) {
  m_isPaused = isPause;
  for (const auto* spawned : {&m_instance, &m_explosion, &m_hit}) {
    if (engine::Transform* instance = spawned->Get()) SceneObjectUtils::PauseEffect(instance, isPause);
  }
}

}  // namespace game
