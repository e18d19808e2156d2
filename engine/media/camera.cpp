#include "engine/media/camera.h"

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/presentation.h"
#include "engine/media/screen.h"

namespace engine {

Camera* Camera::main() {
  for (GameObject* object : GameObject::FindGameObjectsWithTag(kMainCameraTag)) {
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->isActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

void Camera::CopyFrom(const Camera& other) {
  m_depth = other.m_depth;
  m_clearFlags = other.m_clearFlags;
  m_backgroundColor = other.m_backgroundColor;
  m_cullingMask = other.m_cullingMask;
  m_allowHDR = other.m_allowHDR;
  m_fieldOfView = other.m_fieldOfView;
  m_orthographicSize = other.m_orthographicSize;
  m_aspect = other.m_aspect;
  m_targetTexture = other.m_targetTexture;
}

float Camera::aspect() const {
  if (m_aspect) return *m_aspect;
  const int width = m_targetTexture ? m_targetTexture->width() : Screen::width();
  const int height = m_targetTexture ? m_targetTexture->height() : Screen::height();
  return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
}

void Camera::Awake() { Presentation::AddCamera(this); }

void Camera::Render() {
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
  std::vector<ICameraRenderHooks*> effects;
  for (const auto& component : hooked) {
    ICameraRenderHooks* hooks = hooksOf(component);
    if (hooks && hooks->hasImageEffect()) effects.push_back(hooks);
  }
  if (effects.empty()) {
    m_renders.push_back({m_targetTexture, {}, {}});
    return;
  }
  // The scene goes into an image that the effects pass on, the last one to the camera's own target.
  const DeviceFacts facts = Device::Facts();
  auto image = RenderTexture::GetTemporary(facts.screenWidth, facts.screenHeight, 24);
  m_renders.push_back({image, {}, {}});
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    auto destination =
        last ? m_targetTexture : RenderTexture::GetTemporary(facts.screenWidth, facts.screenHeight, 0);
    effects[i]->OnRenderImage(image, destination);
    RenderTexture::ReleaseTemporary(image);
    image = destination;
  }
}

void Camera::RenderWithShader(const std::shared_ptr<Shader>& shader, std::string replacementTag) {
  m_renders.push_back({m_targetTexture, shader ? shader->name() : std::string(), std::move(replacementTag)});
}

}  // namespace engine
