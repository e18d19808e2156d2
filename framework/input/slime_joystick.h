// The slime form of the joystick: a soft blob appears where the finger lands and stretches towards it, a
// finger light follows and grows with the drag, and on release the blob springs back. The axes it reports
// are the raw drag offset in canvas units. Blob and light positions are canvas positions (screen position
// over the canvas's scale factor), under a parent at the screen's lower-left corner.
#pragma once

#include "engine/value_types.h"
#include "framework/input/joystick_base.h"

namespace engine::ui {
class Canvas;
}

namespace Quillon {

class FingerLightController;
class SlimeClickController;
class SlimeStretchController;

class SlimeJoystick : public JoystickBase {
 public:
  SlimeStretchController* m_SlimeStretchController = nullptr;
  SlimeClickController* m_SlimeClickController = nullptr;
  FingerLightController* m_FingerLightController = nullptr;
  float m_MaxMoveRadius = 250;           // beyond it blob and light stop following
  float m_FingerLightShowDistance = 60;  // kept for the scene's settings; nothing reads it

  void JoystickDisplay(bool flag) override;
  void OnPointerDown(engine::Vector2 position) override;
  void OnDrag(engine::Vector2 position) override;
  void OnPointerUp() override;

  // Plays the splash at a screen position.
  void CrushSlimeDock(engine::Vector2 position);
  engine::Vector2 ScreenPosToCanavsPos(engine::Vector2 pos) const;

 protected:
  void Start() override;

 private:
  engine::ui::Canvas* m_canvas = nullptr;
  bool m_moveStart = false;
  engine::Vector2 m_startPosition;
};

}  // namespace Quillon
