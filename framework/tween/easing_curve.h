// Easing shapes from a start to an end value (the Penner equations), a caller's curve, spring, punch and
// interpolation of angles on the circle.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation_curve.h"
#include "framework/core/enum_utils.h"

namespace Quillon {

// The numbers are table indexes in GetValue: 0 to 31 pick a shape in this same order. A new shape
// needs its place in that table and in the name table below.
enum class EaseType : std::int32_t {
  EaseInQuad = 0,
  EaseOutQuad = 1,
  EaseInOutQuad = 2,
  EaseInCubic = 3,
  EaseOutCubic = 4,
  EaseInOutCubic = 5,
  EaseInQuart = 6,
  EaseOutQuart = 7,
  EaseInOutQuart = 8,
  EaseInQuint = 9,
  EaseOutQuint = 10,
  EaseInOutQuint = 11,
  EaseInSine = 12,
  EaseOutSine = 13,
  EaseInOutSine = 14,
  EaseInExpo = 15,
  EaseOutExpo = 16,
  EaseInOutExpo = 17,
  EaseInCirc = 18,
  EaseOutCirc = 19,
  EaseInOutCirc = 20,
  Linear = 21,
  Spring = 22,
  EaseInBounce = 23,
  EaseOutBounce = 24,
  EaseInOutBounce = 25,
  EaseInBack = 26,
  EaseOutBack = 27,
  EaseInOutBack = 28,
  EaseInElastic = 29,
  EaseOutElastic = 30,
  EaseInOutElastic = 31,
  // Has no entry in the shape table: EasingCurve::Punch takes an amplitude in place of two ends.
  Punch = 32,
  Custom = 33,
};

// Gives the enum its names at compile time, one entry per enumerator. The easing test walks these
// entries, so a kind left out here would also miss its check of both ends.
template <>
struct EnumTable<EaseType> {
  static constexpr std::string_view FullName = "Quillon.EaseType";
  static constexpr EnumEntry<EaseType> Entries[] = {
      {EaseType::EaseInQuad, "EaseInQuad"},
      {EaseType::EaseOutQuad, "EaseOutQuad"},
      {EaseType::EaseInOutQuad, "EaseInOutQuad"},
      {EaseType::EaseInCubic, "EaseInCubic"},
      {EaseType::EaseOutCubic, "EaseOutCubic"},
      {EaseType::EaseInOutCubic, "EaseInOutCubic"},
      {EaseType::EaseInQuart, "EaseInQuart"},
      {EaseType::EaseOutQuart, "EaseOutQuart"},
      {EaseType::EaseInOutQuart, "EaseInOutQuart"},
      {EaseType::EaseInQuint, "EaseInQuint"},
      {EaseType::EaseOutQuint, "EaseOutQuint"},
      {EaseType::EaseInOutQuint, "EaseInOutQuint"},
      {EaseType::EaseInSine, "EaseInSine"},
      {EaseType::EaseOutSine, "EaseOutSine"},
      {EaseType::EaseInOutSine, "EaseInOutSine"},
      {EaseType::EaseInExpo, "EaseInExpo"},
      {EaseType::EaseOutExpo, "EaseOutExpo"},
      {EaseType::EaseInOutExpo, "EaseInOutExpo"},
      {EaseType::EaseInCirc, "EaseInCirc"},
      {EaseType::EaseOutCirc, "EaseOutCirc"},
      {EaseType::EaseInOutCirc, "EaseInOutCirc"},
      {EaseType::Linear, "Linear"},
      {EaseType::Spring, "Spring"},
      {EaseType::EaseInBounce, "EaseInBounce"},
      {EaseType::EaseOutBounce, "EaseOutBounce"},
      {EaseType::EaseInOutBounce, "EaseInOutBounce"},
      {EaseType::EaseInBack, "EaseInBack"},
      {EaseType::EaseOutBack, "EaseOutBack"},
      {EaseType::EaseInOutBack, "EaseInOutBack"},
      {EaseType::EaseInElastic, "EaseInElastic"},
      {EaseType::EaseOutElastic, "EaseOutElastic"},
      {EaseType::EaseInOutElastic, "EaseInOutElastic"},
      {EaseType::Punch, "Punch"},
      {EaseType::Custom, "Custom"},
  };
};

// Every shape takes (start, end, value) with value the progress, normally 0 to 1.
class EasingCurve {
 public:
  // The named shape; Custom evaluates the curve (none reads as Linear); Punch and unknown kinds are Linear.
  static float GetValue(EaseType easeType, float start, float end, float value,
                        const engine::AnimationCurve* curve = nullptr);

