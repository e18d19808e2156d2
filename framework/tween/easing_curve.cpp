/*
 * Turns a progress value into a value between or around two ends. GetValue maps an ease kind to a
 * shape through a table; the shapes can equally be called directly and keep no state. Most compute
 * a fraction that goes from 0 to 1, scale it by end - start and add start. Most in-out shapes
 * double the progress to u and switch formula at u = 1, where both halves give the midpoint. Of
 * the shapes here, only Linear and Spring limit the progress themselves.
 */
#include "framework/tween/easing_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quillon {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back shapes overshoot: EaseInBack dips about 10% of the distance below the
// start, near t = 0.42.
constexpr float kBack = 1.70158f;
// Larger because the in-out shape halves each side: a dip of about 0.2, halved, is again about
// 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period, so ElasticWave(0) is sin(-pi/2) = -1. That makes EaseOutElastic begin at -c +
// c = 0 and lets the halves of the in-out shape meet at the midpoint.
constexpr float kElasticShift = kElasticPeriod / 4;

float Pow2(float exponent) { return std::pow(2.0f, exponent); }

float ElasticWave(float w) { return std::sin((w - kElasticShift) * (2 * kPi) / kElasticPeriod); }

}  // namespace

float EasingCurve::GetValue(EaseType easeType, float start, float end, float value,
                            const engine::AnimationCurve* curve) {
  using F = float (*)(float, float, float);
  // Indexed by the numeric EaseType, so the order must follow the enum from 0 to 31; a shape
  // inserted or moved in one place alone would pair kinds with the wrong functions.
  static constexpr F kShapes[] = {
      EaseInQuad,     EaseOutQuad,      EaseInOutQuad,  EaseInCubic, EaseOutCubic,  EaseInOutCubic,
      EaseInQuart,    EaseOutQuart,     EaseInOutQuart, EaseInQuint, EaseOutQuint,  EaseInOutQuint,
      EaseInSine,     EaseOutSine,      EaseInOutSine,  EaseInExpo,  EaseOutExpo,   EaseInOutExpo,
      EaseInCirc,     EaseOutCirc,      EaseInOutCirc,  Linear,      Spring,        EaseInBounce,
      EaseOutBounce,  EaseInOutBounce,  EaseInBack,     EaseOutBack, EaseInOutBack, EaseInElastic,
      EaseOutElastic, EaseInOutElastic,
  };
  const auto index = static_cast<std::int32_t>(easeType);
  if (easeType == EaseType::Custom && curve) return CustomEase(start, end, value, *curve);
  // Punch (32) and Custom without a curve (33) lie past the 32 entries, and a negative number cast
  // to the enum fails the first test.
  if (index >= 0 && index < static_cast<std::int32_t>(std::size(kShapes)))
    return kShapes[index](start, end, value);
  return Linear(start, end, value);
}

float EasingCurve::EaseInQuad(float start, float end, float t) { return (end - start) * t * t + start; }

float EasingCurve::EaseOutQuad(float start, float end, float t) {
  return -(end - start) * t * (t - 2) + start;
}

float EasingCurve::EaseInOutQuad(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return c / 2 * u * u + start;
  // w restarts at 0 for the second half: t = 0.75 gives u = 1.5, w = 0.5 and 0.875 of the
  // distance.
  const float w = u - 1;
  return -c / 2 * (w * (w - 2) - 1) + start;
}

float EasingCurve::EaseInCubic(float start, float end, float t) { return (end - start) * t * t * t + start; }

float EasingCurve::EaseOutCubic(float start, float end, float t) {
  const float w = t - 1;
  return (end - start) * (w * w * w + 1) + start;
}

float EasingCurve::EaseInOutCubic(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return c / 2 * u * u * u + start;
  const float w = u - 2;
  return c / 2 * (w * w * w + 2) + start;
}

float EasingCurve::EaseInQuart(float start, float end, float t) {
  return (end - start) * t * t * t * t + start;
}

float EasingCurve::EaseOutQuart(float start, float end, float t) {
  const float w = t - 1;
  // An even power loses the sign of w, so this uses 1 - w^4 where the odd powers use w^n + 1.
  return -(end - start) * (w * w * w * w - 1) + start;
}

float EasingCurve::EaseInOutQuart(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return c / 2 * u * u * u * u + start;
  const float w = u - 2;
  return -c / 2 * (w * w * w * w - 2) + start;
}

float EasingCurve::EaseInQuint(float start, float end, float t) {
  return (end - start) * t * t * t * t * t + start;
}

float EasingCurve::EaseOutQuint(float start, float end, float t) {
  const float w = t - 1;
  return (end - start) * (w * w * w * w * w + 1) + start;
}

float EasingCurve::EaseInOutQuint(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return c / 2 * u * u * u * u * u + start;
  const float w = u - 2;
  return c / 2 * (w * w * w * w * w + 2) + start;
}

float EasingCurve::EaseInSine(float start, float end, float t) {
  const float c = end - start;
  return -c * std::cos(t * (kPi / 2)) + c + start;
}

float EasingCurve::EaseOutSine(float start, float end, float t) {
  return (end - start) * std::sin(t * (kPi / 2)) + start;
}

float EasingCurve::EaseInOutSine(float start, float end, float t) {
  return -(end - start) / 2 * (std::cos(kPi * t) - 1) + start;
}

float EasingCurve::EaseInExpo(float start, float end, float t) {
  return (end - start) * Pow2(10 * (t - 1)) + start;
}

float EasingCurve::EaseOutExpo(float start, float end, float t) {
  return (end - start) * (-Pow2(-10 * t) + 1) + start;
}

