/*
 * Loads an act's events from text, starts, stops and finishes them as one, and keeps two summaries
 * that the inline Update trusts: the number of running events and one skip bit for each near
 * event. Both must be rebuilt whenever the list or the events' act changes, which loading and Init
 * do; in between, the events report their own changes. Finishing goes through OnFinish, reached
 * from Update, from a plain Stop or from Destroy.
 */
#include "game/act/act_object.h"

#include <algorithm>

#include "game/act/act_file.h"

namespace game {

engine::Result<> ActObject::Init(std::string name, engine::GameObject* owner, std::string_view content,
                                 const EventTypes* ignoreFilter) {
  m_name = std::move(name);
  m_owner = owner;
  if (engine::Result<> loaded = LoadEventsFromString(content); !loaded) return loaded;
  for (const auto& event : m_eventList) {
    const ActEvent& exact = *event;
    // typeid on a reference to the base gives the event's real class, so the filter matches that
    // class alone.
    const bool ignored = ignoreFilter && ignoreFilter->count(typeid(exact));
    event->Init(this, ignored);
  }
  // Counted again because Init has just made this the events' act; the count taken while loading
  // saw them before that, and empty content skips that count altogether.
  CountRunningEvents();
  return {};
}

engine::Result<> ActObject::LoadEventsFromString(std::string_view content) {
  if (content.empty()) return {};
  auto events = ActFile::Read(content);
  if (!events) return engine::Error{"act " + m_name + ": " + events.error()};
  m_eventList = std::move(events).value();
  // The near events first: the count's skip marks are kept on them.
  KeepNearEvents();
  CountRunningEvents();
  return {};
}

void ActObject::CountRunningEvents() {
  m_runningEvents = 0;
  m_countsAll = true;
  for (const auto& event : m_eventList) {
    event->m_counted = event->m_actObj == this;
    if (!event->m_counted)
      m_countsAll = false;
    else if (event->IsRunning())
      ++m_runningEvents;
  }
  KeepSkippedNear();
}

void ActObject::ForgetCount(const ActEvent& event) {
  // The event's share leaves the count while it is still known to be running. From then on a count
  // of 0 proves nothing by itself, so Update also asks NoneRunning.
  if (event.IsRunning()) --m_runningEvents;
  m_countsAll = false;
  // No longer told of the event's marks: the walk reads it again.
  SetSkippedNear(event.m_nearIndex, false);
}

void ActObject::KeepSkippedNear() {
  m_skippedNear = 0;
  for (std::uint32_t i = 0; i < m_nearCount; ++i) {
    const ActEvent& event = *m_nearEvents[i];
    SetSkippedNear(event.m_nearIndex, event.m_counted && !event.IsRunning());
  }
}

bool ActObject::NoneRunning() const {
  return std::none_of(m_eventList.begin(), m_eventList.end(),
                      [](const auto& event) { return event->IsRunning(); });
}

void ActObject::KeepNearEvents() {
  m_nearEvents.fill(nullptr);
  m_nearCount = static_cast<std::uint32_t>(std::min(m_eventList.size(), kNearEvents));
  for (std::size_t i = 0; i < m_eventList.size(); ++i) {
    ActEvent& event = *m_eventList[i];
    // With 12 events the first ten get indices 0 to 9 and the last two 0xFF, which SetSkippedNear
    // ignores.
    event.m_nearIndex = static_cast<std::uint8_t>(i < m_nearCount ? i : 0xFF);
    if (i < m_nearCount) m_nearEvents[i] = &event;
  }
  KeepSkippedNear();
}

void ActObject::UpdateFarEvents() {
  for (std::size_t i = kNearEvents; i < m_eventList.size(); ++i) m_eventList[i]->Update(m_curTime);
}

void ActObject::Play(float simulationSpeed, OnFinished onFinished) {
  m_curTime = 0;
  m_simulationSpeed = simulationSpeed;
  m_onFinished = std::move(onFinished);
  m_enable = true;
  for (const auto& event : m_eventList) event->Start();
}

void ActObject::Stop(bool interrupt) {
  if (!m_enable) return;
  for (const auto& event : m_eventList) event->Stop(interrupt);
  // An interrupting stop leaves the finish to the next Update, even when no event is left running.
  if (!interrupt) OnFinish();
}

void ActObject::StopEvents(const EventTypes& typeList) {
  if (!m_enable) return;
  for (const auto& event : m_eventList) {
    const ActEvent& exact = *event;
    if (typeList.count(typeid(exact))) event->Stop(true);
  }
}

void ActObject::OnFinish() {
  // Cleared first, so a Stop or Destroy made by the callback does not finish the act a second
  // time.
  m_enable = false;
  if (m_onFinished) {
    // Forgotten before the call, so that it runs once even when it stops the act again.
    OnFinished onFinished = std::move(m_onFinished);
    m_onFinished = nullptr;
    onFinished(*this);
  }
  m_paramDict.clear();
  m_targetList.clear();
}

void ActObject::Destroy() {
  // The callback runs before the events are destroyed, so it can still read them.
  if (m_enable) OnFinish();
  for (const auto& event : m_eventList) event->Destroy();
}

void ActObject::Pause(bool isPause) {
  for (const auto& event : m_eventList) {
    if (!event->IsFinished()) event->Pause(isPause);
  }
}

void ActObject::AddParam(const std::string& key, std::any value) { m_paramDict[key] = std::move(value); }

const std::any* ActObject::GetParam(const std::string& key) const {
  const auto found = m_paramDict.find(key);
  return found == m_paramDict.end() ? nullptr : &found->second;
}

std::string ActObject::GetEventsString() const { return ActFile::Write(m_eventList); }

float ActObject::Duration() const {
  float duration = 0;
  for (const auto& event : m_eventList)
    duration = std::max(duration, event->m_triggerTime + event->Duration());
  return duration;
}

}  // namespace game
