/*
 * Runs a loot piece through flight, landing and pickup, with flags that Update reads to choose the
 * step. Init sets up the flight without waiting for the model, so each step also works while there
 * is none. Models and glows come through callbacks that reach the piece only by way of its slot,
 * and one the piece can't take is destroyed. The flight and the pickup share m_time, which is why
 * each sets it to 0 at its start.
 */
#include "game/activities/treasure_hunt/treasure_hunt_drop.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/activities/treasure_hunt/treasure_box_timeline.h"
#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/param_config.h"
#include "game/scene/scene_utils.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

std::string BundleOf(const std::string& asset, BundleType type) {
  return AssetLoaderEx::GetBundleName(asset, type);
}

}  // namespace

TreasureHuntDrop::Assets& TreasureHuntDrop::Loader() {
  // One loader serves all pieces, and since it is returned by reference, replacing its functions
  // affects each later load and destroy.
  static Assets assets{[](const std::string& bundle, const std::string& asset, Assets::Arrived arrived) {
                         PrefabLoader::LoadAsync(bundle, asset, std::move(arrived),
                                                 PrefabLoader::PrefabCategory::TreasureHunt);
                       },
                       [](engine::GameObject* instance) { PrefabLoader::Destroy(instance); }};
  return assets;
}

TreasureHuntDrop::TreasureHuntDrop(engine::Random& random)
    : m_random(random), m_slot(std::make_shared<Slot>()) {
  m_slot->drop = this;
}

TreasureHuntDrop::~TreasureHuntDrop() {
  DeInit();
  // Emptied so that a callback still able to lock the slot finds no piece instead of a dead
  // pointer.
  m_slot->drop = nullptr;
}

void TreasureHuntDrop::Init(engine::Vector3 position, bool isWeapon, int sn) {
  m_birthPos = position;
  // Set before the load, because the callback accepts a model only for a live piece, even if the
  // loader calls it at once.
  m_init = true;
  std::string asset;
  std::string bundle;
  int quality = 0;
  if (isWeapon) {
    if (const auto weapon = ConfWeaponBase::Get(sn)) {
      const std::string first = weapon->model1().empty() ? std::string() : weapon->model1().front();
      // "Blade;Hand" gives "Blade". Without a ";" find returns npos and substr keeps the whole
      // name, so "Axe" stays "Axe". An empty name means no model is loaded, yet the flight is
      // still set up.
      asset = first.substr(0, first.find(';'));
      bundle = BundleOf(asset, BundleType::Character);
      quality = weapon->quality() + 2;
    }
  } else if (const auto item = ConfItem::Get(sn)) {
    asset = item->modelAsset();
    bundle = BundleOf(asset, BundleType::SceneItem);
    quality = item->quality();
  }
  if (!asset.empty() && Loader().load) {
    // A weak pointer, so a pending load doesn't keep the slot alive after the piece is gone.
    std::weak_ptr<Slot> slot = m_slot;
    Loader().load(bundle, asset, [slot](engine::GameObject* model) {
      const auto held = slot.lock();
      if (held && held->drop && held->drop->m_init) {
        held->drop->OnModel(model);
      } else if (model && Loader().destroy) {
        Loader().destroy(model);
      }
    });
  }
  InitParaCurveParams();
  InitQualityEffectName(quality);
}

void TreasureHuntDrop::OnModel(engine::GameObject* model) {
  if (!model) return;
  m_model = model;
  m_model->transform()->setPosition(m_birthPos);
  m_model->transform()->setLocalScale({1, 1, 1});
  m_model->transform()->setEulerAngles({0, 0, 0});
}

void TreasureHuntDrop::InitParaCurveParams() {
  const engine::Vector3 point = SceneUtils::GetRandomPosition(m_birthPos, kThrowRadius, kThrowInsideRadius);
  engine::Vector3 direction = point - m_birthPos;
  // Flattened so that the distance is measured along the ground; height comes from the vertical
  // speed alone.
  direction.y = 0;
  const float distance = glm::length(direction);
  // A distance of 0 would divide by zero. The direction is then zero as well, and with a flight
  // time of 0 the piece lands on its first update.
  m_direction = distance > 0 ? direction / distance : engine::Vector3{};
  const DropFlight flight = DropFlight::For(distance);
  m_paraCurveTime = flight.time;
  m_speedVer = flight.speedVer;
  m_selfRotationSpeedX = static_cast<float>(m_random.Range(0, 1800));
  m_isInAir = true;
  m_time = 0;
}

