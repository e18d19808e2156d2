// Cameras as recorded state: settings, target texture and the renders each camera made; the main camera, the
// first enabled one (in the order they were enabled) on an active object tagged "MainCamera", looked up among
// the enabled cameras only; projection between world and screen points.
// Each frame the presentation pass renders the enabled cameras by depth, calling the render hooks of their
// objects' components and the listeners of the objects each one draws.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/render.h"
#include "engine/value_types.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Components on a camera's object hear the camera render.
class ICameraRenderHooks {
 public:
  // Before the camera draws the scene.
  virtual void OnPreRender() {}
  // After it, when the component is enabled: turns the camera's image into the destination (none: the
  // screen).
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination) {
    (void)source;
    (void)destination;
  }
  // It has an image effect: OnRenderImage is called.
  virtual bool hasImageEffect() const { return false; }

 protected:
  ~ICameraRenderHooks() = default;
};

class Camera;

// A component that hears each camera about to draw its object: before the camera's scene pass, when the
// object has an enabled renderer and the camera sees it.
class RenderObjectListener : public Component {
 public:
  virtual void OnWillRenderObject(Camera& camera) = 0;

 protected:
  void Awake() override;
};

// Bits of what a camera renders besides colour.
enum class DepthTextureMode { None = 0, Depth = 1 };

// A ray from a screen point into the world: its start on the near plane and its unit direction.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
};

class Camera : public Cloneable<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // One render: its target (none: the screen) and the replacement shader and tag, when one was used.
  struct Rendered {
    std::shared_ptr<RenderTexture> target;
    std::string replacementShader;
    std::string replacementTag;
  };

  // None when no such camera exists. Cheap: asked by every world-space label each frame.
  static Camera* main();

  float depth() const { return m_depth; }
  void setDepth(float depth) { m_depth = depth; }
  CameraClearFlags clearFlags() const { return m_clearFlags; }
  void setClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
  Color backgroundColor() const { return m_backgroundColor; }
  void setBackgroundColor(Color color) { m_backgroundColor = color; }
  // A bit per layer.
  int cullingMask() const { return m_cullingMask; }
  void setCullingMask(int mask) { m_cullingMask = mask; }
  bool allowHDR() const { return m_allowHDR; }
  void setAllowHDR(bool allow) { m_allowHDR = allow; }
  float fieldOfView() const { return m_fieldOfView; }
  void setFieldOfView(float degrees) { m_fieldOfView = degrees; }
  // Half the visible height of an orthographic view, in world units.
  float orthographicSize() const { return m_orthographicSize; }
  void setOrthographicSize(float size) { m_orthographicSize = size; }
  // Width over height of what the camera draws: the value set, else its target texture's or the screen's;
  // 0 when that height is 0.
  float aspect() const;
  void setAspect(float aspect) { m_aspect = aspect; }
  void ResetAspect() { m_aspect.reset(); }
  // Orthographic (by orthographicSize) or perspective (by fieldOfView).
  bool orthographic() const { return m_orthographic; }
  void setOrthographic(bool orthographic) { m_orthographic = orthographic; }
  float nearClipPlane() const { return m_nearClipPlane; }
  void setNearClipPlane(float distance) { m_nearClipPlane = distance; }
  float farClipPlane() const { return m_farClipPlane; }
  void setFarClipPlane(float distance) { m_farClipPlane = distance; }
  DepthTextureMode depthTextureMode() const { return m_depthTextureMode; }
  void setDepthTextureMode(DepthTextureMode mode) { m_depthTextureMode = mode; }
  bool allowMSAA() const { return m_allowMSAA; }
  void setAllowMSAA(bool allow) { m_allowMSAA = allow; }
  // When set, the camera sees only the objects under it (a camera of its own models).
  Transform* cullingRoot() const;
  void setCullingRoot(Transform* root);
  // Whether it would draw the object: active, on a layer of the culling mask, under the culling root when
  // there is one, and inside its view (the orthographic box, or the perspective frustum, between the clip
  // planes ahead of it).
  bool Sees(const GameObject& object) const;
  // Screen points are in pixels of what the camera draws (its target texture, else the screen), origin at
  // the lower left, with z the depth ahead of the camera in world units (below 0 behind it).
  Vector3 WorldToScreenPoint(Vector3 position) const;
  // The world point at that depth under a screen point.
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  // The ray through a screen point (pixels), for picking what is drawn there.
  Ray ScreenPointToRay(Vector2 position) const;
  const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
  void setTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }
  // Takes every setting of the other camera (not its enabled state).
  void CopyFrom(const Camera& other);

  // Kept for every later render of this camera: objects drawn by the shader, matched by the tag; none:
  // their own.
  void SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag);
  void ResetReplacementShader() { SetReplacementShader(nullptr, {}); }
  const std::shared_ptr<Shader>& replacementShader() const { return m_replacementShader; }
  const std::string& replacementTag() const { return m_replacementTag; }

  // Renders now, with the hooks of the object's components (and the replacement shader when one is set).
  void Render();
  // Renders now with every object drawn by the replacement shader, matched by the tag; no hooks.
  void RenderWithShader(const std::shared_ptr<Shader>& shader, std::string replacementTag);
  const std::vector<Rendered>& renders() const { return m_renders; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 PixelSize() const;
  float AspectFor(Vector2 pixelSize) const;
  // Half the width and height of the view at a depth ahead of the camera drawing that many pixels.
  Vector2 HalfView(float depth, Vector2 pixelSize) const;

  float m_depth = 0;
  CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
  Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0};
  int m_cullingMask = -1;
  DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
  bool m_allowHDR = true;
  float m_fieldOfView = 60;
  float m_orthographicSize = 5;
  std::optional<float> m_aspect;
  bool m_orthographic = false;
  float m_nearClipPlane = 0.3f;
  float m_farClipPlane = 1000;
  bool m_allowMSAA = true;
  WeakRef<Transform> m_cullingRoot;
  std::shared_ptr<RenderTexture> m_targetTexture;
  std::shared_ptr<Shader> m_replacementShader;
  std::string m_replacementTag;
  std::vector<Rendered> m_renders;
};

// The post-processing stack on a camera's object: switched by its enabled flag.
class PostProcessLayer final : public Cloneable<PostProcessLayer> {};

}  // namespace engine
