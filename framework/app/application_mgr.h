// The application object: scheduled callbacks in real or game time, a host for routines, pause and focus
// events, reset and exit, and the application mode.
#pragma once

#include <list>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "framework/core/event_listener.h"
#include "framework/settings/application_mode.h"

namespace Quillon {

using ScheduledCallback = Callback<void(const UserData& userData)>;
using FocusChangedCallback = Callback<void(bool focused, const UserData& userData)>;

class FocusChangedListener : public EventListener<FocusChangedCallback> {
 public:
  using EventListener::EventListener;
  void Fire(bool focused) const { m_callback(focused, m_userData); }
};

// One scheduled entry.
struct SchedulerContext {
  float m_startTime = 0;  // real time since start-up at scheduling
  float m_secondsToWait = 0;
  bool m_realTime = false;
  ScheduledCallback m_callback;
  UserData m_userData;
  float m_secondsWaited = 0;

  // The start plus the delay, a game-time delay multiplied by the current time scale.
  float EstimateTargetTime() const;
};

// Added to the root object at launch; survives scene loads. The schedule is kept sorted by estimated target
// time at insertion. Each frame every entry accumulates its wait (real time since scheduling, or the frame's
// scaled duration), the due entries leave the schedule, and then they are called in order: callbacks
// scheduled or cancelled by those calls take effect from the next frame. A callback that throws is logged
// on the System channel and reported to the loop; the other due callbacks still run.
class ApplicationMgr : public engine::Component {
 public:
  static constexpr ApplicationMode DEFAULT_MODE = ApplicationMode::INTERNAL;
  static constexpr float AUTO_RESET_ON_ERROR_TIMEOUT = 1.0f;

  // The live instance, or none.
  static ApplicationMgr* Get();
  // Read once from the client variable "Application.Mode": exactly "Public" (the default) is PUBLIC, any
  // other text INTERNAL.
  static ApplicationMode GetMode() { return GetApplicationMode(); }
  static bool IsInternal() { return IsInternalMode(); }
  static bool IsPublic() { return IsPublicMode(); }

  // False, changing nothing, for an invalid callback or for a callback already scheduled with the same user
  // data (that entry keeps its time).
  bool ScheduleCallback(float secondsToWait, bool realTime, ScheduledCallback cb, UserData userData = {});
  // Due at the next frame, at any time scale.
  bool ScheduleNextFrame(ScheduledCallback cb, UserData userData = {});
  // Removes the first entry with an equal callback and the same user data.
  bool CancelScheduledCallback(const ScheduledCallback& cb, const UserData& userData = {});
  void ClearSchedule();
  const std::list<SchedulerContext>& GetSchedule() const { return m_schedulerContexts; }

  // False when an equal listener is there already.
  bool AddFocusChangedListener(FocusChangedCallback callback, UserData userData = {});
  bool RemoveFocusChangedListener(const FocusChangedCallback& callback, const UserData& userData = {});
  bool HasFocus() const { return m_focused; }

  // Resets at the end of this frame; IsResetting() is true from now until then.
  void Reset();
  void ResetImmediately();
  // Resets (at the end of the frame) when an error comes less than AUTO_RESET_ON_ERROR_TIMEOUT after a
  // resume, at most once per resume.
  bool ResetOnErrorIfNecessary();
  bool IsResetting() const { return m_resetting; }
  float LastResetTime() const { return m_lastResetTime; }

  // Quits; a frame later when error reports are still being sent.
  void Exit();
  bool IsExiting() const { return m_exiting; }

  engine::Event<> Resetting;
  engine::Event<> Paused;
  engine::Event<> Unpaused;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void RunScheduler();
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  // Frees the bundle assets nothing holds.
  void OnApplicationQuit();
  // Runs in the background, with background loading at low priority.
  void ApplyEngineSettings();
  engine::Routine ResetAtEndOfFrame();
  engine::Routine QuitAfterAFrame();

  bool m_exiting = false;
  bool m_focused = false;
  float m_lastResumeTime = 0;
  float m_lastResetTime = 0;
  bool m_hasResetSinceLastResume = false;
  bool m_resetting = false;
  engine::ListenerList<FocusChangedListener> m_focusChangedListeners;
  std::list<SchedulerContext> m_schedulerContexts;
};

}  // namespace Quillon