  // Starts slowly: 0.25 of the distance at half progress. Progress is not limited, so 2 gives four
  // times the distance.
  static float EaseInQuad(float start, float end, float value);
  // The in shape mirrored, 1 - in(1 - t): 0.75 at half progress. The cubic to quint pairs mirror
  // the same way.
  static float EaseOutQuad(float start, float end, float value);
  // The in shape squeezed into the first half and the out shape into the second: 0.125 at progress
  // 0.25, 0.5 at half.
  static float EaseInOutQuad(float start, float end, float value);
  // Higher powers start more slowly and finish steeper: at half progress cubic gives 0.125, quart
  // 0.0625 and quint 0.03125.
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float start, float end, float value);
  static float EaseInQuart(float start, float end, float value);
  static float EaseOutQuart(float start, float end, float value);
  static float EaseInOutQuart(float start, float end, float value);
  static float EaseInQuint(float start, float end, float value);
  static float EaseOutQuint(float start, float end, float value);
  static float EaseInOutQuint(float start, float end, float value);
  static float EaseInSine(float start, float end, float value);
  static float EaseOutSine(float start, float end, float value);
  static float EaseInOutSine(float start, float end, float value);
  // Begins 2^-10 of the distance past the start, as the power does not reach 0 there, and meets
  // the end at 1.
  static float EaseInExpo(float start, float end, float value);
  // Leaves from the start itself but stops 2^-10 of the distance short: from 0 to 1024 it ends on
  // 1023. A caller that needs the end value itself must assign it.
  static float EaseOutExpo(float start, float end, float value);
  static float EaseInOutExpo(float start, float end, float value);
  // Progress must stay within -1 to 1 here, 0 to 2 for EaseOutCirc and -0.5 to 1.5 for
  // EaseInOutCirc; outside, the square root is NaN.
  static float EaseInCirc(float start, float end, float value);
  static float EaseOutCirc(float start, float end, float value);
  static float EaseInOutCirc(float start, float end, float value);
  // The progress limited to 0..1 first.
  static float Linear(float start, float end, float value);
  // Limits the progress like Linear, yet the value can pass the end: about 1.05 of the distance at
  // half progress.
  static float Spring(float start, float end, float value);
  static float EaseInBounce(float start, float end, float value);
  // For progress 0 to 1 it stays between the ends, touching the end value three times before it
  // rests there at 1.
  static float EaseOutBounce(float start, float end, float value);
  static float EaseInOutBounce(float start, float end, float value);
  static float EaseInBack(float start, float end, float value);
  static float EaseOutBack(float start, float end, float value);
  static float EaseInOutBack(float start, float end, float value);
  // Swings to both sides of the start, wider and wider, before it reaches the end; EaseOutElastic
  // instead swings around the end and settles.
  static float EaseInElastic(float start, float end, float value);
  static float EaseOutElastic(float start, float end, float value);
  static float EaseInOutElastic(float start, float end, float value);
  // The curve's output is the fraction and is not limited, so a curve ending at 0 brings the value
  // back to start.
  static float CustomEase(float start, float end, float value, const engine::AnimationCurve& curve);

  // A decaying shake: 0 at 0 and 1.
  static float Punch(float amplitude, float value);
  // Degrees from start to end the short way round the circle; not brought back into 0..360.
  static float CLerp(float start, float end, float value);
};

}  // namespace Quillon
