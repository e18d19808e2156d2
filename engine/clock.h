// Clocks: the one source of real time for a loop; a manual clock for tests, the system's steady clock for the
// client.
#pragma once

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start; never decreases.
  virtual double Now() = 0;
  // Returns at or after the given Now() value: the real clock sleeps, the manual clock jumps there.
  virtual void WaitUntil(double time) = 0;
};

// Time moves only when a test moves it, so frames of any length step without sleeping.
class ManualClock final : public Clock {
 public:
  double Now() override { return m_now; }
  void WaitUntil(double time) override {
    if (time > m_now) m_now = time;
  }
  void Advance(double seconds) {
    if (seconds > 0) m_now += seconds;
  }

 private:
  double m_now = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double Now() override;
  void WaitUntil(double time) override;

 private:
  long long m_startNanoseconds;
};

}  // namespace engine
