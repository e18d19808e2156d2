/*
 * Keeps one application-wide component that runs delayed callbacks and passes on reset, pause and
 * focus changes. Awake publishes the instance and subscribes it to the loop's events, and
 * OnDestroy undoes the subscriptions. Callers queue work in a list ordered by estimated due time,
 * which Update drains once a frame. Resets and exits may be put off by a routine, while resume
 * time and a reset flag together decide whether an error may trigger a reset.
 */
#include "framework/app/application_mgr.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/time.h"
#include "framework/core/caught_failure.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/report/error_reporter.h"
#include "framework/settings/vars.h"

namespace Quillon {

namespace {

// Built on first use, so no other static initializer can reach it too early. The reference is
// weak: it does not own the manager, which Awake stores here.
engine::WeakRef<ApplicationMgr>& Instance() {
  static engine::WeakRef<ApplicationMgr> instance;
  return instance;
}

float TimeFactor(bool realTime) { return realTime ? 1.0f : engine::Time::timeScale(); }

std::string CurrentStackTrace() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  // backtrace_symbols returns a single malloc'd block holding the pointers and their strings, so
  // one free releases it all. On failure it returns null, and the loop below then leaves the trace
  // empty.
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
  std::string trace;
  // Starts at 1 to leave out the innermost frame.
  for (int i = 1; symbols && i < count; ++i) {
    trace += symbols.get()[i];
    trace += '\n';
  }
  return trace;
}

}  // namespace

// Used only to place entries in the list. The time scale is read at each call, so the estimate of
// a waiting game-time entry shifts when the scale changes; whether an entry is due is decided by
// RunScheduler from m_secondsWaited.
float SchedulerContext::EstimateTargetTime() const {
  return m_startTime + m_secondsToWait * TimeFactor(m_realTime);
}

ApplicationMgr* ApplicationMgr::Get() { return Instance().Get(); }

bool ApplicationMgr::ScheduleCallback(float secondsToWait, bool realTime, ScheduledCallback cb,
                                      UserData userData) {
  if (!GeneralUtils::IsCallbackValid(cb)) return false;
  // The pair of callback and user data identifies an entry: the same callback may wait twice with
  // different data, but a repeated pair is refused and the first entry keeps its timing.
  for (const auto& entry : m_schedulerContexts) {
    if (entry.m_callback == cb && entry.m_userData == userData) return false;
  }
  SchedulerContext context;
  context.m_startTime = engine::Time::realtimeSinceStartup();
  context.m_secondsToWait = secondsToWait;
  context.m_realTime = realTime;
  context.m_callback = std::move(cb);
  context.m_userData = std::move(userData);

  // After the last entry due no later than the new one, so that equal targets keep the order of scheduling.
  const float target = context.m_startTime + secondsToWait * TimeFactor(realTime);
  auto position = m_schedulerContexts.end();
  // With targets 5, 8, 8 and 12 waiting, a new 8 steps back past the 12 only and lands after both
  // others.
  while (position != m_schedulerContexts.begin() && std::prev(position)->EstimateTargetTime() > target)
    --position;
  m_schedulerContexts.insert(position, std::move(context));
  return true;
}

// A wait of zero is met by the first scheduler pass that finds the entry. Scheduled from within a
// callback of a pass, it runs in the following pass.
bool ApplicationMgr::ScheduleNextFrame(ScheduledCallback cb, UserData userData) {
  return ScheduleCallback(0, false, std::move(cb), std::move(userData));
}

bool ApplicationMgr::CancelScheduledCallback(const ScheduledCallback& cb, const UserData& userData) {
  if (!GeneralUtils::IsCallbackValid(cb)) return false;
  auto found = std::find_if(
      m_schedulerContexts.begin(), m_schedulerContexts.end(),
      [&](const SchedulerContext& entry) { return entry.m_callback == cb && entry.m_userData == userData; });
  if (found == m_schedulerContexts.end()) return false;
  // Erasing one match is enough, since ScheduleCallback refuses duplicates.
  m_schedulerContexts.erase(found);
  return true;
}

// Entries that a running pass has already collected are no longer in this list, so they still run.
void ApplicationMgr::ClearSchedule() { m_schedulerContexts.clear(); }

void ApplicationMgr::RunScheduler() {
  if (m_schedulerContexts.empty()) return;
  const float now = engine::Time::realtimeSinceStartup();
  const float frameTime = engine::Time::deltaTime();
  // Due entries leave the list before any callback runs. A callback may therefore schedule, cancel
  // or clear without disturbing the iteration, and may schedule itself again without being refused
  // as a duplicate.
  std::vector<SchedulerContext> due;
  // Visits the whole list instead of stopping at the first entry not yet due, because real-time
  // and game-time waits advance differently and list order does not prove which are due.
  for (auto entry = m_schedulerContexts.begin(); entry != m_schedulerContexts.end();) {
    if (entry->m_realTime) {
      // Real-time waits are measured from the start: scheduled at 10 with a wait of 3, an entry is
      // due in the first pass at 13 or later. Game-time waits add up frame deltas instead.
      entry->m_secondsWaited = now - entry->m_startTime;
    } else {
      entry->m_secondsWaited += frameTime;
    }
    if (entry->m_secondsWaited >= entry->m_secondsToWait) {
      due.push_back(std::move(*entry));
      entry = m_schedulerContexts.erase(entry);
    } else if (!GeneralUtils::IsCallbackValid(entry->m_callback)) {
      entry = m_schedulerContexts.erase(entry);
    } else {
      ++entry;
    }
  }
  for (const auto& entry : due) {
    // A due entry whose target object is gone (before this pass or by an earlier callback of it) is dropped
    // with the same message: calling it would reach a destroyed object.
    if (!GeneralUtils::IsCallbackValid(entry.m_callback)) continue;
    // Caught per entry, so one failure does not keep the remaining due callbacks from running. The
    // failed entry is not retried.
    try {
      entry.m_callback(entry.m_userData);
    } catch (...) {
      ReportCaughtFailure(*this, "ApplicationMgr.Update() - a scheduled callback failed");
    }
  }
}

