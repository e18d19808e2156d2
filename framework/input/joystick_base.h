// What every on-screen joystick shares: the finger that holds it (followed through the gesture events, so a
// TouchInput must be in the scene), keyboard simulation off mobile platforms, and the three move events of
// the instance. The visual forms derive from it and react to grab, drag and release.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/value_types.h"
#include "framework/input/virtual_axis.h"

namespace Quillon {

class JoystickBase : public engine::Component {
 public:
  static constexpr int KeyboardID = 256;
  static constexpr int NoFinger = -1;

  // The joystick created last, or none once that one is gone.
  static JoystickBase* Get();

  engine::Event<> OnMoveStart;
  engine::Event<float, float> OnMove;  // xAxisValue, zAxisValue
  engine::Event<> OnMoveEnd;

  // Set on the scene object.
  std::string m_HorizontalAxisName = "Horizontal";
  std::string m_VerticalAxisName = "Vertical";
  bool m_ShowWhenSwipe = true;  // follow fingers through swipes (grab once out of the resting tolerance)
  bool m_KeyboardSimulation = true;

  virtual void EventActive() { m_eventActive = true; }
  virtual void EventDeactivate() { m_eventActive = false; }
  virtual void JoystickDisplay(bool flag) { (void)flag; }
  virtual bool IsScreenPointOverArea(engine::Vector2 screenPosition) {
    (void)screenPosition;
    return true;
  }
  virtual void OnMoveStartEvent();
  virtual void OnMoveEvent(float xValue, float zValue);
  virtual void OnMoveEndEvent();
  virtual void OnPointerDown(engine::Vector2 position) { (void)position; }
  virtual void OnDrag(engine::Vector2 position) { (void)position; }
  virtual void OnPointerUp() {}

  // The raw input axes named by the two virtual axes (keyboard simulation).
  float GetHorizontalAxisValue() const;
  float GetVerticalAxisValue() const;

  bool eventActive() const { return m_eventActive; }
  int lastFingerID() const { return m_lastFingerID; }
  const VirtualAxis& horizontalAxis() const { return *m_horizontalAxis; }
  const VirtualAxis& verticalAxis() const { return *m_verticalAxis; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool m_eventActive = true;
  int m_lastFingerID = NoFinger;
  std::unique_ptr<VirtualAxis> m_horizontalAxis;
  std::unique_ptr<VirtualAxis> m_verticalAxis;

 private:
  void Grab(int fingerIndex, engine::Vector2 position);
  void Drag(int fingerIndex, engine::Vector2 position);
  void Release(int fingerIndex);

  std::vector<engine::ScopedConnection> m_touchConnections;
};

}  // namespace Quillon
