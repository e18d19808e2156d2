// Frame time of a loop: real time since start, unscaled and scaled frame durations, time scale, frame count,
// target frame rate. The static accessors read the current loop's; with no loop they answer zeros.
#pragma once

namespace engine {

class Clock;

// Where a frame stands; routines use it to know which waits may finish in this frame.
enum class FramePhase { BetweenFrames, Services, Start, Update, Routines, LateUpdate, EndOfFrame, Destroy };

class Time {
 public:
  explicit Time(Clock& clock);
  ~Time();
  Time(const Time&) = delete;
  Time& operator=(const Time&) = delete;

  // The current loop's time, or null.
  static Time* Current();

  // Scaled: follows the time scale.
  static float deltaTime();
  static float time();
  // Unscaled: the frame's real duration, and real time at the frame's start.
  static float unscaledDeltaTime();
  static float unscaledTime();
  // Real time now (not frozen at the frame's start).
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  // Takes effect from the next frame's durations; a negative or undefined scale counts as 0.
  static void setTimeScale(float scale);
  // 0 during the first frame, one more after each completed frame.
  static int frameCount();
  // Frames per second that the loop paces itself to; 0 or less runs unpaced.
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);

  // The loop's side.
  void BeginFrame();
  void EnterPhase(FramePhase phase) { m_phase = phase; }
  void EndFrame();
  FramePhase phase() const { return m_phase; }
  bool inFrame() const { return m_phase != FramePhase::BetweenFrames; }
  int frame() const { return m_frame; }
  double scaledTime() const { return m_scaledTime; }
  double RealNow() const;
  // The clock's reading at a real time since start.
  double ClockTimeAt(double realTimeSinceStart) const { return m_clockStart + realTimeSinceStart; }
  double frameStartRealTime() const { return m_frameStart; }
  float scale() const { return m_timeScale; }
  void setScale(float scale);
  int targetRate() const { return m_targetFrameRate; }
  void setTargetRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
  float frameDelta() const { return m_scaledDelta; }
  float unscaledFrameDelta() const { return m_unscaledDelta; }

 private:
  Clock& m_clock;
  double m_clockStart;
  double m_frameStart = 0;  // real time since start at the start of the current (or last) frame
  double m_scaledTime = 0;
  float m_unscaledDelta = 0;
  float m_scaledDelta = 0;  // with the scale in force when the frame began
  float m_timeScale = 1;
  int m_frame = 0;
  int m_targetFrameRate = 60;
  FramePhase m_phase = FramePhase::BetweenFrames;
  Time* m_previous;
};

}  // namespace engine
