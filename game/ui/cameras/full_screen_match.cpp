/*
 * Turns the safe area into two fractions shared by all elements, then moves each element's edge
 * anchors by them. Init has to run before the elements awake: Awake applies the fractions at once,
 * and a later Init moves no existing element until its MatchAnchor is called.
 */
#include "game/ui/cameras/full_screen_match.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace game {

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiInput;

void FullScreenMatch::Init(bool isLandscape) {
  s_isLandscape = isLandscape;
  const Rect area = UiInput::safeArea();
  const Vector2 screen = UiInput::screenSize();
  const float length = isLandscape ? screen.x : screen.y;
  // A screen of no size would divide by zero; the earlier fractions stay, though the orientation
  // is already the new one.
  if (length <= 0) return;
  s_anchorLeft = (isLandscape ? area.xMin() : area.yMin()) / length;
  s_anchorRight = (isLandscape ? area.xMax() : area.yMax()) / length;
}

void FullScreenMatch::Reset() {
  s_isLandscape = false;
  s_anchorLeft = 0;
  s_anchorRight = 1;
}

void FullScreenMatch::Awake() {
  m_rectTrans = RectTransform::Of(gameObject());
  if (!m_rectTrans) return;
  m_originAnchorMin = m_rectTrans->anchorMin();
  m_originAnchorMax = m_rectTrans->anchorMax();
  const engine::Transform* parent = transform()->parent();
  if (auto* canvas = parent ? parent->gameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr) {
    const RectTransform* canvasRect = RectTransform::Of(canvas->gameObject());
    const Vector2 size = canvasRect ? canvasRect->size() : Vector2(0, 0);
    const float length = s_isLandscape ? size.x : size.y;
    // An offset of 67 on a canvas 1334 high is about 0.05; without a canvas or a length it counts
    // as 0.
    m_anchorOffset = length > 0 ? static_cast<float>(offset) / length : 0.0f;
  }
  MatchAnchor();
}

void FullScreenMatch::MatchAnchor() {
  // On a full screen the offset is not applied either.
  if (!m_rectTrans || (s_anchorLeft == 0 && s_anchorRight == 1)) return;
  // Starting from the recorded anchors keeps a second call from adding the inset twice.
  Vector2 anchorMin = m_originAnchorMin;
  Vector2 anchorMax = m_originAnchorMax;
  if (s_isLandscape) {
    // Different x anchors mean a stretched element, which stays as it is in landscape.
    if (anchorMin.x != anchorMax.x) return;
    float x = anchorMin.x;
    if (x == 0) {
      x = s_anchorLeft + m_anchorOffset;
    } else if (x == 1) {
      x = s_anchorRight - m_anchorOffset;
    }
    anchorMin.x = anchorMax.x = x;
  } else {
    // The canvas's top is anchor y 0.
    const float top = 1 - (s_anchorRight - m_anchorOffset);
    // Each anchor is tested alone: an element from 0 to 1 moves only its top, while one pinned to
    // the top moves both anchors together.
    if (anchorMin.y == 0) anchorMin.y = top;
    if (anchorMax.y == 0) anchorMax.y = top;
  }
  m_rectTrans->setAnchorMin(anchorMin);
  m_rectTrans->setAnchorMax(anchorMax);
}

}  // namespace game
