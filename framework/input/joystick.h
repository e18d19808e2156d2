// The ordinary on-screen joystick: a base and a stick image on a canvas. A dynamic one appears under the
// finger that grabs it in its active area; a static one is grabbed inside its own rectangle. Dragging
// moves the stick within the movement range and reports both axes in -1 to 1, with no dead zone.
#pragma once

#include <cstdint>

#include "engine/value_types.h"
#include "framework/input/joystick_base.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Quillon {

enum class JoystickType : std::int32_t { Dynamic = 0, Static = 1 };
// Bit 1 allows horizontal movement, bit 2 vertical.
enum class ControlMovementDirection : std::int32_t { Horizontal = 1, Vertical = 2, Both = 3 };
enum class JoystickArea : std::int32_t {
  FullScreen = 0,
  Left = 1,
  Right = 2,
  Top = 3,
  Bottom = 4,
  TopLeft = 5,
  TopRight = 6,
  BottomLeft = 7,
  BottomRight = 8
};

class Joystick : public JoystickBase {
 public:
  float m_MovementRange = 50;  // canvas units
  ControlMovementDirection m_JoystickMoveAxis = ControlMovementDirection::Both;
  JoystickType m_JoystickShowType = JoystickType::Dynamic;
  JoystickArea m_JoystickActiveArea = JoystickArea::Left;
  bool m_MoveStickBase = false;  // a dynamic base follows the finger past the range
  engine::GameObject* m_JoystickBase = nullptr;
  engine::GameObject* m_Stick = nullptr;

  void EventDeactivate() override;
  void JoystickDisplay(bool flag) override;
  bool IsScreenPointOverArea(engine::Vector2 screenPosition) override;
  void OnPointerDown(engine::Vector2 position) override;
  void OnDrag(engine::Vector2 position) override;
  void OnPointerUp() override;

  virtual bool IsScreenPointOverAreaStaic(engine::Vector2 screenPosition);
  virtual bool IsScreenPointOverAreaDynamic(engine::Vector2 screenPosition);

 protected:
  void Start() override;

 private:
  // The stick's and the base's pivots moved onto a screen point.
  void PlaceUnderFinger(engine::ui::RectTransform* rect, engine::Vector2 screenPosition);

  engine::ui::Canvas* m_canvasCache = nullptr;
  engine::ui::RectTransform* m_linkedJoystickTransform = nullptr;
  engine::ui::RectTransform* m_stickBaseTransform = nullptr;
  engine::ui::RectTransform* m_stickTransform = nullptr;
  bool m_ready = false;  // canvas, base and stick found at start
  // Anchored positions, measured with y up.
  engine::Vector2 m_initialStickBasePosition;
  engine::Vector2 m_initialStickPosition;
  engine::Vector2 m_intermediateStickPosition;
  engine::Vector2 m_oldTempAxis;
  float m_oneOverMovementRange = 0;
};

}  // namespace Quillon
