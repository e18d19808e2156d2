// Moves UI elements that hug a screen edge inside the device's safe area (notches, rounded corners).
// Init, once at start-up, turns the safe area into the fractions of the screen where it begins and ends
// along the orientation's long axis; each element on a template then shifts its edge anchors there when it
// is created.
//
//   FullScreenMatch::Init(false);   // portrait; a safe area of y 60 to 2340 on 2400 px gives 0.025, 0.975
//
// The fractions are in the device's screen space (origin at the lower left, y up), so 0.975 is the top edge
// of the safe area; canvas anchors run downwards, so a top edge's anchor y 0 becomes 1 - 0.975 = 0.025.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class FullScreenMatch final : public engine::Cloneable<FullScreenMatch> {
 public:
  // Reads the device's safe area (pixels, origin at the lower left). Either inset alone is honoured: a
  // notch at the top counts even when the safe area starts at the bottom edge.
  static void Init(bool isLandscape);
  // Back to a full screen in portrait (tests).
  static void Reset();

  inline static bool s_isLandscape = false;
  inline static float s_anchorLeft = 0;   // lower edge: left in landscape, bottom in portrait
  inline static float s_anchorRight = 1;  // upper edge: right in landscape, top in portrait

  std::int32_t offset = 0;  // extra inset in canvas units

  // Landscape: an element pinned to the left or right edge moves inside the safe area. Portrait: anchors at
  // the top edge move below the top inset. Nothing moves on a screen without insets.
  void MatchAnchor();

 protected:
  void Awake() override;

 private:
  engine::ui::RectTransform* m_rectTrans = nullptr;
  engine::Vector2 m_originAnchorMin{0, 0};
  engine::Vector2 m_originAnchorMax{0, 0};
  float m_anchorOffset = 0;  // offset as a fraction of the canvas's length along the same axis
};

}  // namespace game
