#include "game/act/act_event.h"

#include <cstddef>

#include "game/act/act_object.h"

namespace game {

// A frame walks every event of every act: a larger event is more memory for that walk to stream through.
static_assert(sizeof(void*) != 8 || sizeof(ActEvent) <= 40, "an act event grew");

// The class's IsResReady against ActEvent's, through the table: GCC gives the address a call would reach.
// Elsewhere every event is taken to have its own, and the walk asks them all.
bool ActEvent::HasOwnIsResReady() const {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Check = bool (*)(const ActEvent*);
  return reinterpret_cast<Check>(this->*(&ActEvent::IsResReady)) !=
         reinterpret_cast<Check>(&ActEvent::IsResReady);
#pragma GCC diagnostic pop
#else
  return true;
#endif
}

void ActEvent::setIsIgnore(bool isIgnore) { SetRunMarks(isIgnore || IsFinished(), isIgnore); }

void ActEvent::SetRunMarks(bool isFinished, bool isIgnore) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(ActEvent, m_runMarks) == offsetof(ActEvent, m_enable) + 1,
                "EnableAndMarks reads m_enable and the marks as one");
#pragma GCC diagnostic pop
  const bool wasRunning = IsRunning();
  m_runMarks = static_cast<std::uint8_t>((m_runMarks & (kUntriggered | kResWatched)) |
                                         (isFinished ? kFinished : 0) | (isIgnore ? kIgnore : 0));
  if (m_counted && IsRunning() != wasRunning) {
    m_actObj->m_runningEvents += wasRunning ? -1 : 1;
    m_actObj->SetSkippedNear(m_nearIndex, wasRunning);
  }
}

void ActEvent::setActObj(ActObject* act) {
  if (act == m_actObj) return;
  // The holding act no longer hears of this event's marks: it asks its events from now on.
  if (m_counted) m_actObj->ForgetCount(*this);
  m_counted = false;
  m_actObj = act;
}

// Most events have an update of their own. Kept out of the compiler's view so that a frame's walk calls the
// update through the table rather than first testing for this empty one, which costs two jumps per event.
// GCC's attribute for that; clang has only the weaker noinline.
#if defined(__GNUC__) && !defined(__clang__)
#define GAME_ACT_OUT_OF_VIEW [[gnu::noipa]]
#else
#define GAME_ACT_OUT_OF_VIEW [[gnu::noinline]]
#endif
GAME_ACT_OUT_OF_VIEW void ActEvent::OnUpdate(float) {}
#undef GAME_ACT_OUT_OF_VIEW
void ActEvent::OnStop(bool) {}
void ActEvent::Pause(bool) {}

void ActEvent::VisitFields(FieldVisitor& visitor) {
  visitor.Field("m_triggerTime", m_triggerTime);
  visitor.Field("m_duration", m_duration);
  visitor.Field("m_isLoop", m_isLoop);
  visitor.Field("m_canInterrupt", m_canInterrupt);
  visitor.Field("m_enable", m_enable);
}

void ActEvent::UpdateUntriggered(float time) {
  if (IsResReady() && m_enable) {
    Trigger();
    OnUpdate(time - m_lastUpdateTime);
    m_lastUpdateTime = time;
  }
  if (!m_isLoop) FinishIfEnded(time);
}

void ActEvent::Trigger() {
  m_runMarks = static_cast<std::uint8_t>(m_runMarks & ~kUntriggered);
  OnTrigger();
}

void ActEvent::FinishIfEnded(float time) {
  if (time >= m_triggerTime + Duration() && IsRunning()) {
    SetRunMarks(true, false);
    OnStop(false);
  }
}

void ActEvent::Stop(bool interrupt) {
  if (!IsRunning()) return;
  if (interrupt && HasTriggered() && !m_canInterrupt) return;
  SetRunMarks(true, false);
  OnStop(interrupt);
}

void ActEvent::Init(ActObject* act, bool isIgnore) {
  setActObj(act);
  SetRunMarks(IsFinished(), isIgnore);
  if (!isIgnore) LoadRes();
}

void ActEvent::LoadRes() {
  if (m_hasLoadRes) return;
  m_hasLoadRes = true;
  OnLoadRes();
}

void ActEvent::Start() {
  if (IsIgnore()) return;
  // The class is known by now; it decides whether the walk asks the event's IsResReady.
  const std::uint8_t watched = HasOwnIsResReady() ? kResWatched : 0;
  m_runMarks = static_cast<std::uint8_t>((m_runMarks & ~kResWatched) | kUntriggered | watched);
  SetRunMarks(false, false);
  m_lastUpdateTime = m_triggerTime;
  LoadRes();
}

void ActEvent::Destroy() {
  Stop(true);
  OnDestroy();
  m_hasLoadRes = false;
}

}  // namespace game
