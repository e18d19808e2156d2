// One piece of a box's loot: thrown out of the box onto a ground point 1 to 3 units away while its model
// loads, glowing by quality once landed, then flown into the box's owner.
//
//   Init(pos, weapon, sn)  live; the model loaded (a weapon: model1's first part up to ";" from the
//                          character bundles, glow quality + 2; an item: modelAsset from the scene-item
//                          bundles, its own quality); the flight set up at once: T = d / 5, thrown up at
//                          40 T, a spin of [0, 1800) degrees a second
//   Update(dt)             in the air: along the flight (the model moved when present); at T on the
//                          ground, the glow loaded. Picking: the blend from start to end, hidden at the end
//   PickUp(end, duration)  live only: from the model's place (the birth point before it has loaded); the
//                          glow dropped
//   DeInit                 model and glow destroyed; a model or glow arriving later (a glow also once the
//                          pickup began) is destroyed at once
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/random.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
}

namespace game {

class TreasureHuntDrop {
 public:
  static constexpr float kSpeedHor = 5.0f;
  static constexpr float kAccelVer = 80.0f;
  static constexpr float kThrowRadius = 3.0f;
  static constexpr float kThrowInsideRadius = 1.0f;

  // How models and glows arrive and go: the prefab loader (category TreasureHunt) unless a test sets it.
  struct Assets {
    using Arrived = std::function<void(engine::GameObject* instance)>;
    std::function<void(const std::string& bundle, const std::string& asset, Arrived arrived)> load;
    std::function<void(engine::GameObject* instance)> destroy;
  };
  static Assets& Loader();

  explicit TreasureHuntDrop(engine::Random& random);
  ~TreasureHuntDrop();
  TreasureHuntDrop(const TreasureHuntDrop&) = delete;
  TreasureHuntDrop& operator=(const TreasureHuntDrop&) = delete;

  void Init(engine::Vector3 position, bool isWeapon, int sn);
  void Update(float deltaTime);
  void PickUp(engine::Vector3 end, float duration);
  void DeInit();

  bool IsLive() const { return m_init; }
  bool IsInAir() const { return m_isInAir; }
  bool IsPicking() const { return m_isPicking; }
  float ParaCurveTime() const { return m_paraCurveTime; }
  engine::Vector3 PickupStartPos() const { return m_pickupStartPos; }
  const std::string& QualityEffectName() const { return m_qualityEffectName; }
  engine::GameObject* Model() const { return m_model; }
  engine::GameObject* QualityEffect() const { return m_qualityEffect; }

 private:
  // What a late asset finds: the piece, or nothing once the piece is gone.
  struct Slot {
    TreasureHuntDrop* drop = nullptr;
  };

  void InitParaCurveParams();
  void InitQualityEffectName(int quality);
  void UpdateParaCurve(float deltaTime);
  void UpdatePickup(float deltaTime);
  void CreateQualityEffect();
  void DestroyQualityEffect();
  void OnModel(engine::GameObject* model);

  engine::Random& m_random;
  std::shared_ptr<Slot> m_slot;
  engine::Vector3 m_birthPos{};
  engine::Vector3 m_direction{};
  engine::GameObject* m_model = nullptr;
  float m_speedVer = 0;
  float m_paraCurveTime = 0;
  float m_selfRotationSpeedX = 0;
  std::string m_qualityEffectName;
  engine::GameObject* m_qualityEffect = nullptr;
  engine::Vector3 m_pickupStartPos{};
  engine::Vector3 m_pickupEndPos{};
  float m_pickupTotalTime = 0;
  bool m_init = false;
  bool m_isInAir = false;
  bool m_isPicking = false;
  float m_time = 0;
};

}  // namespace game