void TreasureHuntDrop::InitQualityEffectName(int quality) {
  const char* key = DropGlowKey(quality);
  // Cleared first so that no name from an earlier Init remains. If the quality has no key or the
  // key no value, the name stays empty and no glow is loaded.
  m_qualityEffectName.clear();
  if (key && *key) {
    if (const auto name = ParamConfig::GetValue<std::string>(key)) m_qualityEffectName = *name;
  }
}

void TreasureHuntDrop::Update(float deltaTime) {
  if (!m_init) return;
  if (m_isInAir) UpdateParaCurve(deltaTime);
  if (m_isPicking) UpdatePickup(deltaTime);
}

void TreasureHuntDrop::UpdateParaCurve(float deltaTime) {
  m_time += deltaTime;
  // Capped so that a long frame can't carry the piece past its landing point, while m_time itself
  // runs on for the landing test below.
  const float t = std::min(m_time, m_paraCurveTime);
  if (m_model) {
    engine::Vector3 at = m_birthPos + m_direction * (kSpeedHor * t);
    // For a distance of 2 the flight takes 0.4 s and starts upward at 16. At 0.2 s the piece is
    // 3.2 - 1.6 = 1.6 above its birth height, and at 0.4 s it is back at 6.4 - 6.4 = 0.
    at.y = m_birthPos.y + t * m_speedVer - 0.5f * kAccelVer * t * t;
    m_model->transform()->setPosition(at);
    m_model->transform()->setLocalEulerAngles({t * m_selfRotationSpeedX, 0, 0});
  }
  if (m_time < m_paraCurveTime) return;
  m_isInAir = false;
  m_time = 0;
  if (m_model) {
    // The model is settled before the glow is requested, because the glow takes its position from
    // the model.
    m_model->transform()->setPosition(SceneUtils::CorrectPosition(m_model->transform()->position()));
    m_model->transform()->setEulerAngles({0, 0, 0});
  }
  CreateQualityEffect();
}

void TreasureHuntDrop::CreateQualityEffect() {
  if (m_qualityEffectName.empty() || !Loader().load) return;
  std::weak_ptr<Slot> slot = m_slot;
  Loader().load(BundleOf(m_qualityEffectName, BundleType::Effect), m_qualityEffectName,
                [slot](engine::GameObject* glow) {
                  const auto held = slot.lock();
                  TreasureHuntDrop* drop = held ? held->drop : nullptr;
                  if (!drop || !drop->m_init || drop->m_isPicking) {
                    if (glow && Loader().destroy) Loader().destroy(glow);
                    return;
                  }
                  if (!glow) return;
                  drop->m_qualityEffect = glow;
                  glow->transform()->setPosition(drop->m_model ? drop->m_model->transform()->position()
                                                               : drop->m_birthPos);
                });
}

void TreasureHuntDrop::DestroyQualityEffect() {
  if (m_qualityEffect && Loader().destroy) Loader().destroy(m_qualityEffect);
  // Cleared so that a second call, as from PickUp and then DeInit, destroys nothing twice.
  m_qualityEffect = nullptr;
}

void TreasureHuntDrop::PickUp(engine::Vector3 end, float duration) {
  if (!m_init) return;
  m_isPicking = true;
  m_time = 0;
  // Before its model is in, a piece flies from where it was born.
  m_pickupStartPos = m_model ? m_model->transform()->position() : m_birthPos;
  m_pickupEndPos = end;
  m_pickupTotalTime = duration;
  DestroyQualityEffect();
}

void TreasureHuntDrop::UpdatePickup(float deltaTime) {
  m_time += deltaTime;
  // A duration of 0 or less counts as finished at once and avoids the division. With 0.3 s in
  // total, 0.15 s gives 0.5, halfway to the end point.
  const float fraction = m_pickupTotalTime > 0 ? std::min(m_time / m_pickupTotalTime, 1.0f) : 1.0f;
  if (m_model) m_model->transform()->setPosition(glm::mix(m_pickupStartPos, m_pickupEndPos, fraction));
  if (fraction < 1) return;
  m_isPicking = false;
  // Only hidden here: the piece stays live and keeps its model until DeInit.
  if (m_model) m_model->SetActive(false);
}

void TreasureHuntDrop::DeInit() {
  if (m_model) {
    m_model->transform()->setEulerAngles({0, 0, 0});
    if (Loader().destroy) Loader().destroy(m_model);
    m_model = nullptr;
  }
  DestroyQualityEffect();
  // From here on, late models and glows are refused by their callbacks. The pointers are already
  // null, so the destructor can call DeInit again after an explicit call.
  m_init = false;
  m_isInAir = false;
  m_isPicking = false;
}

}  // namespace game
