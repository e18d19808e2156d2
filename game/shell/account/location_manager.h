// Switches the device's location service on at start-up, so that a recent fix is there when the session asks
// the account centre for a role's server (it sends the last fix). The component keeps only the last status
// line, which it logs on Dev. Added to the root at preload.
//
//   Start()      StartGPS; then GetGps = "N:" latitude " E:" longitude of the fix at that moment
//   StartGPS     a disabled service is asked to be turned on, and started anyway (10 m, 10 m); waits at most
//                20 one-second waits while it initialises; then the time-out line, the failure line, or
//                the fix with its time. The service is never stopped, so its fix stays fresh
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

struct ShellSeams;

class LocationManager final : public engine::Component {
 public:
  void updateGps();
  void StopGPS();
  engine::Routine StartGPS();

  const std::string& GetGps() const { return m_getGps; }

  // Fills the preload's entry: attach when missing.
  static void FillSeams(ShellSeams& seams);

 protected:
  void Start() override;

 private:
  void SetLine(std::string line);

  std::string m_getGps;
};

}  // namespace game
