// Value tweens: a float from a start to an end value over a duration after an optional delay, shaped by an
// easing function, with an update callback each frame and a completion callback; loops restart or
// ping-pong, a number of passes or for ever; pause, resume and cancel by id, or pause and resume every
// tween of one target. The current loop advances them once a frame (a frame service attached on first
// use), in scaled time unless a tween asks for real time. IntTween is the same run as a value that its
// owner steps: an integer eased by a curve, after a delay. Main thread only.
#pragma once

#include <functional>

#include "engine/animation_curve.h"

namespace engine {

class Transform;

// An easing shape: the value between start and end at a progress of 0 to 1.
using Ease = float (*)(float start, float end, float progress);

enum class TweenLoop { None, Restart, PingPong };

struct TweenSettings {
  float from = 0;
  float to = 1;
  float seconds = 1;    // 0 or less finishes on the first update, at `to`
  Ease ease = nullptr;  // none is linear
  TweenLoop loop = TweenLoop::None;
  int passes = -1;        // with a loop: how many passes (a ping-pong pass is one way), -1 for ever
  bool realTime = false;  // unscaled frame time, so it runs at a time scale of 0
  // Seconds before the run starts; nothing is updated meanwhile, and a frame's excess goes into the run.
  float delay = 0;
  // What the tween moves, so that its owner can pause every tween of it at once; none by default.
  const Transform* target = nullptr;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  // Returns the tween's id, above 0. Its first update is the next frame's.
  static int Start(TweenSettings settings);
  // A paused tween keeps its place and gets no updates until resumed.
  static void Pause(int id);
  static void Resume(int id);
  // Every tween whose target is `target`; nothing for none.
  static void PauseTarget(const Transform* target);
  static void ResumeTarget(const Transform* target);
  // Ends a tween without its completion callback.
  static void Cancel(int id);
  static bool Exists(int id);
  static bool IsPaused(int id);
  static int Count();

  // Advances every tween by the frame's durations; the frame service calls it.
  static void Update(float scaledDelta, float realDelta);
  // Forgets every tween (tests; a loop change keeps them).
  static void Reset();
};

// An integer from one value to another over `seconds` after `delay`, eased by a curve over 0..1 (linear
// when the curve has no keys), rounded to the nearest whole number. Zero seconds or less ends at the
// first step after the delay.
class IntTween {
 public:
  IntTween(int from, int to, float seconds, float delay, AnimationCurve curve);

  // Advances by a frame's seconds; returns the value to show.
  int Step(float seconds);
  // Jumps to the end.
  int Complete();
  bool isComplete() const { return m_complete; }
  int value() const { return m_value; }

 private:
  int m_from;
  int m_to;
  float m_seconds;
  float m_delay;
  AnimationCurve m_curve;
  float m_elapsed = 0;
  int m_value;
  bool m_complete = false;
};

}  // namespace engine
