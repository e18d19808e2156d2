// The main loop: steps frames over one world with time from one clock, and carries the application's
// pause, focus and quit events.
//
// A frame runs, in order: the frame services (asset bundle loads are pumped by one), Start of components
// that have not started, Update, due routines, LateUpdate, end-of-frame routines, then the destruction
// of what was destroyed during the frame.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/callback.h"
#include "engine/clock.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

class Loop {
 public:
  // Becomes the current loop (and its world and time the current ones) until it is destroyed.
  explicit Loop(Clock& clock);
  // Destroys every object with its hooks.
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  static Loop* Current();
  // Distinct for every loop the process makes, so a facility that attaches a frame service to the current
  // loop can tell a new loop from the one it attached to.
  std::uint64_t serial() const { return m_serial; }
  // The calling thread is the one that made the current loop; false, from any thread, while there is none.
  static bool IsMainThread();

  Time& time() { return m_time; }
  World& world() { return *m_world; }
  RoutineScheduler& routines() { return m_world->routines(); }

  // One frame at the clock's present time.
  void Step();
  // Up to count frames, each frameSeconds of clock time after the previous one began (a manual clock jumps,
  // the real clock sleeps); stops early when quit was asked for. Returns the frames run.
  int RunFrames(int count, double frameSeconds);
  // Frames paced to the target frame rate until quit is asked for or maxFrames have run; then raises
  // applicationQuit. Returns the frames run.
  int Run(std::optional<int> maxFrames = std::nullopt);

  // Asks the loop to end after the current frame (at once between frames): applicationQuit is raised once.
  void Quit();
  bool quitRequested() const { return m_quitRequested; }

  // Work run at the start of every frame, in the order added; asset bundle loads complete through one.
  int AddFrameService(std::function<void()> service);
  void RemoveFrameService(int id);

  // What the platform reports; listeners are called at once.
  void NotifyPause(bool paused) { applicationPause.Invoke(paused); }
  void NotifyFocus(bool focused) { applicationFocus.Invoke(focused); }

  Event<bool> applicationPause;  // true when the application goes to the background
  Event<bool> applicationFocus;
  Event<> applicationQuit;
  // Failures thrown by hooks, routines and frame services; the frame goes on after each.
  Event<std::exception_ptr> unhandledException;
  int unhandledExceptionCount() const { return m_failureCount; }

 private:
  struct FrameService {
    int id;
    std::function<void()> run;
    bool removed = false;  // removed while the services ran; goes once they have
  };

  void RunFrameServices();
  void Report(std::exception_ptr failure);
  void RaiseQuit();

  Clock& m_clock;
  Time m_time;
  std::unique_ptr<World> m_world;
  // Each service apart, so that one added while the services run moves no running function.
  std::vector<std::unique_ptr<FrameService>> m_services;
  bool m_runningServices = false;
  int m_nextServiceId = 1;
  bool m_quitRequested = false;
  bool m_quitRaised = false;
  int m_failureCount = 0;
  Loop* m_previous;
  std::uint64_t m_serial;
  std::thread::id m_thread;
};

}  // namespace engine
