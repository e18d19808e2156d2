// The timed activities (the home challenge) as the game server reports them: the records, the latest
// progress and ranking of each kind, the partner of the coming activity fight, and a snapshot taken before
// a fight for the result screen.
//
//   SCActivity (7002)             each record by kind (replacing); progress and ranking (7011, 7013) asked
//                                 for every record whose [tmStart, tmClose] holds the server time
//   SCActivityProgress (7012)     held by kind; ProcessRed; Activity_OnSCActivityProgress (108)
//   SCActivityRank (7014)         held by kind; ProcessRed; Activity_OnSCActivityRank (109)
//   SCActivityFightDeploy (7052)  the held partner; an NPC partner (human id 0) takes ConfNpc's name
//   SCCardDeploy (3702)           only for the held partner's id with result 0: its deploy of that kind
//                                 replaced or appended; tip 32001; Activity_BroDeployChange (106)
//
// Dots of the home challenge: HomeChallengeRewards (18) from the walk over starBoxs, HomeChallengeTmp (19)
// while open with no stage passed, HomeChallengeRankRewards (17) while the rank chest waits. Reset
// (relogin) drops the records, progress, rankings and partner; curActivity, the snapshot and the fight index
// stay until their next use. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/first_stored_map.h"

namespace pb {
enum class EActivity : std::int32_t;
class DActivRank;
class DActivity;
class DCardInfo;
class SCActivity;
class SCActivityFightDeploy;
class SCActivityProgress;
class SCActivityRank;
class SCCardDeploy;
}  // namespace pb

namespace game {

class ConfActivityProgressReward;
class ConfActivityRankReward;

class ActivityModule final : public BaseModule {
 public:
  using Activity = std::shared_ptr<pb::DActivity>;
  using Progress = std::shared_ptr<pb::SCActivityProgress>;
  using Rank = std::shared_ptr<pb::SCActivityRank>;
  using Deploy = std::shared_ptr<pb::SCActivityFightDeploy>;
  using ProgressReward = std::shared_ptr<const ConfActivityProgressReward>;
  using RankReward = std::shared_ptr<const ConfActivityRankReward>;

  static constexpr std::string_view kName = "ActivityModule";
  static constexpr int kBroDeployTip = 32001;
  static ActivityModule& Instance() { return engine::Singleton<ActivityModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  std::vector<Activity> AllActivitys() const;
  Activity GetActivity(pb::EActivity type) const { return m_dictActivityInfo.Find(type); }
  Progress GetProgress(pb::EActivity type) const { return m_dictProgress.Find(type); }
  Rank GetRank(pb::EActivity type) const { return m_dictRank.Find(type); }

  // The kind whose screens are in use; 0 until the home challenge screen hears its first progress.
  pb::EActivity curActivity() const { return m_curActivity; }
  void setCurActivity(pb::EActivity type) { m_curActivity = type; }
  Progress curProgress() const { return GetProgress(m_curActivity); }
  Rank curRank() const { return GetRank(m_curActivity); }

  Progress BakProgress() const { return m_bakProgress; }
  Rank BakRank() const { return m_bakRank; }
  std::int32_t HomeChallengeFightIdx() const { return m_homeChallengeFightIdx; }
  void BakActivityData(std::int32_t idx);

  bool HasActivityDeploy() const { return m_activityDeploy != nullptr; }
  // The held partner; without one, a message (not stored) with the player's regular partner.
  Deploy ActivityDeploy() const;
  void ClearActivityDeploy() { m_activityDeploy = nullptr; }
  // The partner's card of that sn (none when it lacks it); the regular partner's without a held one.
  std::shared_ptr<pb::DCardInfo> GetBroCardInfo(std::int32_t cardSn) const;

  void StartFight(std::int32_t stageSn) const;  // CSActivityFightEnter (7053)
  // Asks for progress and ranking of every activity inside its window; how many were asked for.
  int GetHomeActivityDatas() const;
  // CSActivityProgress (7011), then CSActivityRank (7013) for the kind.
  static void AskProgressAndRank(pb::EActivity type);
  // Nothing outside the activity's window (false).
  bool GetActivityDatas(const pb::DActivity& activity) const;
  // Whether the server time lies in [tmStart, tmClose].
  static bool InWindow(const pb::DActivity& activity);

  // The progress chests of the kind for the level: rows at seq 1, 2, ... until one is missing, those of
  // the level's band kept in order.
  static std::vector<ProgressReward> GetRewardsByLv(pb::EActivity type, std::int32_t lv);
  // The first rank row of the level's band for exactly that rank; none past a missing row or a row whose
  // count is below its seq.
  static RankReward GetRankRewards(pb::EActivity type, std::int32_t lv, std::int32_t rank);
  // The ranking's first (or last) entry that lists the role; none when none does.
  static std::shared_ptr<pb::DActivRank> OwnEntry(const pb::SCActivityRank* rank, std::int64_t humanId,
                                                  bool last = false);

  void ProcessRed(pb::EActivity type) const;

 private:
  void OnSCActivity(const pb::SCActivity& msg);
  void OnSCActivityProgress(const Progress& msg);
  void OnSCActivityRank(const Rank& msg);
  void OnSCActivityFightDeploy(const Deploy& msg);
  void OnSCCardDeploy(const pb::SCCardDeploy& msg);

  FirstStoredMap<pb::EActivity, Activity> m_dictActivityInfo;
  FirstStoredMap<pb::EActivity, Progress> m_dictProgress;
  FirstStoredMap<pb::EActivity, Rank> m_dictRank;
  Deploy m_activityDeploy;
  // Kept across Reset: overwritten by their next use.
  pb::EActivity m_curActivity{};
  Progress m_bakProgress;
  Rank m_bakRank;
  std::int32_t m_homeChallengeFightIdx = 0;
};

}  // namespace game
