// The server clock and the game's time scale.
//
//   ServerTime()          the last login's server time (ms since the Unix epoch) plus the device's real time
//                         since it arrived; milliseconds since start until the first login
//   SetScale(type, s)     one request per kind; the engine's time scale is the request of the highest kind
//                         present (Default < SpeedUp < Act < Reconnect < Home)
//   RemoveScale(type)     the next lower kind takes over again; with none left the scale is 1
//
// Real time comes from the loop's clock, which is monotonic, so the clock never runs back and, in 64 bits,
// never overflows. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct ShellSeams;

enum class ScaleType : std::int32_t { Default = 0, SpeedUp = 1, Act = 2, Reconnect = 3, Home = 4 };

struct ScaleInfo {
  ScaleType type = ScaleType::Default;
  float value = 1;

  friend bool operator==(const ScaleInfo&, const ScaleInfo&) = default;
};

class TimeManager {
 public:
  static TimeManager& Instance();
  // Fills the start-up phases' entry: init.
  static void FillSeams(ShellSeams& seams);

  // Only the Default request, at 1; the start-up phases call it once the tables are loaded.
  void Init();
  void SetScale(ScaleType type, float scale);
  void RemoveScale(ScaleType type);
  // Applies the highest kind's request to the engine.
  void RefreshScale();

  // From the login result.
  void SetServerTime(std::int64_t serverTime);
  std::int64_t ServerTime() const;

  // Sorted by kind, ascending.
  const std::vector<ScaleInfo>& scaleList() const { return m_scaleList; }

  // Tests only (the singleton registry).
  void ResetSingleton() { *this = TimeManager(); }

 private:
  std::vector<ScaleInfo> m_scaleList;
  std::int64_t m_initServerTime = 0;
  double m_startLocalTime = 0;  // real seconds since start when m_initServerTime arrived
};

}  // namespace game
