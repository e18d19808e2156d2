/*
 * Runs a camera and projector rig whose shadow map is shared by the whole process. InitShadowmap
 * joins the rig to that map, SetTargetTransform fixes the offset to the target, and Update
 * restores this offset as the target moves. A user count decides when OnDestroy frees the map.
 */
#include "game/scene/shadow_setting.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/singleton.h"
#include "engine/transform.h"

namespace game {

namespace {

struct SharedShadowMap {
  std::shared_ptr<engine::RenderTexture> map;
  int users = 0;  // rigs rendering into it
};

SharedShadowMap& Shared() { return engine::Singleton<SharedShadowMap>::Instance(); }

}  // namespace

// Returns the shared slot itself, so a held reference turns null when the last user releases the
// map; copy the pointer to keep it.
const std::shared_ptr<engine::RenderTexture>& ShadowSetting::shadowMap() { return Shared().map; }

void ShadowSetting::Start() { engine::Shader::SetGlobalColor(kShadowColor, shadowColor); }

// Inactive children are searched too, because InitShadowmap is what activates the camera's object.
engine::Camera* ShadowSetting::ShadowCamera() const {
  return gameObject()->GetComponentInChildren<engine::Camera>(true);
}

engine::Projector* ShadowSetting::ShadowProjector() const {
  return gameObject()->GetComponentInChildren<engine::Projector>(true);
}

void ShadowSetting::InitShadowmap() {
  engine::Camera* camera = ShadowCamera();
  if (!camera) return;
  camera->setDepth(-2);
  camera->SetReplacementShader(shadowShader, kReplacementTag);
  camera->gameObject()->SetActive(true);
  SharedShadowMap& shared = Shared();
  if (!shared.map) {
    shared.map = std::make_shared<engine::RenderTexture>(kShadowMapSize, kShadowMapSize, 0,
                                                         engine::RenderTextureFormat::ARGB32);
    m_resetmap = true;
  }
  // Counts the rig once however often this runs, to match the single decrement in OnDestroy.
  if (!m_usesMap) {
    m_usesMap = true;
    ++shared.users;
  }
  if (engine::Projector* projector = ShadowProjector(); projector && projector->material)
    projector->material->SetTexture(kShadowTex, shared.map);
  camera->setTargetTexture(shared.map);
}

void ShadowSetting::SetTargetTransform(engine::Transform* target) {
  m_target = engine::WeakRef<engine::Transform>(target);
  if (!target) return;
  engine::Transform* rig = transform();
  // With forward (0, 0, 1) and the target at the origin, the rig stands at (0, 0, -14); unscaled,
  // the remembered point is (0, 0, 14).
  rig->setPosition(target->position() - rig->forward() * kTargetDistance);
  m_localTargetPosition = rig->InverseTransformPoint(target->position());
}

void ShadowSetting::Update() {
  engine::Transform* target = m_target.Get();
  if (!target) return;
  engine::Transform* rig = transform();
  // Moves the rig by the gap between the target and the remembered point. A target gone 3 along x
  // takes the rig 3 along x, and a turned rig swings round its target.
  rig->setPosition(rig->position() + target->position() - rig->TransformPoint(m_localTargetPosition));
}

bool ShadowSetting::EnableShadow() const {
  engine::Camera* camera = ShadowCamera();
  return camera && camera->enabled();
}

// Either part may be missing. EnableShadow answers from the camera alone.
void ShadowSetting::SetEnableShadow(bool enable) {
  if (engine::Camera* camera = ShadowCamera()) camera->setEnabled(enable);
  if (engine::Projector* projector = ShadowProjector()) projector->setEnabled(enable);
}

void ShadowSetting::OnDestroy() {
  if (!m_usesMap) return;
  // Released with the last rig that renders into it: a surviving rig keeps drawing into a live map.
  SharedShadowMap& shared = Shared();
  m_usesMap = false;
  // With two users the first to go leaves 1 and the map stays; the second leaves 0 and releases
  // it.
  if (--shared.users > 0 || !shared.map) return;
  shared.map->Release();
  shared.map.reset();
  shadowShader.reset();
}

}  // namespace game
