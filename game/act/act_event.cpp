#include "game/act/act_event.h"

namespace game {

void ActEvent::setIsIgnore(bool isIgnore) { SetRunMarks(isIgnore || IsFinished(), isIgnore); }

void ActEvent::SetRunMarks(bool isFinished, bool isIgnore) {
  const bool wasRunning = m_runMarks == 0;
  m_runMarks = static_cast<std::uint8_t>((isFinished ? kFinished : 0) | (isIgnore ? kIgnore : 0));
  const bool running = m_runMarks == 0;
  if (m_runningCount && running != wasRunning) *m_runningCount += running ? 1 : -1;
}

void ActEvent::setRunningCount(int* count) {
  m_runningCount = count;
  if (count && m_runMarks == 0) ++*count;
}

// Most events have an update of their own. Kept out of the compiler's view so that a frame's walk calls the
// update through the table rather than first testing for this empty one, which costs two jumps per event.
[[gnu::noipa]] void ActEvent::OnUpdate(float) {}
void ActEvent::OnStop(bool) {}
void ActEvent::Pause(bool) {}

void ActEvent::VisitFields(FieldVisitor& visitor) {
  visitor.Field("m_triggerTime", m_triggerTime);
  visitor.Field("m_duration", m_duration);
  visitor.Field("m_isLoop", m_isLoop);
  visitor.Field("m_canInterrupt", m_canInterrupt);
  visitor.Field("m_enable", m_enable);
}

void ActEvent::Trigger() {
  m_hasTriggered = true;
  OnTrigger();
}

void ActEvent::FinishIfEnded(float time) {
  if (time >= m_triggerTime + Duration() && m_runMarks == 0) {
    SetRunMarks(true, false);
    OnStop(false);
  }
}

void ActEvent::Stop(bool interrupt) {
  if (m_runMarks != 0) return;
  if (interrupt && m_hasTriggered && !m_canInterrupt) return;
  SetRunMarks(true, false);
  OnStop(interrupt);
}

void ActEvent::Init(ActObject* act, bool isIgnore) {
  m_actObj = act;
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
  m_hasTriggered = false;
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
