// The target achievements of the player's current phase, as the game server reports them, the phase they
// belong to and the TargetAchievement dot (30).
//
//   SCTargetInfo (1902)        the records replaced whole, in message order; the phase from the first
//                              record's row (affiliationType; kept when that row is missing); the dot;
//                              TargetAchievement_UpdateInfo (123) with true
//   SCTargetInfoChange (1906)  each record stored under its sn (a held sn keeps its place, a new one goes
//                              last) and reported to the fight result (TargetAchievement 0, the sn, finished
//                              when TStatusFinish); the dot; 123 with false. The phase is left alone
//   SCGetTargetAward (1904)    result false: nothing. Else the rewards popup of the target's row (awardType 1
//                              an item, any other a card), then TargetAchievement_GetReward (122) with the
//                              sn; no row: nothing. The record changes only with the next 1906
//
// The dot is on while any record, the phase award included, is TStatusFinish. OpenPanel opens the phase's
// screen (TargetAchievementPanel, 2Panel, 3Panel for phases 1 to 3, nothing for another). Reset (relogin)
// drops the records and keeps the phase, so the screen of the last known phase opens until the next 1902.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/first_stored_map.h"

namespace pb {
class DProduce;
class DTargetInfo;
class SCGetTargetAward;
class SCTargetInfo;
class SCTargetInfoChange;
}  // namespace pb

namespace game {

class ConfTargetAchievement;

class TargetAchievementModule final : public BaseModule {
 public:
  using Record = std::shared_ptr<pb::DTargetInfo>;
  using Records = FirstStoredMap<std::int32_t, Record>;

  static constexpr std::string_view kName = "TargetAchievementModule";
  static TargetAchievementModule& Instance() {
    return engine::Singleton<TargetAchievementModule>::Instance();
  }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // The records by sn, in the order their sns were first stored.
  const Records& AchievementDict() const { return m_achievementDict; }
  Record GetAchievementBySn(std::int32_t sn) const { return m_achievementDict.Find(sn); }
  std::int32_t Phase() const { return m_phase; }

  void OpenPanel(bool playAnim) const;
  void RefreshPhase();
  void RefreshStatus() const;

  // The rewards of a target's row in the row's order: awardType 1 an item, 2 a card, and any other a card
  // too, or left out.
  static std::vector<std::shared_ptr<pb::DProduce>> Rewards(const ConfTargetAchievement& row,
                                                            bool otherTypesAsCards = true);

 private:
  void OnSCTargetInfo(const pb::SCTargetInfo& msg);
  void OnSCTargetInfoChange(const pb::SCTargetInfoChange& msg);
  void OnSCGetTargetAward(const pb::SCGetTargetAward& msg);

  Records m_achievementDict;
  std::int32_t m_phase = 1;
};

}  // namespace game
