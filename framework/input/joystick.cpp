/*
 * Turns the holding finger's position into a stick placement and two axis values. Start caches the
 * transforms and rest positions and sets m_ready, without which the pointer calls return at once.
 * OnPointerDown settles the centre, OnDrag measures the travel from it and reports, and
 * OnPointerUp puts everything back. The travel is computed with y up, so anchored positions are
 * flipped when read for it and flipped back when written.
 */
#include "framework/input/joystick.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/input/canvas_space.h"

namespace Quillon {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;

Vector2 AnchoredUp(const RectTransform* rect) { return input::YUp(rect->anchoredPosition()); }
void SetAnchoredUp(RectTransform* rect, Vector2 position) { rect->setAnchoredPosition(input::YUp(position)); }

bool Allows(ControlMovementDirection axes, int bit) { return (static_cast<int>(axes) & bit) != 0; }

}  // namespace

void Joystick::Start() {
  m_canvasCache = engine::ui::CanvasOf(gameObject());
  if (!m_canvasCache) {
    Log::Input().Error("未找到 Canvas 组件");
    return;
  }
  m_linkedJoystickTransform = RectTransform::Of(gameObject());
  if (!m_linkedJoystickTransform) Log::Input().Error("未找到 Joystick Area RectTransform 组件");
  m_stickBaseTransform = RectTransform::Of(m_JoystickBase);
  m_stickTransform = RectTransform::Of(m_Stick);
  if (!m_stickBaseTransform) Log::Input().Error("未找到 JoystickBase RectTransform 组件");
  if (!m_stickTransform) Log::Input().Error("未找到 joystick RectTransform 组件");
  // A missing area rectangle does not stop the start: only the static area test uses it, and that
  // answers false without it.
  if (!m_stickBaseTransform || !m_stickTransform) return;
  m_initialStickBasePosition = AnchoredUp(m_stickBaseTransform);
  m_initialStickPosition = m_intermediateStickPosition = AnchoredUp(m_stickTransform);
  // A range of 0 keeps the axes at 0 instead of dividing by it.
  m_oneOverMovementRange = m_MovementRange > 0 ? 1.0f / m_MovementRange : 0.0f;
  // Set last, since the pointer calls use the canvas and both transforms without checking them
  // again.
  m_ready = true;
  if (m_JoystickShowType == JoystickType::Dynamic) JoystickDisplay(false);
}

void Joystick::EventDeactivate() {
  // The release comes first because OnPointerUp does nothing, and sends no end event, once
  // m_eventActive is false.
  OnPointerUp();
  m_eventActive = false;
}

void Joystick::JoystickDisplay(bool flag) {
  if (m_JoystickBase) m_JoystickBase->SetActive(flag);
  if (m_Stick) m_Stick->SetActive(flag);
}

bool Joystick::IsScreenPointOverArea(Vector2 screenPosition) {
  switch (m_JoystickShowType) {
    case JoystickType::Dynamic:
      return IsScreenPointOverAreaDynamic(screenPosition);
    case JoystickType::Static:
      return IsScreenPointOverAreaStaic(screenPosition);
  }
  return false;
}

bool Joystick::IsScreenPointOverAreaStaic(Vector2 screenPosition) {
  if (!m_canvasCache || !m_linkedJoystickTransform) return false;
  Vector2 point = input::ScreenToCanvasPoint(*m_canvasCache, screenPosition);
  engine::Rect area = m_linkedJoystickTransform->WorldRect();
  return point.x >= area.xMin() && point.x <= area.xMax() && point.y >= area.yMin() && point.y <= area.yMax();
}

bool Joystick::IsScreenPointOverAreaDynamic(Vector2 screenPosition) {
  if (!m_canvasCache) return false;
  const RectTransform* canvasRect = RectTransform::Of(m_canvasCache->gameObject());
  if (!canvasRect) return false;
  // Relative to the canvas's centre, y up: a point on a centre line belongs to no half.
  engine::Rect rect = canvasRect->WorldRect();
  // On a 750 x 1334 canvas the canvas point (100, 234) becomes (-275, 433), which is in the left,
  // top and top-left areas.
  Vector2 local = input::YUp(input::ScreenToCanvasPoint(*m_canvasCache, screenPosition) -
                             (rect.position() + rect.size() * 0.5f));
  switch (m_JoystickActiveArea) {
    case JoystickArea::FullScreen:
      return true;
    case JoystickArea::Left:
      return local.x < 0;
    case JoystickArea::Right:
      return local.x > 0;
    case JoystickArea::Top:
      return local.y > 0;
    case JoystickArea::Bottom:
      return local.y < 0;
    case JoystickArea::TopLeft:
      return local.x < 0 && local.y > 0;
    case JoystickArea::TopRight:
      return local.x > 0 && local.y > 0;
    case JoystickArea::BottomLeft:
      return local.x < 0 && local.y < 0;
    case JoystickArea::BottomRight:
      return local.x > 0 && local.y < 0;
  }
  return false;
}

