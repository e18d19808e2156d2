/*
 * Derives a camera's vertical extent from a fixed horizontal one, writing to the camera only when
 * an input differs from the one used last.
 */
#include "game/ui/cameras/ui_cameras.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/media/camera.h"

namespace game {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
}

void HorizontalFov::Awake() {
  m_camera = GetComponent<engine::Camera>();
  UpdateFov(false);
}

void HorizontalFov::UpdateFov(bool forceUpdate) {
  if (!m_camera) return;
  const float aspect = m_camera->aspect();
  if (aspect <= 0 || (aspect == m_oldAspect && !forceUpdate)) return;
  // The division works on half-angle tangents: 45 at aspect 0.5 gives 0.414 / 0.5 = 0.828, or 79.3
  // degrees.
  m_camera->setFieldOfView(2 * std::atan(std::tan(m_fov * kDegToRad / 2) / aspect) / kDegToRad);
  m_oldAspect = aspect;
}

void HorizontalFov::SetFov(float fov) {
  m_fov = fov;
  // Forced, as an unchanged aspect would otherwise skip the new angle.
  UpdateFov(true);
}

void HorizontalAutoSizeCamera::Awake() {
  m_camera = GetComponent<engine::Camera>();
  UpdateSize();
}

void HorizontalAutoSizeCamera::UpdateSize() {
  if (!m_camera) return;
  const float aspect = m_camera->aspect();
  if (aspect <= 0 || (aspect == m_oldAspect && HorizontalSize == m_oldSize)) return;
  m_camera->setOrthographicSize(HorizontalSize / aspect);
  m_oldAspect = aspect;
  m_oldSize = HorizontalSize;
}

}  // namespace game
