#include "game/shell/core/base_module.h"

#include "engine/time.h"

namespace game {

void BaseModule::Init() { RegMsgAndEvents(); }

void BaseModule::DeInit() { m_eHandler.Clear(); }

void BaseModule::Update() {
  m_updateTimer += engine::Time::unscaledDeltaTime();
  if (m_updateTimer >= 1.0f) {
    m_updateTimer = 0;
    UpdatePerSec();
  }
}

void BaseModule::ResetSingleton() {
  m_eHandler.Clear();
  m_updateTimer = 0;
  Reset();
}

}  // namespace game
