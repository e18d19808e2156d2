// Two buttons that turn the main camera by 90 degrees, left or right, over 0.1 s; a press during a turn is
// ignored. In the home the home camera controller on the same object takes the end yaw at once.
#pragma once

#include <string>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
}

namespace game {

class GameCamera;

// The home scene's camera controller (the home's HomeCameraController derives from it).
class HomeCameraControllerBase : public engine::Component {
 public:
  virtual void SetYawAngle(float yaw) = 0;
};

class CameraRotateCtrl final : public engine::Cloneable<CameraRotateCtrl> {
 public:
  static constexpr float kTurnDegrees = 90;
  static constexpr float kTurnSeconds = 0.1f;

  engine::ui::Button* m_rotateCameraLeftBtn = nullptr;
  engine::ui::Button* m_rotateCameraRightBtn = nullptr;
  // Templates name the buttons: found under the object when it is created, where no button is set.
  std::string leftButtonName, rightButtonName;

  CameraRotateCtrl() = default;
  // A copy hears its buttons once it is created.
  CameraRotateCtrl(const CameraRotateCtrl& other)
      : Cloneable(other),
        m_rotateCameraLeftBtn(other.m_rotateCameraLeftBtn),
        m_rotateCameraRightBtn(other.m_rotateCameraRightBtn),
        leftButtonName(other.leftButtonName),
        rightButtonName(other.rightButtonName) {}

  void RemapReferences(const engine::CloneMap& map) override;

  void OnRotateCameraLeftClick() { RotateCamera(false); }
  void OnRotateCameraRightClick() { RotateCamera(true); }
  void RotateCamera(bool clockwise);
  bool isRotating() const { return m_isRotating; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::WeakRef<GameCamera> m_camera;
  engine::WeakRef<HomeCameraControllerBase> m_homeCameraCtrl;
  bool m_isRotating = false;
  engine::ScopedConnection m_leftHeard, m_rightHeard;
};

}  // namespace game
