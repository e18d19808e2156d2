// Projectiles of a skill act, from the owner (its root or bind point `m_shootMount`) to the targets:
//
//   "一发多个目标" (0)  one to every target at once, projectile i carrying record i of "Hurt"
//   "一发一个目标" (1)  one to one target; the act's "AttackTargetIndex" takes the bullet events of a play
//                      through the targets in turn
//   "炮弹" (2)         one shell to the act's target position, carrying no record
//
// Each flies from its start along the line to its end at speed `m_speed` and acceleration `m_acceleration`
// (per act second), raised by an arc of `m_height` and bent sideways by `m_width`, for the time T the line
// takes: the smallest positive root of v·t + a·t²/2 = distance, distance / v without acceleration, 0 when the
// line is never covered (it arrives at its first update). On arrival it spawns its explosion and hit
// effects, may shake the camera, reports its record (or all of "Hurt" without one) and leaves its trails
// 0.5 s to fade. A projectile cut short by the event's stop reports then, so each reports exactly once.
// The event lasts the longest flight plus the longer of its effects' times and 0.5 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_event.h"
#include "game/act/events/act_hurt_report.h"

namespace game {

class BulletEvent final : public ActEvent {
 public:
  enum class ModeType { OneToEach = 0, OneToOne = 1, Shell = 2 };

  class Bullet;

  ModeType m_type = ModeType::OneToEach;
  // The prefabs together, then the bullets: what a running event reads each frame (whether the prefabs are
  // ready, and the bullets it moves) lies in as few lines as it can. The bullets are declared after the
  // prefabs, so that they are destroyed first.
  Quillon::ABObject m_bulletPrefab;
  Quillon::ABObject m_explosionPrefab;
  Quillon::ABObject m_hitPrefab;

 private:
  float m_totalTime = 0;
  std::vector<std::unique_ptr<Bullet>> m_bullets;

 public:
  float m_bulletScale = 1;
  float m_speed = 20;
  float m_acceleration = 10;
  float m_height = 0;
  float m_width = 0;
  std::string m_shootMount;
  std::string m_targetMount;
  engine::Vector3 m_position{0, 0, 0};
  float m_explosionScale = 1;
  float m_explosionDuration = 0;
  float m_hitScale = 1;
  float m_hitDuration = 0;
  bool m_explosionShake = false;
  float m_shakeFrequency = 0.05f;
  engine::Vector3 m_shakeAmplitude{0, 0, 0.5f};
  int m_shakeCount = 4;

  BulletEvent();
  ~BulletEvent() override;

  // The flight time of a line of that length (0: it is never covered, or has no length).
  static float FlightTime(float speed, float acceleration, float distance);

  float Duration() const override;
  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnUpdate(float deltaTime) override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void Pause(bool isPause) override;
  void VisitFields(FieldVisitor& visitor) override;

  // One projectile, from the event's trigger to its stop.
  class Bullet {
   public:
    Bullet(BulletEvent& event, engine::Vector3 start, engine::Vector3 end, ActHurtRecord record);
    void Update(float deltaTime);
    void Stop();
    void Pause(bool isPause);

    float TotalTime() const { return m_totalTime; }
    bool Arrived() const { return m_isExploded; }
    // None once given back.
    engine::Transform* Instance() const { return m_instance.Get(); }
    engine::Transform* Explosion() const { return m_explosion.Get(); }

   private:
    void Arrive();
    enum class GiveBack { Trail, Full };
    void DestroyBullet(GiveBack mode);
    void Report();

    BulletEvent& m_event;
    engine::WeakRef<engine::Transform> m_instance;
    engine::WeakRef<engine::Transform> m_explosion;
    engine::WeakRef<engine::Transform> m_hit;
    engine::Vector3 m_start;
    engine::Vector3 m_position;
    engine::Quaternion m_rotation{1, 0, 0, 0};
    engine::Vector3 m_forward{0, 0, 0};
    engine::Vector3 m_side{0, 0, 0};
    engine::Vector3 m_lift{0, 0, 0};
    float m_speed = 0;
    float m_acceleration = 0;
    float m_sideSpeed = 0;
    float m_sideAcceleration = 0;
    float m_liftSpeed = 0;
    float m_liftAcceleration = 0;
    float m_time = 0;
    float m_totalTime = 0;
    bool m_isExploded = false;
    bool m_reported = false;
    ActHurtRecord m_record;
    std::vector<engine::WeakRef<engine::Component>> m_hiddenRenderers;
    float m_giveBackCountdown = 0;
    bool m_isPaused = false;
  };

  const std::vector<std::unique_ptr<Bullet>>& Bullets() const { return m_bullets; }
  float TotalTime() const { return m_totalTime; }

 private:
  void Fire(engine::Vector3 start, engine::Vector3 end, ActHurtRecord record);
};

}  // namespace game
