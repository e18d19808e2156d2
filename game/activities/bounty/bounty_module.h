// The team bounty's own state: the day's action-point price ladder, the local member's counts and the team's
// slot flags as the server confirms them, the rewards of the current bounty, and the way back to the reward
// hall.
//
//   Init                         the ladder from "bountyActMaxNum" and "bountyActBuyCostGlodNum", read once
//                                (not again at relogin); the free purchases are the leading free entries
//   SCTeamBountyTimes (5302)     refusal: its tip. Else the member's counts when the player is in the team;
//                                Bounty_PlayerTimesChange (102) member or not
//   SCTeamBountyEnableJoin (5304) refusal: its tip. Else the team's slot flags replaced; Team_TeamInfoChange
//   Team_Leave (148)             a bounty team: left at once, or marked WillLeave when the player's status
//                                was EMS_Leave (the fight still runs); other plays: nothing
//   AddAward(drops)              none: nothing; else a record at the server time, newest first
//   Leave                        Clear; BountyMainPanel closed; the reward hall; the seven bounty screens
//                                destroyed (the invitations' stays); Bounty_Leave (103)
//
// Reset (relogin) empties the awards and clears WillLeave. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/hook_inventory.h"
#include "engine/singleton.h"
#include "game/player/top_up_costs.h"
#include "game/shell/core/base_module.h"
#include "protocol/fight/team_records.msg.h"

namespace pb {
class DProduce;
class SCTeamBountyEnableJoin;
class SCTeamBountyTimes;
}  // namespace pb

namespace game {

// Where the bounty's end goes, filled by the room's install (the tests put their own in); empty does nothing.
struct BountyHooks {
  // RewardHallModule.ShowHall(OpenPanelType.None): the reward hall scene loaded and shown.
  std::function<void()> showHall;

  static BountyHooks& Get();

  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(showHall);
  }
};

struct BountyAwardData {
  using Produces = std::vector<std::shared_ptr<pb::DProduce>>;
  BountyAwardData(std::int64_t at, Produces produces) : time(at), lstProduces(std::move(produces)) {}

  std::int64_t time = 0;  // server time in ms when the reward arrived
  Produces lstProduces;
};

class BountyModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BountyModule";
  static BountyModule& Instance() { return engine::Singleton<BountyModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // The day's purchases of action points: how many, how many are free, and the gold of the times-th
  // (clamped to [1, max]); none when the ladder lists nothing at or below it.
  static std::int32_t ActMaxBuyTimes() { return Instance().m_actCosts.maxBuyTimes(); }
  static std::int32_t ActFreeTimes() { return Instance().m_actFreeTimes; }
  static std::optional<std::int32_t> GetBuyActCost(std::int32_t times) {
    return Instance().m_actCosts.Cost(times);
  }

  // The local member's counts; both 0 and false when the player is not in the current team.
  bool GetPlayerFightTimes(std::int32_t& fightTimes, std::int32_t& rewardTimes) const;

  void AddAward(const BountyAwardData::Produces& produces);
  const std::list<BountyAwardData>& AllAwards() const { return m_lstAllAwards; }

  bool WillLeave() const { return m_willLeave; }
  void setWillLeave(bool willLeave) { m_willLeave = willLeave; }
  void Leave();
  void Clear();
  static void DestroyAllBountyPanels();

 private:
  void ReadPurchaseTable();
  void OnSCTeamBountyTimes(const pb::SCTeamBountyTimes& msg);
  void OnSCTeamBountyEnableJoin(const pb::SCTeamBountyEnableJoin& msg);
  void OnTeam_Leave(pb::ETeamPlay eTeamPlay, bool fromLeaveStatus);

  TopUpCosts m_actCosts;
  std::int32_t m_actFreeTimes = 0;
  bool m_tableRead = false;
  std::list<BountyAwardData> m_lstAllAwards;
  bool m_willLeave = false;
};

}  // namespace game
