/*
 * Keeps the provider, the status and a count of starts in one shared state, which the static
 * methods read and write directly. Start copies the provider's afterStart into the status, so
 * SetProvider must come before Start to influence it.
 */
#include "engine/location.h"

#include "engine/singleton.h"

namespace engine {

namespace {

struct LocationState {
  LocationService::Provider provider;
  LocationServiceStatus status = LocationServiceStatus::Stopped;
  int starts = 0;
};

LocationState& Current() { return Singleton<LocationState>::Instance(); }

}  // namespace

bool LocationService::isEnabledByUser() { return Current().provider.enabledByUser; }

// The accuracy and distance arguments have no effect. Each call counts, even when the service is
// already running.
void LocationService::Start(float, float) {
  LocationState& state = Current();
  ++state.starts;
  state.status = state.provider.afterStart;
}

void LocationService::Stop() { Current().status = LocationServiceStatus::Stopped; }

LocationServiceStatus LocationService::status() { return Current().status; }

LocationInfo LocationService::lastData() { return Current().provider.fix; }

int LocationService::starts() { return Current().starts; }

void LocationService::SetProvider(Provider provider) { Current().provider = provider; }

void LocationService::SetStatus(LocationServiceStatus status) { Current().status = status; }

void LocationService::SetFix(LocationInfo fix) { Current().provider.fix = fix; }

// Replaces the whole state, so the start count and the fix go too.
void LocationService::Reset() { Current() = LocationState(); }

}  // namespace engine
