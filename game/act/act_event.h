// Base of an act's timed events. The five public fields are keys of the act file (with these defaults);
// the run marks belong to the current play. An event triggers when the act clock reaches its trigger time,
// is updated while it runs and ends at trigger time + Duration (a looping event only by a stop).
//
//   Update(time)   finished, ignored or before the trigger time: nothing. Resources ready and enabled:
//                  triggers once (OnTrigger), then OnUpdate(time - last update). Not looping: Duration is
//                  read now, and at or past the end the event finishes with OnStop(false), also when it
//                  never triggered (its resources never came, or it is disabled)
//   Stop(interrupt) finished or ignored: nothing; an interrupting stop spares a triggered event that cannot
//                  be interrupted; otherwise finished with OnStop(interrupt)
//
// A new event counts as finished, so one that was never started is.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/component_storage.h"
#include "game/act/tagged_json.h"

namespace game {

class ActObject;

// Events live in the components' storage: an act's events lie together in the order they were read, away
// from what they own, so that a frame's walk over many acts streams through them.
class ActEvent : public Tagged, public engine::InComponentStorage {
 public:
  ActEvent() = default;
  ActEvent(const ActEvent&) = delete;
  ActEvent& operator=(const ActEvent&) = delete;

  float m_triggerTime = 0;
  float m_duration = 0.5f;
  // Run state, here to share the frame's cache line with the keys that the walk reads.
  float m_lastUpdateTime = 0;
  bool m_isLoop = false;
  bool m_canInterrupt = true;
  bool m_enable = true;

 private:
  // Next to m_enable, so that the walk reads both with one load (see Update).
  std::uint8_t m_runMarks = kFinished | kUntriggered | kResWatched;

 public:
  // Run state: resources requested and not released (triggered, finished and filtered out are the private
  // marks).
  bool m_hasLoadRes = false;

  ActObject* ActObj() const { return m_actObj; }
  void setActObj(ActObject* act);
  // Triggered in this play.
  bool HasTriggered() const { return !(m_runMarks & kUntriggered); }
  bool IsFinished() const { return m_runMarks & kFinished; }
  bool IsIgnore() const { return m_runMarks & kIgnore; }
  // An ignored event counts as finished.
  void setIsIgnore(bool isIgnore);

  // The running time after the trigger, in act seconds.
  virtual float Duration() const { return m_duration; }
  virtual void OnLoadRes() {}
  virtual bool IsResReady() const { return true; }
  virtual void OnTrigger() = 0;
  // Act seconds since this event's previous update (or since its trigger time).
  virtual void OnUpdate(float deltaTime);
  virtual void OnStop(bool interrupt);
  // Releases what OnLoadRes requested.
  virtual void OnDestroy() {}
  // Freezes or resumes what the event has spawned.
  virtual void Pause(bool isPause);

  void VisitFields(FieldVisitor& visitor) override;

  // `time` is the act clock. Inline: an act walks every event each frame, and most are waiting, finished
  // or in the middle of their run.
  void Update(float time) {
    // The usual event, enabled, running and triggered, of a class that keeps ActEvent's IsResReady: one
    // load and one test find it, and the resource check, always true and without effects, is skipped. The
    // trigger time is compared as `<` in every branch, so that a clock that is not a number updates a
    // running event as it always has.
    if (EnableAndMarks() == kEnabledUnmarked) [[likely]] {
      if (time < m_triggerTime) return;
      OnUpdate(time - m_lastUpdateTime);
      m_lastUpdateTime = time;
      if (!m_isLoop) FinishIfEnded(time);
    } else if (const unsigned marks = m_runMarks & ~kResWatched; marks == 0) {
      // Running and triggered, with a resource check of its own or disabled: every check, in its order.
      if (time < m_triggerTime) return;
      if (IsResReady() && m_enable) {
        OnUpdate(time - m_lastUpdateTime);
        m_lastUpdateTime = time;
      }
      if (!m_isLoop) FinishIfEnded(time);
    } else if (marks == kUntriggered && !(time < m_triggerTime)) {
      UpdateUntriggered(time);
    }
  }
  void Stop(bool interrupt);

  // What the act does for each event: take the act and the ignore mark and request the resources; request
  // them once; get ready for a play; stop, release and forget the request.
  void Init(ActObject* act, bool isIgnore);
  void LoadRes();
  void Start();
  void Destroy();

 private:
  friend class ActObject;

  // Update's branch for a running event that has not triggered: the first update of its play, or one while
  // its resources are not ready or it is disabled.
  void UpdateUntriggered(float time);
  // m_enable and the marks as the two bytes they are in memory, which one load reads.
  std::uint16_t EnableAndMarks() const {
    std::uint16_t both;
    std::memcpy(&both, &m_enable, sizeof both);
    return both;
  }
  void Trigger();
  // Read after the trigger: an event may lengthen itself there.
  void FinishIfEnded(float time);
  // The finished and ignored marks change here only, so that the count of the act that holds the event
  // stays right whoever finishes, starts or filters the event out.
  void SetRunMarks(bool isFinished, bool isIgnore);
  bool IsRunning() const { return !(m_runMarks & (kFinished | kIgnore)); }

  // In one byte, so that a frame finds the usual event with one test. kResWatched: the event's class has an
  // IsResReady of its own (or may have: it is set until Start finds otherwise), which the walk must ask.
  enum RunMark : std::uint8_t { kFinished = 1, kIgnore = 2, kUntriggered = 4, kResWatched = 8 };
  // What EnableAndMarks reads for an enabled event with no marks.
  static constexpr std::uint16_t kEnabledUnmarked = std::endian::native == std::endian::little ? 1 : 0x100;
  bool HasOwnIsResReady() const;
  // m_actObj holds this event and counts it among its running events: set by that act only, cleared when
  // the event is given another act.
  bool m_counted = false;
  // The event's place among its list's near events (see ActObject), or past them.
  std::uint8_t m_nearIndex = 0xFF;
  ActObject* m_actObj = nullptr;
};

}  // namespace game
