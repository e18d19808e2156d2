/*
 * Projects points between world and screen, decides which objects a camera sees and records its
 * renders. PixelSize gives the size of what is drawn and HalfView the half extents of the view at
 * a depth; both directions of the projection and the visibility test build on them, so they agree.
 * Two singleton lists of weak references, filled as components wake or are enabled, serve main()
 * and the listeners. Render calls the pre-render hooks, then the listeners, then records the scene
 * and passes its image through the effects.
 */
#include "engine/media/camera.h"

#include <cmath>
#include <limits>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/presentation.h"
#include "engine/media/renderer.h"
#include "engine/media/screen.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace engine {

namespace {
struct RenderObjectListeners {
  std::vector<WeakRef<RenderObjectListener>> woken;  // gone ones are dropped at each render
};

// Each listener whose object this camera is about to draw; a listener may destroy objects or wake new
// listeners, so the list is walked by a copy and each entry checked as it comes.
void TellListeners(Camera& camera) {
  auto& woken = Singleton<RenderObjectListeners>::Instance().woken;
  std::erase_if(woken, [](const WeakRef<RenderObjectListener>& listener) { return !listener; });
  const std::vector<WeakRef<RenderObjectListener>> listeners = woken;
  for (const auto& entry : listeners) {
    RenderObjectListener* listener = entry.Get();
    if (!listener || !listener->isActiveAndEnabled()) continue;
    auto* renderer = listener->GetComponent<Renderer>();
    if (!renderer || !renderer->enabled() || !camera.Sees(*listener->gameObject())) continue;
    listener->OnWillRenderObject(camera);
  }
}

// The enabled cameras, so that finding the main one never walks the hierarchy.
struct EnabledCameras {
  std::vector<WeakRef<Camera>> cameras;  // in the order they were enabled
};

std::vector<WeakRef<Camera>>& TheEnabledCameras() { return Singleton<EnabledCameras>::Instance().cameras; }
}  // namespace

void RenderObjectListener::Awake() { Singleton<RenderObjectListeners>::Instance().woken.emplace_back(this); }

void Camera::OnEnable() {
  auto& cameras = TheEnabledCameras();
  std::erase_if(cameras, [](const WeakRef<Camera>& camera) { return !camera; });
  // Goes to the end, so a camera that was disabled and enabled again comes after those that stayed
  // enabled.
  cameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(TheEnabledCameras(), [this](const WeakRef<Camera>& camera) { return camera.Get() == this; });
}

Camera* Camera::main() {
  // The tag is read now: an object may be tagged after its camera was enabled.
  for (const WeakRef<Camera>& entry : TheEnabledCameras()) {
    Camera* camera = entry.Get();
    // The list is shared by all worlds, so cameras outside the current one are passed over.
    if (camera && camera->isActiveAndEnabled() && &camera->gameObject()->world() == World::Current() &&
        camera->gameObject()->CompareTag(kMainCameraTag))
      return camera;
  }
  return nullptr;
}

void Camera::CopyFrom(const Camera& other) {
  m_depth = other.m_depth;
  m_clearFlags = other.m_clearFlags;
  m_backgroundColor = other.m_backgroundColor;
  m_cullingMask = other.m_cullingMask;
  m_depthTextureMode = other.m_depthTextureMode;
  m_allowHDR = other.m_allowHDR;
  m_fieldOfView = other.m_fieldOfView;
  m_orthographicSize = other.m_orthographicSize;
  m_aspect = other.m_aspect;
  m_orthographic = other.m_orthographic;
  m_nearClipPlane = other.m_nearClipPlane;
  m_farClipPlane = other.m_farClipPlane;
  m_allowMSAA = other.m_allowMSAA;
  m_targetTexture = other.m_targetTexture;
}

float Camera::aspect() const { return AspectFor(PixelSize()); }

float Camera::AspectFor(Vector2 pixelSize) const {
  // A set aspect wins whatever the pixel size is; the optional tells "not set" apart from a set 0.
  if (m_aspect) return *m_aspect;
  return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 0.0f;
}