float EasingCurve::EaseInOutExpo(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  // Both halves give c / 2 at u = 1; the outer ends are off by c / 2048, half the offset of the
  // one-sided shapes.
  if (u < 1) return c / 2 * Pow2(10 * (u - 1)) + start;
  const float w = u - 1;
  return c / 2 * (-Pow2(-10 * w) + 2) + start;
}

float EasingCurve::EaseInCirc(float start, float end, float t) {
  return -(end - start) * (std::sqrt(1 - t * t) - 1) + start;
}

float EasingCurve::EaseOutCirc(float start, float end, float t) {
  const float w = t - 1;
  return (end - start) * std::sqrt(1 - w * w) + start;
}

float EasingCurve::EaseInOutCirc(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return -c / 2 * (std::sqrt(1 - u * u) - 1) + start;
  const float w = u - 2;
  return c / 2 * (std::sqrt(1 - w * w) + 1) + start;
}

float EasingCurve::Linear(float start, float end, float t) {
  return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
}

float EasingCurve::Spring(float start, float end, float t) {
  // Must come before the power below: for t above 1, a negative base with exponent 2.2 would give
  // NaN.
  t = std::clamp(t, 0.0f, 1.0f);
  const float s =
      (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  return start + (end - start) * s;
}

float EasingCurve::EaseInBounce(float start, float end, float t) {
  const float c = end - start;
  // The out shape played backwards over the distance c, with start added once at the end.
  return c - EaseOutBounce(0, c, 1 - t) + start;
}

float EasingCurve::EaseOutBounce(float start, float end, float t) {
  const float c = end - start;
  // This is 2.75 squared, so the first parabola reaches 1 at t = 1 / 2.75. The later arcs are the
  // same parabola with lowest points 0.75, 0.9375 and 0.984375, and neighbouring arcs meet at 1.
  // For t = 0.5, w is about -0.04545, k * w * w is 0.015625 and the fraction 0.765625.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return c * (k * t * t) + start;
  if (t < 2 / 2.75f) {
    const float w = t - 1.5f / 2.75f;
    return c * (k * w * w + 0.75f) + start;
  }
  if (t < 2.5f / 2.75f) {
    const float w = t - 2.25f / 2.75f;
    return c * (k * w * w + 0.9375f) + start;
  }
  const float w = t - 2.625f / 2.75f;
  return c * (k * w * w + 0.984375f) + start;
}

float EasingCurve::EaseInOutBounce(float start, float end, float t) {
  const float c = end - start;
  if (t < 0.5f) return EaseInBounce(0, c, 2 * t) * 0.5f + start;
  return EaseOutBounce(0, c, 2 * t - 1) * 0.5f + c * 0.5f + start;
}

float EasingCurve::EaseInBack(float start, float end, float t) {
  // The last bracket is negative until t = kBack / (kBack + 1), about 0.63, which pulls the value
  // behind the start.
  return (end - start) * t * t * ((kBack + 1) * t - kBack) + start;
}

float EasingCurve::EaseOutBack(float start, float end, float t) {
  const float w = t - 1;
  return (end - start) * (w * w * ((kBack + 1) * w + kBack) + 1) + start;
}

float EasingCurve::EaseInOutBack(float start, float end, float t) {
  const float c = end - start;
  const float u = 2 * t;
  if (u < 1) return c / 2 * (u * u * ((kBackInOut + 1) * u - kBackInOut)) + start;
  const float w = u - 2;
  return c / 2 * (w * w * ((kBackInOut + 1) * w + kBackInOut) + 2) + start;
}

float EasingCurve::EaseInElastic(float start, float end, float t) {
  const float c = end - start;
  // Pins the start: the formula alone would miss it by about 0.0005 of the distance, since 2^-10
  // is not 0.
  if (t == 0) return start;
  if (t == 1) return start + c;
  const float w = t - 1;
  return -(c * Pow2(10 * w) * ElasticWave(w)) + start;
}

float EasingCurve::EaseOutElastic(float start, float end, float t) {
  const float c = end - start;
  if (t == 0) return start;
  if (t == 1) return start + c;
  // At t = 0.1 the power and the wave are both 0.5, so the value is 1.25 of the distance.
  return c * Pow2(-10 * t) * ElasticWave(t) + c + start;
}

float EasingCurve::EaseInOutElastic(float start, float end, float t) {
  const float c = end - start;
  if (t == 0) return start;
  const float u = 2 * t;
  if (u == 2) return start + c;
  const float w = u - 1;
  if (u < 1) return -0.5f * (c * Pow2(10 * w) * ElasticWave(w)) + start;
  return c * Pow2(-10 * w) * ElasticWave(w) * 0.5f + c + start;
}

float EasingCurve::CustomEase(float start, float end, float value, const engine::AnimationCurve& curve) {
  return start + (end - start) * curve.Evaluate(value);
}

float EasingCurve::Punch(float amplitude, float value) {
  // At 1 the formula would still leave about 0.0008 of the amplitude, so the end is forced to 0.
  if (value == 0 || value == 1) return 0;
  return amplitude * Pow2(-10 * value) * std::sin(value * (2 * kPi) / kElasticPeriod);
}

float EasingCurve::CLerp(float start, float end, float value) {
  float difference = end - start;
  // Adds or takes off a single turn, so the short way needs ends no more than 540 degrees apart.
  // From 350 to 10 the difference is -340, becomes 20, and half of it gives 360. A difference of
  // exactly 180 keeps its direction.
  if (difference < -180) {
    difference += 360;
  } else if (difference > 180) {
    difference -= 360;
  }
  return start + difference * value;
}

}  // namespace Quillon
