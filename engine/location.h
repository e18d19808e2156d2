// The device's location service: whether the user has enabled it, start and stop, its status and its last
// fix. Headless, it is a stand-in provider: a start leads to the status and fix that the platform (or a test)
// has set, and the fix keeps what was set last. Main thread only.
#pragma once

namespace engine {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationInfo {
  float latitude = 0;  // degrees
  float longitude = 0;
  double timestamp = 0;  // seconds since the Unix epoch
};

class LocationService {
 public:
  // What the stand-in does.
  struct Provider {
    bool enabledByUser = true;
    LocationServiceStatus afterStart = LocationServiceStatus::Running;
    LocationInfo fix;
  };

  static bool isEnabledByUser();
  static void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
  static void Stop();
  static LocationServiceStatus status();
  static LocationInfo lastData();
  static int starts();  // how often Start was called

  static void SetProvider(Provider provider);
  // The status now, as a provider that has finished initialising (or failed) reports it.
  static void SetStatus(LocationServiceStatus status);
  static void SetFix(LocationInfo fix);
  // Back to a stopped service with the default provider (tests).
  static void Reset();
};

}  // namespace engine
