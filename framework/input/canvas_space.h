// Where a screen point falls on a canvas. A canvas is fitted into the screen, uniformly scaled and centred,
// so one canvas unit is scaleFactor pixels. Screen points have their origin at the lower left (y up);
// canvas space has its origin at the canvas's top-left corner (y down).
#pragma once

#include "engine/value_types.h"

namespace engine::ui {
class Canvas;
}

namespace Quillon::input {

// Pixels per canvas unit; 1 without a canvas or for one of no size.
float CanvasScaleFactor(const engine::ui::Canvas* canvas);
engine::Vector2 ScreenToCanvasPoint(const engine::ui::Canvas& canvas, engine::Vector2 screenPoint);
// Canvas-space vectors seen with y up, as the joysticks measure their travel, and back.
inline engine::Vector2 YUp(engine::Vector2 canvasVector) { return {canvasVector.x, -canvasVector.y}; }

}  // namespace Quillon::input
