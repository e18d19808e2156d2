// The install-attribution service and the component that starts it.
//
//   AttributionObject, when its object starts   the service gets the build's developer key, then starts with
//                                               that key and the object's name (its callbacks' receiver)
//   AttributionObject::Init (push available)    every new push token becomes the uninstall-measurement token
//   TrackEvent                                  a named in-app event with text values
//
// The service is a stand-in for the outside one: it keeps what the client tells it and logs each event on
// Dev by name (never the token). Its calls may come from the push service's thread, so it takes a lock.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace game {

struct ShellSeams;

class AttributionService {
 public:
  // The predefined event the login screen reports after a successful account request.
  static constexpr std::string_view LOGIN_EVENT = "login";

  struct TrackedEvent {
    std::string name;
    std::map<std::string, std::string> values;
  };

  static AttributionService& Instance();

  void SetDeveloperKey(std::string key);
  void InitSdk(std::string key, std::string callbackObjectName);
  void UpdateServerUninstallToken(std::string token);
  // Events before the service has started are dropped, as the outside service does.
  void TrackEvent(std::string name, std::map<std::string, std::string> values = {});

  std::string developerKey() const;
  bool started() const;
  std::string callbackObjectName() const;
  std::string uninstallToken() const;
  std::vector<TrackedEvent> events() const;

  void ResetSingleton();

 private:
  mutable std::mutex m_mutex;
  std::string m_developerKey;
  bool m_started = false;
  std::string m_callbackObjectName;
  std::string m_uninstallToken;
  std::vector<TrackedEvent> m_events;
};

class AttributionObject final : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AttributionObject";

  // Subscribes to the push service's new tokens.
  static void Init();
  static void OnTokenReceived(const std::string& token);

  // The object of the first scene that carries the component.
  static AttributionObject* Create();
  // Fills the start-up's entries: Init, and the login event.
  static void FillSeams(ShellSeams& seams);

 protected:
  void Start() override;
};

}  // namespace game
