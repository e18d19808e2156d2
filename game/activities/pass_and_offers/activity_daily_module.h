// The limited-time bonus events the game server runs, one per kind, with their use counts, and the event
// wall's dot (ActivityEntry 77).
//
//   SCActivityDaily (1402)     each record stored under its kind, in message order; a record of a kind
//   already
//                              held takes the held use count, whatever its own or its activitySn. Kinds the
//                              message leaves out stay as they are
//   SCActivityDailyUse (1404)  each count becomes the useValue of its kind's record; a kind not held: nothing
//   once a second              the dot on while the attention rule holds for some held kind (tried in map
//                              order up to the first that holds), else off
//
// Attention rule of a kind: off without a record, when used up (numLimit ≥ 1 and useValue ≥ numLimit) or
// from its end (server time ≥ tmEnd); otherwise the kind's own test (its feature has something to do now):
//   1 DigFreeNum: digging unlocked and free digs left today   2 DigDropAdd: a dig can be afforded
//   3 business orders: one to claim or fight                  4 assistant orders: their dot
//   5 home challenge: its dot                                 6 stage place: PlaceAward, else the earnings
//                                                               purchase unlocked and its dot
//   8, 9 daily, weekly activity: their reward dots            10 union boss, 11 union contest: their dots
//   7 partner daily score, 12 arena: never
// Unlocks count as locked while the tutorial still has to show them. Reset (relogin) empties the map; an
// event otherwise stays until the server replaces it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/first_stored_map.h"

namespace pb {
class DActivityDaily;
class SCActivityDaily;
class SCActivityDailyUse;
enum class EActivityDaily : std::int32_t;
}  // namespace pb

namespace game {

class ActivityDailyModule final : public BaseModule {
 public:
  using Record = std::shared_ptr<pb::DActivityDaily>;
  using Records = FirstStoredMap<pb::EActivityDaily, Record>;

  static constexpr std::string_view kName = "ActivityDailyModule";
  static ActivityDailyModule& Instance() { return engine::Singleton<ActivityDailyModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void UpdatePerSec() override;
  void ResetSingleton();

  const Records& ActivityDailyDict() const { return m_activityDailyDict; }
  // numLimit − useValue of the kind's record; 0 without one.
  std::int32_t GetLeftActivityValue(pb::EActivityDaily kind) const;
  bool IsActivityShowRed(pb::EActivityDaily kind) const;
  // The event counts as over on the wall: ended, or its uses are used up.
  static bool IsOver(const pb::DActivityDaily& record, std::int64_t serverTime);

 private:
  void OnSCActivityDaily(const pb::SCActivityDaily& msg);
  void OnSCActivityDailyUse(const pb::SCActivityDailyUse& msg);
  static bool KindWantsAttention(pb::EActivityDaily kind);

  Records m_activityDailyDict;
};

}  // namespace game
