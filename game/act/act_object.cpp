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
    const bool ignored = ignoreFilter && ignoreFilter->count(typeid(exact));
    event->Init(this, ignored);
  }
  CountRunningEvents();
  return {};
}

engine::Result<> ActObject::LoadEventsFromString(std::string_view content) {
  if (content.empty()) return {};
  auto events = ActFile::Read(content);
  if (!events) return engine::Error{"act " + m_name + ": " + events.error()};
  m_eventList = std::move(events).value();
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
  m_dueStale = true;
}

void ActObject::ForgetCount(const ActEvent& event) {
  if (event.IsRunning()) --m_runningEvents;
  m_countsAll = false;
  m_dueStale = true;
}

void ActObject::OnEventRunning(const ActEvent& event, bool running) {
  m_runningEvents += running ? 1 : -1;
  // Where a started event stands among the kept ones is found by making them again.
  if (running || !m_keepsDue) {
    m_dueStale = true;
    return;
  }
  if (m_dueStale) return;
  for (std::uint32_t i = 0; i < m_dueCount; ++i) {
    if (m_dueEvents[i].event != &event) continue;
    m_dueEvents[i].event = nullptr;
    m_dueGaps = true;
    break;
  }
  // A walk in progress reads the kept events by position: it closes the gaps when it ends.
  if (!m_walking && m_dueGaps) DropFinishedDueEvents();
}

bool ActObject::NoneRunning() const {
  return std::none_of(m_eventList.begin(), m_eventList.end(),
                      [](const auto& event) { return event->IsRunning(); });
}

void ActObject::KeepDueEvents() {
  m_dueStale = false;
  m_dueGaps = false;
  m_keepsDue = false;
  m_dueCount = 0;
  if (!m_countsAll) return;
  for (std::size_t i = 0; i < m_eventList.size(); ++i) {
    ActEvent* event = m_eventList[i].get();
    if (!event->IsRunning()) continue;
    if (m_dueCount == kDueEvents) {
      m_dueCount = 0;
      return;
    }
    m_dueEvents[m_dueCount++] = {event, event->m_triggerTime, static_cast<std::uint32_t>(i)};
  }
  m_keepsDue = true;
}

void ActObject::DropFinishedDueEvents() {
  m_dueGaps = false;
  const auto kept = std::remove_if(m_dueEvents.begin(), m_dueEvents.begin() + m_dueCount,
                                   [](const DueEvent& due) { return !due.event; });
  m_dueCount = static_cast<std::uint32_t>(kept - m_dueEvents.begin());
}

void ActObject::UpdateAllEvents(std::size_t first) {
  for (std::size_t i = first; i < m_eventList.size(); ++i) m_eventList[i]->Update(m_curTime);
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