void Joystick::PlaceUnderFinger(RectTransform* rect, Vector2 screenPosition) {
  Vector2 target = input::ScreenToCanvasPoint(*m_canvasCache, screenPosition);
  engine::Rect now = rect->WorldRect();
  // Works from where the pivot is now, so the anchors need not be known. A pivot at (375, 667)
  // with a target of (100, 667) shifts the anchored position by (-275, 0).
  Vector2 pivotPoint = now.position() + now.size() * rect->pivot();
  rect->setAnchoredPosition(rect->anchoredPosition() + (target - pivotPoint));
}

void Joystick::OnPointerDown(Vector2 position) {
  if (!m_eventActive || !m_ready) return;
  if (m_JoystickShowType == JoystickType::Static) {
    // A static stick keeps its rest position as the centre, so touching it off centre already
    // deflects it.
    OnDrag(position);
    return;
  }
  PlaceUnderFinger(m_stickBaseTransform, position);
  PlaceUnderFinger(m_stickTransform, position);
  // The grab point becomes the centre from which OnDrag measures.
  m_intermediateStickPosition = AnchoredUp(m_stickTransform);
  JoystickDisplay(true);
}

void Joystick::OnDrag(Vector2 position) {
  if (!m_eventActive || !m_ready) return;
  PlaceUnderFinger(m_stickTransform, position);
  Vector2 p = AnchoredUp(m_stickTransform);
  const Vector2 centre = m_intermediateStickPosition;
  // A barred axis is pinned to the centre before the length is taken, so travel along it neither
  // moves the stick nor uses up the range. With Horizontal and a range of 50, a finger 30 right
  // and 100 up gives x = 0.6.
  if (!Allows(m_JoystickMoveAxis, 1)) p.x = centre.x;
  if (!Allows(m_JoystickMoveAxis, 2)) p.y = centre.y;
  SetAnchoredUp(m_stickTransform, p);

  Vector2 d = p - centre;
  float r = glm::length(d);
  Vector2 t = d;
  if (r > m_MovementRange) {
    // With a range of 0 or more, r is above 0 here, so the division is defined.
    t = d / r * m_MovementRange;
    if (m_JoystickShowType == JoystickType::Dynamic && m_MoveStickBase) {
      // The part beyond the range. A finger 100 units out with a range of 50 moves base and centre
      // by 50, which leaves the stick under the finger and on the rim.
      Vector2 follow = d / r * (r - m_MovementRange);
      SetAnchoredUp(m_stickBaseTransform, AnchoredUp(m_stickBaseTransform) + follow);
      // The centre has to move with the base, or the next drag would count the same excess again.
      m_intermediateStickPosition += follow;
    } else {
      SetAnchoredUp(m_stickTransform, centre + t);
    }
  }
  float x = std::clamp(t.x * m_oneOverMovementRange, -1.0f, 1.0f);
  float z = std::clamp(t.y * m_oneOverMovementRange, -1.0f, 1.0f);
  // Both axes are set before the events go out, so a subscriber that reads them gets the values of
  // this drag.
  m_horizontalAxis->SetValue(x);
  m_verticalAxis->SetValue(z);
  if (x != 0 || z != 0) {
    if (m_oldTempAxis == Vector2(0, 0)) OnMoveStartEvent();
    OnMoveEvent(x, z);
  }
  m_oldTempAxis = Vector2(x, z);
}

void Joystick::OnPointerUp() {
  if (!m_eventActive || !m_ready) return;
  SetAnchoredUp(m_stickBaseTransform, m_initialStickBasePosition);
  SetAnchoredUp(m_stickTransform, m_initialStickPosition);
  m_intermediateStickPosition = m_initialStickPosition;
  // Tested before the axes are zeroed below: they are the record of whether the stick was
  // deflected, and a centred one is released without an event.
  if (m_horizontalAxis->Value() != 0 || m_verticalAxis->Value() != 0) OnMoveEndEvent();
  m_horizontalAxis->SetValue(0);
  m_verticalAxis->SetValue(0);
  m_oldTempAxis = Vector2(0, 0);
  if (m_JoystickShowType == JoystickType::Dynamic) JoystickDisplay(false);
}

}  // namespace Quillon
