// Screen effects: scene objects that carry a glow marker glow. While a marker is enabled, the manager keeps a
// render component enabled on the main camera; each frame that component has a hidden effects camera draw a
// glow mask of the scene (through a replacement shader keyed on "RenderType") 512 pixels high, blurs it in
// four passes and adds it over the camera's image.
//
//   who                     when                          what
//   ScreenEffect            enabled / disabled            registers / unregisters with the manager
//   ScreenEffectsMgr        each frame                    a new main camera gets a new set-up; the render
//                                                         component is on exactly while an effect is
//                                                         registered
//   ScreenEffectsRender     before the main camera draws  the mask pass into the mask texture
//                           after it                      the blur passes (offsets 1, 2, 3, 5) and the
//                           composite
#pragma once

#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/media/camera.h"
#include "engine/media/render.h"

namespace Quillon {

class ScreenEffectsMgr;

// The base of every screen effect.
class ScreenEffect : public engine::Component {
 public:
  ScreenEffectsMgr* m_ScreenEffectsMgr() const { return m_manager.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeManager();

  engine::WeakRef<ScreenEffectsMgr> m_manager;
};

// The glow marker. Whether an object glows is the mask shader's and the effects camera's layer mask's
// decision; the marker only switches the effect on.
class ScreenEffectGlow final : public ScreenEffect {
 public:
  bool m_RenderGlowOnly = false;
  bool m_PreviousRenderGlowOnly = false;
  int m_PreviousLayer = 0;

 protected:
  void Awake() override;
  void Start() override { m_PreviousRenderGlowOnly = m_RenderGlowOnly; }
};

class ScreenEffectsRender;

// One per process; a scene carries it.
class ScreenEffectsMgr : public engine::Component {
 public:
  enum class EFFECT_TYPE { Glow = 0, Distortion = 1 };
  static constexpr const char* kEffectsCameraName = "ScreenEffectsObjectRenderCamera";
  static constexpr int kEffectsCullingMask = 0x00800101;  // layers 0, 8 and 23

  static ScreenEffectsMgr* Get();
  static void RegisterScreenEffect(ScreenEffect* effect);
  static void UnRegisterScreenEffect(ScreenEffect* effect);
  static int GetActiveScreenEffectsCount();

  engine::Camera* m_effectsCamera() const { return m_camera.Get(); }
  engine::Camera* m_mainCamera() const { return m_main.Get(); }
  ScreenEffectsRender* m_screenEffectsRender() const { return m_render.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Init();
  void DestroyEffectsCamera();

  engine::WeakRef<engine::Camera> m_camera;
  engine::WeakRef<engine::GameObject> m_cameraObject;
  engine::WeakRef<engine::Camera> m_main;
  engine::WeakRef<ScreenEffectsRender> m_render;
};

// On the main camera: the mask pass and the glow composite.
class ScreenEffectsRender : public engine::Component, public engine::ICameraRenderHooks {
 public:
  static constexpr int GLOW_RANDER_BUFFER_RESOLUTION = 512;
  static constexpr std::string_view BLOOM_SHADER_NAME = "Hidden/ScreenEffectsGlow";
  static constexpr std::string_view DISTORTION_SHADER_NAME = "Hidden/ScreenEffectDistortion";
  static constexpr std::string_view GLOW_MASK_SHADER = "Hidden/ScreenEffectsMask";

  std::shared_ptr<engine::RenderTexture> m_effectsTexture;
  engine::WeakRef<engine::Camera> m_effectsCamera;
  bool m_debug = false;

  const std::shared_ptr<engine::RenderTexture>& maskTexture() const { return m_maskRenderTexture; }

  void OnPreRender() override;
  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination) override;
  bool hasImageEffect() const override { return true; }

 protected:
  void Awake() override;
  void OnDisable() override;
  const std::shared_ptr<engine::Material>& GlowMaterial();
  const std::shared_ptr<engine::Material>& DistortionMaterial();

 private:
  int m_previousWidth = 0;
  int m_previousHeight = 0;
  std::shared_ptr<engine::RenderTexture> m_maskRenderTexture;
  std::shared_ptr<engine::Shader> m_maskShader;
  std::shared_ptr<engine::Shader> m_glowShader;
  std::shared_ptr<engine::Shader> m_distortionShader;
  std::shared_ptr<engine::Material> m_glowMaterial;
  std::shared_ptr<engine::Material> m_distortionMaterial;
};

}  // namespace Quillon
