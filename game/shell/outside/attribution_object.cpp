/*
 * Starts the attribution service when the component's object starts, and passes login events and
 * push tokens on to it. FillSeams hooks Init and the login event into the shell's seams; Init then
 * subscribes OnTokenReceived, so tokens flow from the push service into AttributionService. The
 * service guards its state with one mutex and releases it before logging. Events count only after
 * InitSdk has run, while keys and tokens are stored at any time.
 */
#include "game/shell/outside/attribution_object.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/build_settings.h"

namespace game {

AttributionService& AttributionService::Instance() {
  return engine::Singleton<AttributionService>::Instance();
}

void AttributionService::SetDeveloperKey(std::string key) {
  std::lock_guard lock(m_mutex);
  m_developerKey = std::move(key);
}

void AttributionService::InitSdk(std::string key, std::string callbackObjectName) {
  {
    std::lock_guard lock(m_mutex);
    m_developerKey = std::move(key);
    m_callbackObjectName = std::move(callbackObjectName);
    m_started = true;
  }
  GameLog::Dev().Info("Attribution service started");
}

void AttributionService::UpdateServerUninstallToken(std::string token) {
  std::lock_guard lock(m_mutex);
  m_uninstallToken = std::move(token);
}

void AttributionService::TrackEvent(std::string name, std::map<std::string, std::string> values) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_started) return;
    // name is copied here, not moved, because the log line below still reads it.
    m_events.push_back({name, std::move(values)});
  }
  GameLog::Dev().Info("Attribution event {0}", name);
}

std::string AttributionService::developerKey() const {
  std::lock_guard lock(m_mutex);
  return m_developerKey;
}

bool AttributionService::started() const {
  std::lock_guard lock(m_mutex);
  return m_started;
}

std::string AttributionService::callbackObjectName() const {
  std::lock_guard lock(m_mutex);
  return m_callbackObjectName;
}

std::string AttributionService::uninstallToken() const {
  std::lock_guard lock(m_mutex);
  return m_uninstallToken;
}

// A copy made under the lock; a reference would let the caller read while another thread appends.
std::vector<AttributionService::TrackedEvent> AttributionService::events() const {
  std::lock_guard lock(m_mutex);
  return m_events;
}

// Clears field by field, since a class that holds a mutex cannot be assigned a fresh instance.
void AttributionService::ResetSingleton() {
  std::lock_guard lock(m_mutex);
  m_developerKey.clear();
  m_started = false;
  m_callbackObjectName.clear();
  m_uninstallToken.clear();
  m_events.clear();
}

void AttributionObject::Start() {
  const std::string key(BuildSettings::AttributionDeveloperKey());
  AttributionService& service = AttributionService::Instance();
  service.SetDeveloperKey(key);
  // The object's own name is passed, which is kObjectName when Create made it.
  service.InitSdk(key, gameObject()->name());
}

void AttributionObject::Init() {
  const auto& subscribe = ShellSeams::Get().messagingManager.subscribeToken;
  // Without a push service to subscribe to, the entry is empty and Init does nothing.
  if (subscribe) subscribe(&AttributionObject::OnTokenReceived);
}

void AttributionObject::OnTokenReceived(const std::string& token) {
  AttributionService::Instance().UpdateServerUninstallToken(token);
}

AttributionObject* AttributionObject::Create() {
  return engine::GameObject::Create(kObjectName)->AddComponent<AttributionObject>();
}

void AttributionObject::FillSeams(ShellSeams& seams) {
  seams.attribution.init = &AttributionObject::Init;
  seams.attribution.trackLoginEvent = [] {
    AttributionService::Instance().TrackEvent(std::string(AttributionService::LOGIN_EVENT));
  };
}

}  // namespace game
