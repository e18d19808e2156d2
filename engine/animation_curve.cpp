/*
 * Keeps keys sorted by time and unique, which lets evaluation find the segment around a time by
 * binary search. A time outside the keys is first wrapped into their range, then the cubic between
 * the two neighbouring keys gives the value.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // With both inner tangents equal to the slope, the cubic becomes a straight line.
  return AnimationCurve({Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                   [](const Keyframe& k, float time) { return k.time < time; });
  if (at != m_keys.end() && at->time == key.time) return -1;
  const auto inserted = m_keys.insert(at, key);
  return static_cast<int>(inserted - m_keys.begin());
}

// Needs at least one key; Evaluate returns earlier for none or one.
float AnimationCurve::WrapTime(float time) const {
  const float start = m_keys.front().time;
  const float end = m_keys.back().time;
  const float span = end - start;
  const WrapMode mode = time < start ? m_preWrapMode : m_postWrapMode;
  if (span <= 0 || (time >= start && time <= end)) return time;
  if (mode == WrapMode::Loop) {
    // fmod keeps the sign: over keys 0 to 2, time -0.5 gives -0.5, and adding the span makes it
    // 1.5.
    float offset = std::fmod(time - start, span);
    if (offset < 0) offset += span;
    return start + offset;
  }
  if (mode == WrapMode::PingPong) {
    float offset = std::fmod(time - start, 2 * span);
    if (offset < 0) offset += 2 * span;
    // The second half of the double span runs backwards: over 0 to 2, time 3 becomes 2 - (3 - 2) =
    // 1.
    return offset <= span ? start + offset : end - (offset - span);
  }
  return std::clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  if (m_keys.size() == 1) return m_keys.front().value;
  time = WrapTime(time);
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The search finds the first key after the time, so the time of the last key itself ends up
  // here.
  if (next == m_keys.end()) return m_keys.back().value;
  if (next == m_keys.begin()) return m_keys.front().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float t = (time - a.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  // The tangents are slopes per unit of time, while t runs from 0 to 1, so each is scaled by dt.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * dt * a.outTangent +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * dt * b.inTangent;
}

}  // namespace engine