bool ApplicationMgr::AddFocusChangedListener(FocusChangedCallback callback, UserData userData) {
  return m_focusChangedListeners.AddUnique(FocusChangedListener(std::move(callback), std::move(userData)));
}

bool ApplicationMgr::RemoveFocusChangedListener(const FocusChangedCallback& callback,
                                                const UserData& userData) {
  return m_focusChangedListeners.Remove(FocusChangedListener(callback, userData));
}

void ApplicationMgr::Reset() { StartRoutine(ResetAtEndOfFrame()); }

engine::Routine ApplicationMgr::ResetAtEndOfFrame() {
  // Raised before the wait, so the flag also covers the rest of the frame in which the reset is
  // pending.
  m_resetting = true;
  co_await engine::EndOfFrame();
  ResetImmediately();
}

void ApplicationMgr::ResetImmediately() {
  Log::Reset().Info("ResetImmediately -   Stack trace: " + CurrentStackTrace());
  // Set again because this method can be called without the routine. The flags and the reset time
  // are in place before listeners of Resetting run.
  m_resetting = true;
  m_lastResetTime = engine::Time::realtimeSinceStartup();
  m_hasResetSinceLastResume = true;
  Resetting.Invoke();
  m_resetting = false;
  Log::Reset().Info("\tResetImmediately completed");
}

// Allows an automatic reset only if none has run since the last resume and the timeout has not
// passed. Were the timeout 10 and the resume at 50, an error at 59 would reset and one at 60 would
// not.
bool ApplicationMgr::ResetOnErrorIfNecessary() {
  if (m_hasResetSinceLastResume) return false;
  if (engine::Time::realtimeSinceStartup() >= m_lastResumeTime + AUTO_RESET_ON_ERROR_TIMEOUT) return false;
  Reset();
  return true;
}

void ApplicationMgr::Exit() {
  m_exiting = true;
  ErrorReporter* reporter = ErrorReporter::Get();
  // Without a reporter, or with an idle one, there is nothing to wait for and the loop is told to
  // quit at once.
  if (!reporter || !reporter->busy()) {
    if (engine::Loop* loop = engine::Loop::Current()) loop->Quit();
    return;
  }
  StartRoutine(QuitAfterAFrame());
}

engine::Routine ApplicationMgr::QuitAfterAFrame() {
  // Reports still in flight get one frame; the application quits whether or not they are done.
  co_await engine::NextFrame();
  if (engine::Loop* loop = engine::Loop::Current()) loop->Quit();
}

void ApplicationMgr::Awake() {
  Instance() = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->applicationPause.Add(engine::Callback<void(bool)>(this, &ApplicationMgr::OnApplicationPause));
    loop->applicationFocus.Add(engine::Callback<void(bool)>(this, &ApplicationMgr::OnApplicationFocus));
    loop->applicationQuit.Add(engine::Callback<void()>(this, &ApplicationMgr::OnApplicationQuit));
  }
}

void ApplicationMgr::Start() { Initialize(); }

void ApplicationMgr::Initialize() {
  GetMode();
  ApplyEngineSettings();
}

void ApplicationMgr::ApplyEngineSettings() {
  // Keeps running (and so keeps its connections) while in the background; loading in the background must
  // not take frame time from the game.
  engine::Application::setRunInBackground(true);
  engine::Application::setBackgroundLoadingPriority(engine::ThreadPriority::Low);
}

void ApplicationMgr::Update() { RunScheduler(); }

// Mirrors Awake: each callback added there is removed here, built from the same object and method.
// Keep the two lists in step.
void ApplicationMgr::OnDestroy() {
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->applicationPause.Remove(engine::Callback<void(bool)>(this, &ApplicationMgr::OnApplicationPause));
    loop->applicationFocus.Remove(engine::Callback<void(bool)>(this, &ApplicationMgr::OnApplicationFocus));
    loop->applicationQuit.Remove(engine::Callback<void()>(this, &ApplicationMgr::OnApplicationQuit));
  }
}

void ApplicationMgr::OnApplicationQuit() { engine::AssetBundle::UnloadUnusedAssets(); }

void ApplicationMgr::OnApplicationPause(bool paused) {
  // Notifications before the first frame are dropped whole: no event fires and the resume time
  // stays as it was.
  if (engine::Time::frameCount() == 0) return;
  if (paused) {
    Paused.Invoke();
  } else {
    // Opens a new window for ResetOnErrorIfNecessary before Unpaused fires, so its listeners
    // already see the updated state.
    m_hasResetSinceLastResume = false;
    m_lastResumeTime = engine::Time::realtimeSinceStartup();
    Unpaused.Invoke();
  }
}

void ApplicationMgr::OnApplicationFocus(bool focused) {
  // Repeated notifications of the same state stop here, so listeners hear of changes only.
  if (focused == m_focused) return;
  m_focused = focused;
  m_focusChangedListeners.ForEach(
      [focused](const FocusChangedListener& listener) { listener.Fire(focused); });
}

}  // namespace Quillon
