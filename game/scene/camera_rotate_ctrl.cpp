/*
 * Turns button clicks into a short tween of the main camera's yaw. Awake finds the buttons and
 * connects them, OnEnable looks up the camera, and RotateCamera needs that camera to start a turn.
 * m_isRotating is held from the start of a tween until its completion callback.
 */
#include "game/scene/camera_rotate_ctrl.h"

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/widgets.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_kinds.h"

namespace game {

// A copy starts with the original's button pointers; the map exchanges them for the copy's own,
// which must happen before Awake connects the clicks.
void CameraRotateCtrl::RemapReferences(const engine::CloneMap& map) {
  m_rotateCameraLeftBtn = map(m_rotateCameraLeftBtn);
  m_rotateCameraRightBtn = map(m_rotateCameraRightBtn);
}

void CameraRotateCtrl::Awake() {
  using Click = engine::Event<>::Listener;
  // Null for an empty name, no such descendant or one without a Button; that side then stays
  // unconnected.
  auto named = [this](const std::string& name) -> engine::ui::Button* {
    engine::Transform* found = name.empty() ? nullptr : FindDescendant(transform(), name);
    return found ? found->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
  };
  if (!m_rotateCameraLeftBtn) m_rotateCameraLeftBtn = named(leftButtonName);
  if (!m_rotateCameraRightBtn) m_rotateCameraRightBtn = named(rightButtonName);
  if (m_rotateCameraLeftBtn)
    m_leftHeard = m_rotateCameraLeftBtn->onClick.Add(Click(this, &CameraRotateCtrl::OnRotateCameraLeftClick));
  if (m_rotateCameraRightBtn)
    m_rightHeard =
        m_rotateCameraRightBtn->onClick.Add(Click(this, &CameraRotateCtrl::OnRotateCameraRightClick));
}

void CameraRotateCtrl::OnEnable() {
  engine::Camera* main = engine::Camera::main();
  GameCamera* camera = main ? main->GetComponent<GameCamera>() : nullptr;
  m_camera = engine::WeakRef<GameCamera>(camera);
  m_homeCameraCtrl = engine::WeakRef<HomeCameraControllerBase>(
      camera ? camera->GetComponent<HomeCameraControllerBase>() : nullptr);
  m_isRotating = false;
}

void CameraRotateCtrl::RotateCamera(bool clockwise) {
  GameCamera* camera = m_camera.Get();
  if (!camera || m_isRotating) return;
  m_isRotating = true;
  // Not wrapped: from 300 a clockwise turn ends at 390, so the tween runs the short way.
  const float end = camera->yawAngle + (clockwise ? kTurnDegrees : -kTurnDegrees);
  // The tween can outlive this component or the camera, so its callbacks hold weak references and
  // skip what is gone.
  engine::WeakRef<CameraRotateCtrl> self(this);
  engine::WeakRef<GameCamera> turned(camera);
  engine::TweenSettings turn;
  turn.from = camera->yawAngle;
  turn.to = end;
  turn.seconds = kTurnSeconds;
  turn.onUpdate = [turned](float yaw) {
    if (GameCamera* alive = turned.Get()) alive->yawAngle = yaw;
  };
  turn.onComplete = [self] {
    if (CameraRotateCtrl* alive = self.Get()) alive->m_isRotating = false;
  };
  engine::Tweens::Start(std::move(turn));
  if (HomeCameraControllerBase* home = m_homeCameraCtrl.Get()) home->SetYawAngle(end);
}

}  // namespace game
