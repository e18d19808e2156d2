/*
 * Turns the set of enabled effects into a blurred mask laid over the main camera's image. Effects
 * enter and leave a list in process-wide state, and the manager's Update switches the render
 * component by the number of live entries. That component works in two engine callbacks: the first
 * fills the mask, the second blurs and composites it. Init must run before anything is drawn,
 * because it attaches the component and hands it the effects camera. The objects refer to each
 * other weakly, so a reference can turn empty between frames.
 */
#include "framework/render/screen_effects.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/screen.h"
#include "engine/singleton.h"
#include "framework/core/log.h"
#include "framework/graphics/graphics_manager.h"

namespace Quillon {

namespace {

struct ScreenEffectsState {
  engine::WeakRef<ScreenEffectsMgr> instance;
  // Created on demand, dropped with the manager.
  std::optional<std::vector<engine::WeakRef<ScreenEffect>>> effects;
};

ScreenEffectsState& State() { return engine::Singleton<ScreenEffectsState>::Instance(); }

// Logs a miss and returns null. Callers cache the result, but a cached null makes their next
// request search and log again.
std::shared_ptr<engine::Shader> FindShader(std::string_view name) {
  auto shader = engine::Shader::Find(name);
  if (!shader) Log::FullScreenFX().Error("Failed to load ScreenEffectsRender Shader: {0}", name);
  return shader;
}

}  // namespace

// ---- effects

void ScreenEffect::TakeManager() {
  // Looks the manager up only while the reference is empty, which covers an effect that woke
  // before its manager.
  if (!m_manager) m_manager = State().instance.Get();
}

void ScreenEffect::Awake() { m_manager = State().instance.Get(); }

void ScreenEffect::OnEnable() {
  TakeManager();
  ScreenEffectsMgr::RegisterScreenEffect(this);
}

void ScreenEffect::OnDisable() {
  TakeManager();
  if (m_manager) ScreenEffectsMgr::UnRegisterScreenEffect(this);
}

// Does not call the base Awake, so a glow marker first gets its manager reference in OnEnable.
void ScreenEffectGlow::Awake() { m_PreviousLayer = gameObject()->layer(); }

// ---- manager

ScreenEffectsMgr* ScreenEffectsMgr::Get() { return State().instance.Get(); }

void ScreenEffectsMgr::RegisterScreenEffect(ScreenEffect* effect) {
  auto& effects = State().effects;
  // An effect may register before any manager is awake, so the list cannot be assumed to exist.
  if (!effects) effects.emplace();
  const engine::WeakRef<ScreenEffect> entry(effect);
  // One entry per effect, however often it registers, so a single unregister removes it.
  if (std::find(effects->begin(), effects->end(), entry) == effects->end()) effects->push_back(entry);
}

void ScreenEffectsMgr::UnRegisterScreenEffect(ScreenEffect* effect) {
  if (auto& effects = State().effects) std::erase(*effects, engine::WeakRef<ScreenEffect>(effect));
}

// Counts entries whose target still resolves: three entries with one destroyed effect give 2.
int ScreenEffectsMgr::GetActiveScreenEffectsCount() {
  const auto& effects = State().effects;
  if (!effects) return 0;
  return static_cast<int>(
      std::count_if(effects->begin(), effects->end(), [](const auto& e) { return e.Get(); }));
}

void ScreenEffectsMgr::Awake() {
  State().instance = this;
  // Keeps entries made before the manager woke instead of starting a fresh list.
  if (!State().effects) State().effects.emplace();
  ScreenEffectsObject::Set(gameObject());
  if (!engine::Device::Facts().supportsRenderTextures) setEnabled(false);
}

void ScreenEffectsMgr::OnEnable() {
  if (engine::Camera::main()) Init();
}

// The render component stays on the main camera, merely disabled, and Init finds it again when the
// manager is re-enabled.
void ScreenEffectsMgr::OnDisable() {
  DestroyEffectsCamera();
  if (ScreenEffectsRender* render = m_render.Get()) render->setEnabled(false);
}

void ScreenEffectsMgr::OnDestroy() {
  // A newer manager may have taken over the instance in its Awake; the older one must then leave
  // the shared list alone.
  if (State().instance.Get() == this) {
    State().instance = nullptr;
    State().effects.reset();
  }
  if (ScreenEffectsObject::Get() == gameObject()) ScreenEffectsObject::Set(nullptr);
}

void ScreenEffectsMgr::DestroyEffectsCamera() {
  if (engine::GameObject* object = m_cameraObject.Get()) engine::Object::DestroyImmediate(object);
  m_cameraObject = nullptr;
  m_camera = nullptr;
}

void ScreenEffectsMgr::Init() {
  engine::Camera* main = engine::Camera::main();
  // Stored before the null check: without a main camera the reference is empty and Update keeps
  // trying.
  m_main = main;
  if (!main) return;
  ScreenEffectsRender* render = main->GetComponent<ScreenEffectsRender>();
  if (!render) {
    render = main->gameObject()->AddComponent<ScreenEffectsRender>();
    main->setAllowHDR(false);
  } else {
    render->setEnabled(true);
  }
  m_render = render;

  DestroyEffectsCamera();
  engine::GameObject* object = engine::GameObject::Create(kEffectsCameraName);
  // The camera outlives scene loads, so DestroyEffectsCamera has to remove it explicitly.
  engine::Object::DontDestroyOnLoad(object);
  auto* camera = object->AddComponent<engine::Camera>();
  // The copy comes first because the settings below override parts of it; a main depth of -1
  // becomes -2 here.
  camera->CopyFrom(*main);
  camera->setDepth(main->depth() - 1);
  camera->setClearFlags(engine::CameraClearFlags::SolidColor);
  camera->setBackgroundColor(engine::Color(0, 0, 0, 0));
  camera->setEnabled(false);  // it renders only when asked
  camera->setCullingMask(kEffectsCullingMask);
  m_cameraObject = object;
  m_camera = camera;
  render->m_effectsCamera = camera;
}

void ScreenEffectsMgr::Update() {
  // The weak reference empties when the main camera is destroyed, and that triggers a new Init.
  if (!m_main) {
    if (!engine::Camera::main()) return;
    Init();
  }
  ScreenEffectsRender* render = m_render.Get();
  if (!render) return;
  const bool wanted = GetActiveScreenEffectsCount() > 0;
  // Set only on a change, as disabling makes the component drop its materials and mask.
  if (render->enabled() != wanted) render->setEnabled(wanted);
  if (engine::GameObject* object = m_cameraObject.Get()) {
    const engine::Transform* main = m_main->transform();
    // The effects camera has no parent to follow, so its pose is copied each frame.
    object->transform()->SetPositionAndRotation(main->position(), main->rotation());
  }
}

// ---- render component

void ScreenEffectsRender::Awake() {
  if (!ScreenEffectsMgr::Get()) setEnabled(false);
  if (!m_maskShader) m_maskShader = FindShader(GLOW_MASK_SHADER);
}

// Shaders are kept, so the materials can be rebuilt on demand after re-enabling.
void ScreenEffectsRender::OnDisable() {
  m_glowMaterial.reset();
  m_distortionMaterial.reset();
  m_maskRenderTexture.reset();
}

const std::shared_ptr<engine::Material>& ScreenEffectsRender::GlowMaterial() {
  if (!m_glowShader) m_glowShader = FindShader(BLOOM_SHADER_NAME);
  if (!m_glowMaterial && m_glowShader) m_glowMaterial = std::make_shared<engine::Material>(m_glowShader);
  return m_glowMaterial;
}

const std::shared_ptr<engine::Material>& ScreenEffectsRender::DistortionMaterial() {
  if (!m_distortionShader) m_distortionShader = FindShader(DISTORTION_SHADER_NAME);
  if (!m_distortionMaterial && m_distortionShader)
    m_distortionMaterial = std::make_shared<engine::Material>(m_distortionShader);
  return m_distortionMaterial;
}

void ScreenEffectsRender::OnPreRender() {
  engine::Camera* camera = m_effectsCamera.Get();
  if (!camera) {
    setEnabled(false);
    return;
  }
  // A screen of no height has no aspect ratio: no mask this frame, and the image passes unchanged.
  const int screenHeight = engine::Screen::height();
  // Dividing as floats keeps the ratio: 1920 / 1080 * 512 gives 910, where integer division would
  // give 512.
  const int width = screenHeight > 0
                        ? static_cast<int>(static_cast<float>(engine::Screen::width()) /
                                           static_cast<float>(screenHeight) * GLOW_RANDER_BUFFER_RESOLUTION)
                        : 0;
  // Also catches a very narrow screen: 1 by 1080 yields 0.47, cut to 0. Without a mask
  // OnRenderImage copies the image as it is.
  if (width <= 0) {
    m_maskRenderTexture.reset();
    return;
  }
  const int height = GLOW_RANDER_BUFFER_RESOLUTION;
  // Screens of equal ratio share a size, so going from 1920x1080 to 1280x720 keeps the texture at
  // 910.
  if (width != m_previousWidth || height != m_previousHeight) m_maskRenderTexture.reset();
  if (!m_maskRenderTexture) {
    m_maskRenderTexture = std::make_shared<engine::RenderTexture>(width, height, 32);
    m_maskRenderTexture->setFilterMode(engine::FilterMode::Bilinear);
    m_previousWidth = width;
    m_previousHeight = height;
  }
  if (camera->targetTexture() != m_maskRenderTexture) camera->setTargetTexture(m_maskRenderTexture);
  m_maskRenderTexture->DiscardContents();
  camera->RenderWithShader(m_maskShader, "RenderType");
}

void ScreenEffectsRender::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                        const std::shared_ptr<engine::RenderTexture>& destination) {
  const std::shared_ptr<engine::Material>& glow = GlowMaterial();
  // The image must still reach the destination when there is nothing to add. Returning here also
  // precedes the temporaries, so none is left unreleased.
  if (!m_maskRenderTexture || !glow) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  const int w = m_maskRenderTexture->width();
  const int h = m_maskRenderTexture->height();
  const auto format = source ? source->format() : engine::RenderTextureFormat::Default;
  auto a = engine::RenderTexture::GetTemporary(w, h, 0, format);
  auto b = engine::RenderTexture::GetTemporary(w, h, 0, format);
  a->setFilterMode(engine::FilterMode::Bilinear);
  b->setFilterMode(engine::FilterMode::Bilinear);
  // Two textures alternate as source and target, mask to a, a to b, b to a, a to b, so no pass
  // reads what it writes and the result ends in b.
  glow->SetFloat("_BlurOffset", 1.0f);
  engine::Graphics::Blit(m_maskRenderTexture, a, glow.get(), 0);
  glow->SetFloat("_BlurOffset", 2.0f);
  engine::Graphics::Blit(a, b, glow.get(), 0);
  glow->SetFloat("_BlurOffset", 3.0f);
  // The first pass's result has already been read into b, so it can be dropped before a is written
  // again.
  a->DiscardContents();
  engine::Graphics::Blit(b, a, glow.get(), 0);
  glow->SetFloat("_BlurOffset", 5.0f);
  b->DiscardContents();
  engine::Graphics::Blit(a, b, glow.get(), 0);
  glow->SetTexture("_BlurTex", b);
  engine::Graphics::Blit(source, destination, glow.get(), m_debug ? 2 : 1);
  // Released after the composite, which still reads b.
  engine::RenderTexture::ReleaseTemporary(a);
  engine::RenderTexture::ReleaseTemporary(b);
}

}  // namespace Quillon
