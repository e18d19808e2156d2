/*
 * Each component acts by itself from one engine callback. Two run every frame and keep what they
 * last saw or wrote; the others write engine state once per callback and store nothing.
 */
#include "game/scene/scene_components.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/quality_settings.h"
#include "engine/media/renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace game {

void HideBackObject::Awake() {
  if (engine::Camera* camera = engine::Camera::main())
    m_cameraTrans = engine::WeakRef<engine::Transform>(camera->transform());
}

void HideBackObject::Update() {
  engine::Transform* camera = m_cameraTrans.Get();
  if (!camera) return;
  const engine::Transform* own = transform();
  // With the board at the origin facing +z, a camera at z 10 gives 10 and shows the children, z
  // -10 gives -10 and hides them; exactly 0 counts as in front.
  const bool hide = glm::dot(camera->position() - own->position(), own->forward()) < 0;
  if (hide == m_hide) return;
  m_hide = hide;
  for (engine::Transform* child : own->children()) child->gameObject()->SetActive(!hide);
}

void ShadowDistanceController::OnEnable() { engine::QualitySettings::setShadowDistance(m_shodowDistance); }

void UVAnimation::Update() {
  if (!m_material) {
    auto* renderer = GetComponent<engine::Renderer>();
    m_material = renderer ? renderer->material() : nullptr;
    if (!m_material) return;
    // Read once, so scrolling continues from the material's own offset; later outside changes to
    // that offset are overwritten.
    m_textureOffset = m_material->mainTextureOffset();
  }
  m_textureOffset += speed * engine::Time::deltaTime();
  m_material->setMainTextureOffset(m_textureOffset);
}

void RenderSortLayer::Start() {
  engine::Transform* parent = transform()->parent();
  // The search starts at the parent, so a canvas on this very object is not considered.
  engine::ui::Canvas* canvas =
      parent ? parent->gameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  if (!canvas) return;
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->sortingLayerName = canvas->sortingLayerName();
    renderer->sortingOrder = canvas->sortingOrder() + 1;
  }
}

void Water::OnWillRenderObject(engine::Camera& camera) {
  // The only bit besides none is depth, so adding it is setting it.
  camera.setDepthTextureMode(engine::DepthTextureMode::Depth);
}

}  // namespace game
