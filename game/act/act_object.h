// An act: a named timeline of events played on an owner, with targets, a target position, two centres and
// named parameters, at a speed fixed for the play. The act owns its events; it only refers to its owner,
// targets and parameter values.
//
//   Init(name, owner, content, filter)  content parsed into the events (empty: the events it holds stay,
//                          which is how a pooled act is reused); events of a class in the filter sit the
//                          play out; the others' resources are requested
//   Play(speed, onFinished) clock 0, every event waiting; nothing triggers before the first Update
//   Update(dt)             clock += speed x dt, then each event in file order; when all have finished, the
//                          act finishes
//   Stop(false)            every event stopped, then the act finishes
//   Stop(true)             every event stopped but the triggered ones that cannot be interrupted; the act
//                          finishes at the update where those end
//   finishing              not enabled; the callback runs once, with the parameters and targets still
//                          there; then they are cleared (target position and centres stay)
//   Destroy()              finishes a playing act, then stops and releases every event
#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/component_storage.h"
#include "engine/game_object.h"
#include "engine/result.h"
#include "engine/value_types.h"
#include "game/act/act_event.h"

namespace game {

// Acts live in the components' storage for the same reason as their events.
class ActObject : public engine::InComponentStorage {
 public:
  using OnFinished = std::function<void(ActObject& act)>;
  // Event classes, matched exactly (a subclass does not match its base).
  using EventTypes = std::set<std::type_index>;

  ActObject() = default;
  ActObject(const ActObject&) = delete;
  ActObject& operator=(const ActObject&) = delete;

  // False, keeping the events it held, when the content is no act file; `ignoreFilter` may be none.
  engine::Result<> Init(std::string name, engine::GameObject* owner, std::string_view content,
                        const EventTypes* ignoreFilter);
  engine::Result<> LoadEventsFromString(std::string_view content);
  void Play(float simulationSpeed, OnFinished onFinished);
  // Inline, like the events' update: whoever drives many acts walks them all in one loop. Forced, as the
  // compiler's estimate of the events' update is larger than what a frame runs of it.
  [[gnu::always_inline]] void Update(float deltaTime) {
    if (!m_enable) return;
    m_curTime += m_simulationSpeed * deltaTime;
    // The marks are read again for each event: an event's update may stop or start another further on.
    for (std::uint32_t i = 0, count = m_nearCount; i < count; ++i) {
      if (!((m_skippedNear >> i) & 1u)) m_nearEvents[i]->Update(m_curTime);
    }
    if (m_eventList.size() > kNearEvents) UpdateFarEvents();
    // Asked after the walk, as an event may stop one before it; the events keep the count themselves.
    if (m_runningEvents == 0 && (m_countsAll || NoneRunning())) OnFinish();
  }
  void Stop(bool interrupt);
  // Interrupting stops of the events of these classes; the act goes on.
  void StopEvents(const EventTypes& typeList);
  void OnFinish();
  void Destroy();
  // Passed to every event that has not finished; whoever drives the act passes dt 0 meanwhile.
  void Pause(bool isPause);

  void AddParam(const std::string& key, std::any value);
  // None when the key is not set.
  const std::any* GetParam(const std::string& key) const;
  // None when the key is not set or holds another type.
  template <class T>
  const T* GetParam(const std::string& key) const {
    const std::any* value = GetParam(key);
    return value ? std::any_cast<T>(value) : nullptr;
  }

  // The events in the act file's form, indented (for tools).
  std::string GetEventsString() const;

  const std::string& Name() const { return m_name; }
  bool Enable() const { return m_enable; }
  float CurTime() const { return m_curTime; }
  const std::vector<std::unique_ptr<ActEvent>>& EventList() const { return m_eventList; }
  std::vector<engine::WeakRef<engine::GameObject>>& TargetList() { return m_targetList; }
  float SimulationSpeed() const { return m_simulationSpeed; }
  // The largest trigger time + Duration over the events; 0 without events.
  float Duration() const;

  engine::GameObject* Owner() const { return m_owner.Get(); }
  void setOwner(engine::GameObject* owner) { m_owner = owner; }
  engine::Vector3 TargetPosition() const { return m_targetPosition; }
  void setTargetPosition(engine::Vector3 position) { m_targetPosition = position; }
  engine::Vector3 FriendCenter() const { return m_friendCenter; }
  void setFriendCenter(engine::Vector3 center) { m_friendCenter = center; }
  engine::Vector3 EnemyCenter() const { return m_enemyCenter; }
  void setEnemyCenter(engine::Vector3 center) { m_enemyCenter = center; }

 private:
  // A frame walks the events through the first ones' addresses kept here, so that it reaches them without
  // first loading the list's storage: most acts have a few events. Refreshed whenever the list changes.
  static constexpr std::size_t kNearEvents = 10;  // at most the bits of m_skippedNear
  void KeepNearEvents();
  // The frame's walk over the events past the near ones.
  void UpdateFarEvents();
  // The events that have this act report their marks' changes to its count; the others are asked.
  friend class ActEvent;
  void CountRunningEvents();
  void ForgetCount(const ActEvent& event);
  bool NoneRunning() const;
  // The skip marks of the near events, from their marks as they are now.
  void KeepSkippedNear();
  void SetSkippedNear(std::uint8_t nearIndex, bool skipped) {
    if (nearIndex >= kNearEvents) return;
    const auto bit = static_cast<std::uint16_t>(1u << nearIndex);
    m_skippedNear = static_cast<std::uint16_t>(skipped ? m_skippedNear | bit : m_skippedNear & ~bit);
  }

  // What a frame's walk reads comes first, so that it shares as few cache lines as it can.
  // The events that count themselves here and are neither finished nor ignored; when some events do not
  // count (their act is another or none), the act asks them once this reaches 0. Declared before the list,
  // so that it outlives the events while they are destroyed.
  int m_runningEvents = 0;
  bool m_countsAll = true;
  // Bit i: near event i counts itself here and is finished or ignored, so its update would do nothing and
  // the walk need not read it. Kept by the events' marks (SetRunMarks); before the list, like the count.
  std::uint16_t m_skippedNear = 0;
  std::vector<std::unique_ptr<ActEvent>> m_eventList;
  float m_curTime = 0;
  float m_simulationSpeed = 1;
  bool m_enable = false;
  std::uint32_t m_nearCount = 0;
  std::array<ActEvent*, kNearEvents> m_nearEvents{};
  std::string m_name;
  engine::WeakRef<engine::GameObject> m_owner;
  std::vector<engine::WeakRef<engine::GameObject>> m_targetList;
  engine::Vector3 m_targetPosition{0, 0, 0};
  OnFinished m_onFinished;
  std::map<std::string, std::any> m_paramDict;
  engine::Vector3 m_friendCenter{0, 0, 0};
  engine::Vector3 m_enemyCenter{0, 0, 0};
};

}  // namespace game
