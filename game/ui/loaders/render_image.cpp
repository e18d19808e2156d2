/*
 * Renders a model with a private camera into a texture, shows that on a raw image, and runs timed
 * effects with it. Awake makes the camera and hangs the model under it; ShowImage makes the
 * texture and switches camera and raw image on, and OnDisable undoes that part but keeps the
 * camera. Size changes are found by polling in LateUpdate. The counter behind NextSlot is shared
 * by the previews and decides where the next camera stands.
 */
#include "game/ui/loaders/render_image.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/quality_settings.h"
#include "engine/singleton.h"
#include "engine/ui/ui_template.h"
#include "game/shell/core/game_const.h"
#include "game/shell/outside/game_setting_manager.h"

namespace game {

namespace {

struct PreviewSlots {
  int s_prefabIndex = 0;
};

int& NextSlot() { return engine::Singleton<PreviewSlots>::Instance().s_prefabIndex; }

void SetLayerInChildrens(engine::GameObject& object, int layer) {
  object.setLayer(layer);
  for (engine::Transform* child : object.transform()->children())
    SetLayerInChildrens(*child->gameObject(), layer);
}

// Negative when the layer is not defined; the model then keeps its layers and the camera gets an
// empty mask.
int PreviewLayer() { return engine::LayerMask::NameToLayer(GameLayerMask::UIPrefab); }

}  // namespace

int RenderImage::s_prefabIndex() { return NextSlot(); }
// The added kSlotCount handles negative input: -1 leaves remainder -1, which becomes 9999; 10001
// becomes 1.
void RenderImage::setPrefabIndex(int index) { NextSlot() = ((index % kSlotCount) + kSlotCount) % kSlotCount; }

engine::Vector3 RenderImage::CanvasScale() {
  if (!m_canvas) m_canvas = engine::ui::CanvasOf(gameObject());
  engine::ui::Canvas* canvas = m_canvas.Get();
  return canvas ? canvas->transform()->localScale() : engine::Vector3(1, 1, 1);
}

engine::Vector2 RenderImage::RectSize() const {
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(gameObject());
  return rect ? rect->size() : engine::Vector2(0, 0);
}

void RenderImage::UpdateProjection(engine::Vector2 size) {
  engine::Camera* view = m_camera.Get();
  if (!view) return;
  // The orthographic size is half the visible height: a rect 400 high under a canvas scale of 0.5
  // gives 100.
  view->setOrthographicSize(size.y * CanvasScale().y * 0.5f);
  // A rect without height keeps the aspect it had rather than dividing by zero.
  if (size.y > 0) view->setAspect(size.x / size.y);
}

void RenderImage::Awake() {
  m_rawImage = GetComponent<engine::ui::RawImage>();
  if (!m_rawImage) m_rawImage = gameObject()->AddComponent<engine::ui::RawImage>();
  m_rawImage->setEnabled(false);
  // A clone brings the original's camera along; it gets a slot of its own.
  engine::GameObject* inherited = m_camera ? m_camera->gameObject() : nullptr;
  // CreateCamera overwrites m_camera, so the inherited camera is noted before it. That camera is
  // destroyed only after InitPrefab has moved the cloned model from under it, or the model would
  // go too.
  CreateCamera();
  InitPrefab(m_prefab.Get());
  if (inherited) engine::Object::Destroy(inherited);
  const engine::Vector2 size = RectSize();
  // Stored so that the first LateUpdate does not take the initial size for a resize.
  m_oldWidth = size.x;
  m_oldHeight = size.y;
}

void RenderImage::CreateCamera() {
  engine::GameObject* holder = engine::GameObject::Create("camera", transform());
  holder->transform()->setPosition({static_cast<float>(NextSlot()) * kSlotSpacing, kSlotDepth, 0});
  engine::Camera* view = holder->AddComponent<engine::Camera>();
  m_camera = view;
  view->setOrthographic(true);
  // Stays in force for a rect without height, for which UpdateProjection sets no aspect.
  view->setAspect(1);
  UpdateProjection(RectSize());
  view->setFarClipPlane(100);
  view->setClearFlags(engine::CameraClearFlags::SolidColor);
  view->setBackgroundColor(engine::Color(0, 0, 0, 0));
  const int layer = PreviewLayer();
  view->setCullingMask(layer >= 0 ? 1 << layer : 0);
  view->setCullingRoot(holder->transform());
  view->setAllowHDR(false);
  view->setAllowMSAA(true);
  view->setEnabled(false);
  NextSlot() = (NextSlot() + 1) % kSlotCount;
}

// Without a camera this only remembers the model and sets its layer; Awake calls it again to place
// it.
void RenderImage::InitPrefab(engine::GameObject* model) {
  if (!model) return;
  m_prefab = model;
  if (const int layer = PreviewLayer(); layer >= 0) SetLayerInChildrens(*model, layer);
  engine::Camera* view = m_camera.Get();
  if (!view) return;
  model->transform()->SetParent(view->transform(), false);
  engine::Vector3 position = model->transform()->localPosition();
  if (engine::ui::RectTransform* place = m_posTrans.Get()) {
    position.x = place->anchoredPosition().x;
    position.y = place->anchoredPosition().y;
  }
  const float depthScale = CanvasScale().z;
  // The division cancels the canvas scale: at 0.5 the local depth is 100, which the canvas shrinks
  // to 50, half way to the far plane.
  position.z = depthScale != 0 ? 50 / depthScale : 50;
  model->transform()->setLocalPosition(position);
  model->transform()->setLocalScale(engine::Vector3(m_scale * 100));
}

void RenderImage::ShowImage() {
  if (!m_prefab) return;
  // Made first, so that the camera has its target before it is enabled.
  CreateTexture();
  if (engine::Camera* view = m_camera.Get()) view->setEnabled(true);
  if (engine::ui::RawImage* raw = m_rawImage.Get()) raw->setEnabled(true);
}

void RenderImage::CreateTexture() {
  if (m_renderTexture) return;
  // A scale of 0 (settings not read yet) renders at canvas size; a texture has at least one pixel a side.
  float scale = GameSettingManager::Instance().ScreenScale();
  // Written as a negation so that NaN is caught along with zero and negative scales.
  if (!(scale > 0)) scale = 1;
  const engine::Vector2 size = RectSize();
  const int width = std::max(1, static_cast<int>(size.x / scale));
  const int height = std::max(1, static_cast<int>(size.y / scale));
  m_renderTexture = std::make_shared<engine::RenderTexture>(width, height, m_renderDepth ? 16 : 0);
  m_renderTexture->setAntiAliasing(std::max(engine::QualitySettings::antiAliasing(), 1));
  if (engine::Camera* view = m_camera.Get()) view->setTargetTexture(m_renderTexture);
  if (engine::ui::RawImage* raw = m_rawImage.Get()) raw->setTextureAsset(m_renderTexture);
}

void RenderImage::DestroyTexture() {
  if (!m_renderTexture) return;
  // Released explicitly, because the camera and the raw image may still share the object and
  // dropping this reference alone would not free it.
  m_renderTexture->Release();
  m_renderTexture.reset();
  if (engine::Camera* view = m_camera.Get()) view->setTargetTexture(nullptr);
  if (engine::ui::RawImage* raw = m_rawImage.Get()) raw->setTextureAsset(nullptr);
}

void RenderImage::OnDisable() {
  DestroyTexture();
  if (engine::Camera* view = m_camera.Get()) view->setEnabled(false);
  if (engine::ui::RawImage* raw = m_rawImage.Get()) raw->setEnabled(false);
}

void RenderImage::LateUpdate() { OnRectTransformDimensionsChange(); }

void RenderImage::OnRectTransformDimensionsChange() {
  const engine::Vector2 size = RectSize();
  if (size.x == m_oldWidth && size.y == m_oldHeight) return;
  UpdateProjection(size);
  if (m_renderTexture) {
    // CreateTexture returns early while a texture exists, so the old one has to go first.
    DestroyTexture();
    CreateTexture();
  }
  m_oldWidth = size.x;
  m_oldHeight = size.y;
}

void RenderImage::ChangePrefab(engine::GameObject* model) {
  // A null model is ignored here, so ShowImage then shows the model already held, if there is one.
  InitPrefab(model);
  ShowImage();
}

void RenderImage::RemapReferences(const engine::CloneMap& map) {
  m_prefab = map(m_prefab.Get());
  m_posTrans = map(m_posTrans.Get());
  m_rawImage = map(m_rawImage.Get());
  m_camera = map(m_camera.Get());
  // The clone looks up its own canvas, and drops the texture without Release because the original
  // still uses it.
  m_canvas = nullptr;
  m_renderTexture.reset();
}

void UIEffect::Awake() {
  m_renderImage = GetComponent<RenderImage>();
  ShowEffect(false);
}

void UIEffect::ShowEffect(bool show) {
  if (engine::GameObject* effect = m_effectGo.Get()) effect->SetActive(show);
  if (RenderImage* preview = m_renderImage.Get()) preview->setEnabled(show);
}

bool UIEffect::playing() const {
  const engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
  return m_waitForPlay && routines && routines->IsRunning(m_waitForPlay);
}

void UIEffect::Play() {
  if (!gameObject()->activeInHierarchy()) return;
  // Stopping the earlier routine keeps its closing ShowEffect(false) from cutting the new show
  // short.
  if (m_waitForPlay) StopRoutine(m_waitForPlay);
  m_waitForPlay = StartRoutine(PlayEffect());
}

engine::Routine UIEffect::PlayEffect() {
  ShowEffect(true);
  co_await engine::WaitSeconds(m_effectTime);
  ShowEffect(false);
  m_waitForPlay = {};
}

void UIEffect::OnDisable() {
  if (!m_waitForPlay) return;
  StopRoutine(m_waitForPlay);
  ShowEffect(false);
  m_waitForPlay = {};
}

void UIEffect::RemapReferences(const engine::CloneMap& map) {
  m_effectGo = map(m_effectGo.Get());
  m_renderImage = map(m_renderImage.Get());
  // The copied handle belongs to the original's routine; keeping it would let the clone stop that
  // show.
  m_waitForPlay = {};
}

void RegisterRenderImageKinds() {
  using engine::GameObject;
  using engine::ui::TemplateNode;
  engine::ui::UiTemplate::RegisterKind("renderimage", [](GameObject& object, const TemplateNode& node) {
    if (!object.GetComponent<engine::ui::RawImage>()) object.AddComponent<engine::ui::RawImage>();
    RenderImage* preview = object.AddComponent<RenderImage>();
    preview->m_scale = node.GetFloat("scale", 1);
    preview->m_renderDepth = node.Has("depth");
    // Added after the RenderImage, which UIEffect's Awake looks for on the same object.
    if (node.Has("uieffect")) object.AddComponent<UIEffect>()->m_effectTime = node.GetFloat("time", 1);
  });
}

}  // namespace game