Vector2 Camera::PixelSize() const {
  if (m_targetTexture)
    return {static_cast<float>(m_targetTexture->width()), static_cast<float>(m_targetTexture->height())};
  const DeviceScreenFacts screen = Device::ScreenFacts();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Vector2 Camera::HalfView(float depth, Vector2 pixelSize) const {
  // With a field of view of 90 and a depth of 10, tan(45 degrees) gives a half height of 10, and
  // an aspect of 2 a half width of 20. An orthographic view has the same extents at every depth.
  const float halfHeight =
      m_orthographic ? m_orthographicSize : depth * std::tan(glm::radians(m_fieldOfView) * 0.5f);
  return {halfHeight * AspectFor(pixelSize), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  // Undoing the camera's position and then its rotation gives the point in camera space, with z as
  // the depth ahead. The camera's scale plays no part.
  const Vector3 local = glm::inverse(transform()->rotation()) * (position - transform()->position());
  // A point in the camera's plane has no finite projection; a tiny depth keeps the answer a number.
  const float depth = local.z == 0 ? std::numeric_limits<float>::epsilon() : local.z;
  const Vector2 size = PixelSize();
  const Vector2 half = HalfView(depth, size);
  const auto toPixels = [](float offset, float halfExtent, float pixels) {
    // Maps an offset from -halfExtent to halfExtent onto 0 to pixels: 10 in a half extent of 20
    // over 1000 pixels gives (0.5 + 1) * 0.5 * 1000 = 750. A half extent of 0, as the width has
    // when the target is 0 pixels high, gives the middle instead of a division by zero.
    return halfExtent == 0 ? pixels * 0.5f : (offset / halfExtent + 1) * 0.5f * pixels;
  };
  // The z is the real depth, 0 for a point in the camera's plane, and not the epsilon that stood
  // in for the division.
  return {toPixels(local.x, half.x, size.x), toPixels(local.y, half.y, size.y), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  const Vector2 size = PixelSize();
  const Vector2 half = HalfView(position.z, size);
  const auto fromPixels = [](float pixel, float halfExtent, float pixels) {
    // Undoes toPixels: pixel 750 of 1000 gives 0.5 of the half extent. With no pixels the point
    // falls on the camera's axis.
    return pixels > 0 ? (pixel / pixels * 2 - 1) * halfExtent : 0.0f;
  };
  const Vector3 local(fromPixels(position.x, half.x, size.x), fromPixels(position.y, half.y, size.y),
                      position.z);
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 position) const {
  // Two points under the same pixel, one unit of depth apart, give a direction that holds for both
  // projections: parallel rays in an orthographic view, spreading ones in perspective.
  const Vector3 start = ScreenToWorldPoint(Vector3(position.x, position.y, m_nearClipPlane));
  const Vector3 further = ScreenToWorldPoint(Vector3(position.x, position.y, m_nearClipPlane + 1));
  return Ray{start, glm::normalize(further - start)};
}

Transform* Camera::cullingRoot() const { return m_cullingRoot.Get(); }
void Camera::setCullingRoot(Transform* root) { m_cullingRoot = root; }

bool Camera::Sees(const GameObject& object) const {
  // The layer range is checked before the shift below, which is undefined for a negative count or
  // one of 32 and more.
  if (!object.activeInHierarchy() || object.layer() < 0 || object.layer() > 31) return false;
  // A mask of 5 has bits 0 and 2 set, so layer 2 passes and layer 1 does not.
  if (((static_cast<unsigned>(m_cullingMask) >> object.layer()) & 1u) == 0) return false;
  if (Transform* root = m_cullingRoot.Get(); root && !object.transform()->IsChildOf(root)) return false;
  // The object counts as a point at its position; its size does not enter the test.
  const Vector3 local =
      glm::inverse(transform()->rotation()) * (object.transform()->position() - transform()->position());
  if (local.z < m_nearClipPlane || local.z > m_farClipPlane) return false;
  const Vector2 half = HalfView(local.z, PixelSize());
  return std::abs(local.y) <= half.y && std::abs(local.x) <= half.x;
}

void Camera::Awake() { Presentation::AddCamera(this); }

void Camera::Render() {
  // The hooks are gathered before any of them runs, and held weakly, since a hook or listener may
  // add or destroy components on this object.
  std::vector<WeakRef<Component>> hooked;
  for (const auto& component : gameObject()->components()) {
    if (dynamic_cast<ICameraRenderHooks*>(component.get())) hooked.emplace_back(component.get());
  }
  auto hooksOf = [](const WeakRef<Component>& component) -> ICameraRenderHooks* {
    Component* live = component.Get();
    return live && live->isActiveAndEnabled() ? dynamic_cast<ICameraRenderHooks*>(live) : nullptr;
  };
  for (const auto& component : hooked) {
    if (ICameraRenderHooks* hooks = hooksOf(component)) hooks->OnPreRender();
  }
  TellListeners(*this);
  // Chosen only after the pre-render hooks and listeners have run, so an effect that one of them
  // disabled is left out and one it enabled takes part.
  std::vector<ICameraRenderHooks*> effects;
  for (const auto& component : hooked) {
    ICameraRenderHooks* hooks = hooksOf(component);
    if (hooks && hooks->hasImageEffect()) effects.push_back(hooks);
  }
  const std::string shaderName = m_replacementShader ? m_replacementShader->name() : std::string();
  if (effects.empty()) {
    m_renders.push_back({m_targetTexture, shaderName, m_replacementTag});
    return;
  }
  // The scene goes into an image that the effects pass on, the last one to the camera's own target.
  const DeviceFacts facts = Device::Facts();
  auto image = RenderTexture::GetTemporary(facts.screenWidth, facts.screenHeight, 24);
  m_renders.push_back({image, shaderName, m_replacementTag});
  // With two effects, the first reads the scene image and writes a new temporary; the second reads
  // that and writes the camera's target, or the screen when there is none.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    auto destination =
        last ? m_targetTexture : RenderTexture::GetTemporary(facts.screenWidth, facts.screenHeight, 0);
    effects[i]->OnRenderImage(image, destination);
    // An image goes back once its effect has read it. The last destination is the camera's own
    // target and is not released, as the loop ends there.
    RenderTexture::ReleaseTemporary(image);
    image = destination;
  }
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag) {
  m_replacementShader = std::move(shader);
  // Tests the member, since the parameter has been moved from. Without a shader the tag is dropped
  // too, so a reset clears both.
  m_replacementTag = m_replacementShader ? std::move(replacementTag) : std::string();
}

void Camera::RenderWithShader(const std::shared_ptr<Shader>& shader, std::string replacementTag) {
  m_renders.push_back({m_targetTexture, shader ? shader->name() : std::string(), std::move(replacementTag)});
}

}  // namespace engine
