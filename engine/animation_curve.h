// Animation curves: keys of time, value and tangents, evaluated by cubic Hermite segments, with wrap modes
// before the first and after the last key.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
  float outTangent = 0;  // slope leaving the key; infinite makes the segment after it a step

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// The numbers are those stored in curve texts.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight segment between two points; a constant curve when the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Keeps the keys ordered by time; a key at a time that already has one is refused with -1.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

  const std::vector<Keyframe>& keys() const { return m_keys; }
  int length() const { return static_cast<int>(m_keys.size()); }

  WrapMode preWrapMode() const { return m_preWrapMode; }
  void setPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
  WrapMode postWrapMode() const { return m_postWrapMode; }
  void setPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

  // 0 without keys, the key's value with one; outside the keys Loop repeats, PingPong mirrors and every
  // other mode holds the end value.
  float Evaluate(float time) const;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> m_keys;
  WrapMode m_preWrapMode = WrapMode::ClampForever;
  WrapMode m_postWrapMode = WrapMode::ClampForever;
};

}  // namespace engine
