/*
 * Flies an instance of a prefab from the caller to each target and can start a follow-up event on
 * arrival. Start fixes both end points and the flight time at launch, then hands them as a Flight
 * to the Fly coroutine, which moves the instance along PathPoint frame by frame. The coroutine
 * runs on after Start has returned, so it owns its values and looks up scene objects through weak
 * references when it needs them.
 */
#include <algorithm>

#include "engine/time.h"
#include "framework/core/log.h"
#include "framework/scene/scene_utils.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/motion_event_kinds.h"
#include "game/act/motion/motion_fields.h"

namespace Quillon {
namespace {

constexpr int kLengthSamples = 32;

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only bend the curve between them.
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Adds up straight pieces between samples, so an arc measures slightly short of its true length; a
// flat path is exact.
float PathLength(engine::Vector3 start, engine::Vector3 end, float height) {
  if (height <= 0) return glm::distance(start, end);
  float length = 0;
  engine::Vector3 before = start;
  for (int step = 1; step <= kLengthSamples; ++step) {
    const engine::Vector3 at =
        BulletEvent::PathPoint(start, end, height, static_cast<float>(step) / kLengthSamples);
    length += glm::distance(before, at);
    before = at;
  }
  return length;
}

struct Flight {
  ABObject prefab;  // a handle of its own, so the flight outlives the event
  engine::Vector3 start;
  engine::Vector3 end;
  float height = 0;
  float seconds = 0;
  EaseType ease = EaseType::Linear;
  std::shared_ptr<MotionEvent> finishEvent;
  engine::WeakRef<MotionEventEmitter> emitter;
  engine::WeakRef<engine::GameObject> target;
};

engine::Routine Fly(engine::WeakRef<engine::Transform> bullet, Flight flight) {
  float elapsed = 0;
  for (;;) {
    engine::Transform* instance = bullet.Get();
    if (!instance) co_return;
    // A flight time of zero or less gives progress 1 at once: the bullet is put at its end and
    // finishes without waiting a frame.
    const float progress = flight.seconds > 0 ? std::min(elapsed / flight.seconds, 1.0f) : 1.0f;
    const float eased = EasingCurve::GetValue(flight.ease, 0, 1, progress);
    const engine::Vector3 at = BulletEvent::PathPoint(flight.start, flight.end, flight.height, eased);
    if (flight.height > 0) {
      // Turned along the arc.
      const engine::Vector3 ahead =
          BulletEvent::PathPoint(flight.start, flight.end, flight.height, std::min(eased + 0.01f, 1.0f));
      // At the end of the path both points coincide and give no direction to look in, so the
      // bullet keeps its last rotation.
      if (glm::distance(ahead, at) > 1e-5f) {
        instance->setPosition(at);
        instance->LookAt(ahead);
      }
    }
    instance->setPosition(at);
    if (progress >= 1) break;
    // The instance may be destroyed during this wait; the loop then ends without the finish event.
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  flight.prefab.Uninstance(bullet.Get());
  engine::GameObject* target = flight.target.Get();
  // The end point was fixed at launch, so a target that disappears does not stop the bullet, but
  // the finish event is dropped.
  if (!flight.finishEvent || !target) co_return;
  // The launching emitter becomes current again, so routines the finish event hosts run on it; if
  // it is gone, Host falls back to the application.
  MotionEventEmitter::CurrentScope scope(flight.emitter.Get());
  flight.finishEvent->Start(target);
}

}  // namespace

engine::GameObject* BulletEvent::GetMount(engine::GameObject* object, std::string_view name) {
  if (!object || name.empty()) return object;
  engine::GameObject* found = SceneUtils::FindChild(object, name);
  return found ? found : object;
}

engine::Vector3 BulletEvent::PathPoint(engine::Vector3 start, engine::Vector3 end, float height, float t) {
  if (height <= 0) return start + (end - start) * t;
  // Through start, the raised midpoint and end, the ends repeated as the outer control points.
  const engine::Vector3 middle = (start + end) * 0.5f + engine::Vector3(0, height, 0);
  // Each half of t covers one curve piece. From (0, 0, 0) to (0, 0, 10) with height 2, t = 0.5
  // gives the middle (0, 2, 5) and t = 0.25 gives (0, 1.125, 2.1875).
  if (t <= 0.5f) return CatmullRom(start, start, middle, end, t * 2);
  return CatmullRom(start, middle, end, end, t * 2 - 1);
}

void BulletEvent::Start(engine::GameObject* caller) {
  const AssetRef& loaded = prefab.GetObject();
  if (!loaded || !loaded->gameObject() || !targets) return;
  const engine::Vector3 start = GetMount(caller, mount)->transform()->position() + position;
  for (int index = 0; index < targets->Count(); ++index) {
    engine::GameObject* target = targets->At(index);
    if (!target) continue;
    engine::GameObject* targetAt = GetMount(target, targetMount);
    engine::Transform* bullet = prefab.Instance(start, engine::Quaternion(1, 0, 0, 0));
    if (!bullet) {
      Log::MotionEvent().Error("Bullet - instance prefab failed. ({0})", prefab.assetPath);
      // One failed instance ends the loop: later targets get no bullet, while those already
      // launched fly on.
      return;
    }
    Flight flight{prefab,
                  start,
                  targetAt->transform()->position() + targetPosition,
                  height,
                  duration,
                  ease,
                  finishEvent,
                  MotionEventEmitter::current(),
                  target};
    // A positive speed overrides duration: a path 10 long at speed 5 takes 2 seconds.
    if (speed > 0) flight.seconds = PathLength(flight.start, flight.end, height) / speed;
    MotionEventEmitter::Host(Fly(bullet, std::move(flight)));
  }
}

void BulletEvent::LoadPrefab() {
  prefab.Load();
  if (finishEvent) finishEvent->LoadPrefab();
}

void BulletEvent::VisitFields(game::FieldVisitor& visitor) {
  MotionEvent::VisitFields(visitor);
  visitor.Field("duration", duration);
  visitor.Field("speed", speed);
  visitor.Field("height", height);
  visitor.Field("prefab", prefab);
  visitor.Field("position", position);
  visitor.Field("mount", mount);
  visitor.Field("ease", ease, EaseNames());
  visitor.One("targets", targets);
  visitor.Field("targetPosition", targetPosition);
  visitor.Field("targetMount", targetMount);
  visitor.One("finishEvent", finishEvent);
}

}  // namespace Quillon
