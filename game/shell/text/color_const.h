// The game's fixed colours: texts (ColorConst) and item qualities (QualityConst).
#pragma once

#include <cstdint>

#include "engine/value_types.h"

namespace game {

class ConfEquipRandProp;

namespace detail {
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
}  // namespace detail

struct ColorConst {
  static constexpr engine::Color text = detail::Rgb(16, 118, 168);
  static constexpr engine::Color sys = detail::Rgb(142, 132, 0);
  static constexpr engine::Color error = detail::Rgb(96, 72, 62);
  static constexpr engine::Color title = detail::Rgb(217, 188, 106);
  static constexpr engine::Color gray = detail::Rgb(178, 178, 178);
  static constexpr engine::Color black = detail::Rgb(50, 50, 50);
  static constexpr engine::Color red = detail::Rgb(171, 43, 43);
};

struct QualityConst {
  static constexpr engine::Color white = detail::Rgb(78, 56, 47);  // a dark brown, for text on light paper
  static constexpr engine::Color gray = detail::Rgb(128, 128, 128);
  static constexpr engine::Color green = detail::Rgb(37, 180, 26);
  static constexpr engine::Color blue = detail::Rgb(30, 109, 230);
  static constexpr engine::Color purple = detail::Rgb(211, 70, 229);
  static constexpr engine::Color golden = detail::Rgb(198, 158, 0);
  static constexpr engine::Color orange = detail::Rgb(240, 96, 17);
  static constexpr engine::Color red = detail::Rgb(209, 49, 0);
  static constexpr engine::Color limitRed = detail::Rgb(250, 60, 60);

  // 0 and 1 white, 2 green, 3 blue, 4 purple, 5 golden, 6 orange; any other is logged on Dev and golden.
  static engine::Color GetColor(std::int32_t quality);
  // White up to the row's whiteProp, green up to greenProp, blue up to blueProp, purple above.
  static engine::Color GetEquipColor(const ConfEquipRandProp& cfgRand, std::int32_t val);
};

}  // namespace game
