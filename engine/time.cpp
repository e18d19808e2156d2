/*
 * Keeps the frame times of a loop and decides which Time the static accessors read. A new Time
 * becomes the current one and remembers the one before it, which its destructor puts back.
 * BeginFrame takes the durations from the clock, and EndFrame closes the frame and counts it.
 */
#include "engine/time.h"

#include <cmath>

#include "engine/clock.h"

namespace engine {
namespace {

Time* g_timeCurrent = nullptr;

}  // namespace

Time::Time(Clock& clock) : m_clock(clock), m_clockStart(clock.Now()), m_previous(g_timeCurrent) {
  g_timeCurrent = this;
}

Time::~Time() {
  // m_previous is a plain pointer, so nested Times have to go in the reverse order of their
  // making.
  if (g_timeCurrent == this) g_timeCurrent = m_previous;
}

Time* Time::Current() { return g_timeCurrent; }

float Time::deltaTime() { return g_timeCurrent ? g_timeCurrent->m_scaledDelta : 0.0f; }
float Time::time() { return g_timeCurrent ? static_cast<float>(g_timeCurrent->m_scaledTime) : 0.0f; }
float Time::unscaledDeltaTime() { return g_timeCurrent ? g_timeCurrent->m_unscaledDelta : 0.0f; }
float Time::unscaledTime() { return g_timeCurrent ? static_cast<float>(g_timeCurrent->m_frameStart) : 0.0f; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return g_timeCurrent ? g_timeCurrent->RealNow() : 0.0; }
float Time::timeScale() { return g_timeCurrent ? g_timeCurrent->m_timeScale : 1.0f; }
void Time::setTimeScale(float scale) {
  if (g_timeCurrent) g_timeCurrent->setScale(scale);
}
int Time::frameCount() { return g_timeCurrent ? g_timeCurrent->m_frame : 0; }
int Time::targetFrameRate() { return g_timeCurrent ? g_timeCurrent->m_targetFrameRate : 0; }
void Time::setTargetFrameRate(int framesPerSecond) {
  if (g_timeCurrent) g_timeCurrent->m_targetFrameRate = framesPerSecond;
}

double Time::RealNow() const { return m_clock.Now() - m_clockStart; }

// Infinity and NaN become 0 as well; in m_scaledTime, which is a running sum, either would stay
// for good.
void Time::setScale(float scale) { m_timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f; }

void Time::BeginFrame() {
  double now = RealNow();
  // Needs the old m_frameStart, so it comes before the update. With the last start at 2.00, now at
  // 2.02 and a scale of 0.5, the unscaled delta is 0.02 and the scaled one 0.01.
  m_unscaledDelta = static_cast<float>(now - m_frameStart);
  m_frameStart = now;
  m_scaledDelta = m_unscaledDelta * m_timeScale;
  m_scaledTime += static_cast<double>(m_unscaledDelta) * m_timeScale;
  m_phase = FramePhase::Services;
}

void Time::EndFrame() {
  m_phase = FramePhase::BetweenFrames;
  ++m_frame;
}

}  // namespace engine
