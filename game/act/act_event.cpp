#include "game/act/act_event.h"

namespace game {

void ActEvent::setIsIgnore(bool isIgnore) {
  m_isIgnore = isIgnore;
  if (isIgnore) m_isFinished = true;
}

void ActEvent::OnUpdate(float) {}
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
  if (time >= m_triggerTime + Duration() && !m_isFinished && !m_isIgnore) {
    m_isFinished = true;
    OnStop(false);
  }
}

void ActEvent::Stop(bool interrupt) {
  if (m_isFinished || m_isIgnore) return;
  if (interrupt && m_hasTriggered && !m_canInterrupt) return;
  m_isFinished = true;
  OnStop(interrupt);
}

void ActEvent::Init(ActObject* act, bool isIgnore) {
  m_actObj = act;
  m_isIgnore = isIgnore;
  if (!isIgnore) LoadRes();
}

void ActEvent::LoadRes() {
  if (m_hasLoadRes) return;
  m_hasLoadRes = true;
  OnLoadRes();
}

void ActEvent::Start() {
  if (m_isIgnore) return;
  m_hasTriggered = false;
  m_isFinished = false;
  m_lastUpdateTime = m_triggerTime;
  LoadRes();
}

void ActEvent::Destroy() {
  Stop(true);
  OnDestroy();
  m_hasLoadRes = false;
}

}  // namespace game
