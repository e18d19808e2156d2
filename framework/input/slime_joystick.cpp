/*
 * Passes touch input, converted to canvas positions, to the stretch blob and the finger light, and
 * reports the drag as axis values and move events. A press stores the start point, each drag
 * measures its offset from there, and a release ends the blob and light and may raise the move-end
 * event. The blobs and the light are optional: each is checked before use, and Start logs an error
 * when the stretch blob or light is unset.
 */
#include "framework/input/slime_joystick.h"

#include "engine/ui/canvas.h"
#include "framework/core/log.h"
#include "framework/input/canvas_space.h"
#include "framework/input/finger_light_controller.h"
#include "framework/input/slime_controller.h"

namespace Quillon {

using engine::Vector2;

void SlimeJoystick::Start() {
  if (!m_SlimeStretchController) Log::Input().Error("SlimeJoyStick 中的 SlimeController 对象为空");
  if (!m_FingerLightController) Log::Input().Error("SlimeJoyStick 中的 FingerLight 对象为空");
  m_canvas = engine::ui::CanvasOf(gameObject());
  JoystickDisplay(false);
}

Vector2 SlimeJoystick::ScreenPosToCanavsPos(Vector2 pos) const {
  // At a scale factor of 2, screen (400, 200) becomes canvas (200, 100); without a canvas the
  // position passes through.
  return m_canvas ? pos / input::CanvasScaleFactor(m_canvas) : pos;
}

void SlimeJoystick::JoystickDisplay(bool flag) {
  if (m_SlimeStretchController) m_SlimeStretchController->SlimeDisplay(flag);
  if (m_SlimeClickController) m_SlimeClickController->SlimeDisplay(flag);
  if (m_FingerLightController) m_FingerLightController->FingerLightDisplay(flag);
}

void SlimeJoystick::OnPointerDown(Vector2 position) {
  Vector2 p = ScreenPosToCanavsPos(position);
  if (m_FingerLightController) m_FingerLightController->ShowFingerLight(p, 0, true);
  if (m_SlimeStretchController) m_SlimeStretchController->StartController(p);
  m_startPosition = p;
}

void SlimeJoystick::OnDrag(Vector2 position) {
  Vector2 p = ScreenPosToCanavsPos(position);
  Vector2 d = p - m_startPosition;
  float r = glm::length(d);
  // Past this radius the visuals hold their last state, while the axes and events below still
  // carry the full offset.
  if (r <= m_MaxMoveRadius) {
    if (m_FingerLightController) m_FingerLightController->ShowFingerLight(p, r, true);
    if (m_SlimeStretchController) m_SlimeStretchController->MoveController(d, r);
  }
  m_horizontalAxis->SetValue(d.x);
  m_verticalAxis->SetValue(d.y);
  if (d.x == 0 && d.y == 0) return;
  if (!m_moveStart) {
    // Set before the event, so a release inside a handler can clear it and be noticed on return.
    m_moveStart = true;
    OnMoveStartEvent();
    if (!m_moveStart) return;  // a move-start handler released the joystick
  }
  OnMoveEvent(d.x, d.y);
}

void SlimeJoystick::OnPointerUp() {
  m_moveStart = false;
  if (m_SlimeStretchController) m_SlimeStretchController->EndController();
  if (m_FingerLightController) m_FingerLightController->ShowFingerLight(m_startPosition, 0, false);
  if (m_horizontalAxis->Value() != 0 || m_verticalAxis->Value() != 0) OnMoveEndEvent();
}

void SlimeJoystick::CrushSlimeDock(Vector2 position) {
  if (m_SlimeClickController) m_SlimeClickController->CrushPolygonAnim(ScreenPosToCanavsPos(position));
}

}  // namespace Quillon
