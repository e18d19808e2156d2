/*
 * Starts the device's location service in a routine and keeps one status line about it. Start
 * calls updateGps, which launches StartGPS and then stores the last known fix; as the routine goes
 * on, SetLine replaces that line and logs it. The session does not need this line: the fix itself
 * stays with LocationService.
 */
#include "game/shell/account/location_manager.h"

#include <charconv>
#include <string>

#include "engine/game_object.h"
#include "engine/location.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {

// The shortest plain decimal text that reads back as the same number, culture-invariant.
template <class T>
std::string Text(T value) {
  // Fixed notation can be long: the smallest doubles need about 330 characters, so 400 is enough
  // for either floating-point type.
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : "0";
}

std::string FixLine(const engine::LocationInfo& fix) {
  return "N:" + Text(fix.latitude) + " E:" + Text(fix.longitude);
}

}  // namespace

void LocationManager::FillSeams(ShellSeams& seams) {
  seams.locationManager.attach = [](engine::GameObject& root) {
    // Attaching twice would run two routines, so an existing component is kept.
    if (!root.GetComponent<LocationManager>()) root.AddComponent<LocationManager>();
  };
}

void LocationManager::Start() { updateGps(); }

void LocationManager::updateGps() {
  StartRoutine(StartGPS());
  // The routine has already run to its first wait, so this overwrites a line it set before that;
  // the line remains in the log.
  m_getGps = FixLine(engine::LocationService::lastData());
}

void LocationManager::StopGPS() { engine::LocationService::Stop(); }

void LocationManager::SetLine(std::string line) {
  m_getGps = std::move(line);
  GameLog::Dev().Info("{0}", m_getGps);
}

engine::Routine LocationManager::StartGPS() {
  using engine::LocationService;
  using engine::LocationServiceStatus;
  if (!LocationService::isEnabledByUser()) {
    SetLine("isEnabledByUser value is:False Please turn on the GPS");
    co_await engine::NextFrame();
  }
  LocationService::Start(10, 10);
  int maxWait = 20;
  while (LocationService::status() == LocationServiceStatus::Initializing && maxWait > 0) {
    co_await engine::WaitSeconds(1);
    --maxWait;
  }
  // A time-out does not end the routine. The status is read again, and only Failed stops it, so a
  // service still initialising reports its last fix.
  if (maxWait < 1) {
    SetLine("Init GPS service time out");
    co_await engine::NextFrame();
  }
  if (LocationService::status() == LocationServiceStatus::Failed) {
    SetLine("Unable to determine device location");
    co_await engine::NextFrame();
    co_return;
  }
  const engine::LocationInfo fix = LocationService::lastData();
  SetLine(FixLine(fix) + " Time:" + Text(fix.timestamp));
  co_await engine::WaitSeconds(20);
}

}  // namespace game
