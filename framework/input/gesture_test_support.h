// Test support for the input components: a touch screen of a given size and touches to inject.
#pragma once

#include "engine/device.h"
#include "engine/input/input.h"

namespace Quillon::testing {

inline void UseTouchScreen(int width = 1280, int height = 720) {
  engine::DeviceFacts facts;
  facts.touchSupported = true;
  facts.screenWidth = width;
  facts.screenHeight = height;
  engine::Device::Set(facts);
}

inline engine::Touch MakeTouch(int id, engine::TouchPhase phase, engine::Vector2 position,
                               engine::Vector2 delta = {}, int taps = 1) {
  engine::Touch touch;
  touch.fingerId = id;
  touch.phase = phase;
  touch.position = position;
  touch.deltaPosition = delta;
  touch.tapCount = taps;
  return touch;
}

}  // namespace Quillon::testing
