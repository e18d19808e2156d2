// The partner player as the game server tells it (a real player, or an NPC partner while none is paired:
// a human id of 0 or below), and what the server pushes about the pairing, the partner-bought idle earnings
// and the partner daily score. The player module owns it and reaches it to the screens (Partner()).
//
//   SCBroDataUpdate (1006)        CSBroData 0.5 s of game time later, one shared request: a second notice
//                                 while it waits asks nothing more
//   SCBroData (1008) non-zero     asked again 0.5 s later, the code logged, nothing else
//   SCBroData (1008) 0            a change of partner (another id, or none where one was held) empties the
//                                 partner's deploy groups and cards and, in a main-line fight, stops it and
//                                 asks for the place fight; BroInfo (an NPC named from ConfNpc) and its
//                                 deploy groups; the first of a login runs the first-login work; the pairing
//                                 show opened or left pending; the partner's cards to the card store; on a
//                                 change is_matching 0 and Player_BroChange; Player_TeamInfoChange
//   SCLevelChange (1116), partner level and exp; Player_TeamInfoChange (OnLevelChange)
//   SCBroOnline (3620)            isOnline; Player_BroOnlineChange; ignored without a partner
//   SCBroUIType (3622)            BroUIType
//   SCShowLeaveBroCPOk (3626)     isCPRelieve as sent: a false one drops a pending notice
//   SCBuyStagePlaceEarningsCp (2218)  kept whole, DrawStageEarningsNum counts its entries;
//                                     Player_CPEarningsChange
//   SCCpBuyStagePlaceEarnings (2220)  the first entry of its uuid drawn, the count follows;
//                                     Player_CPEarningsChange; a uuid not held changes nothing
//   SCDailyScoreCopy (2014)       kept; CpDaily lit while not awarded; CpDaily_InfoChange
//   SCDailyScoreCopyAward (2016)  the kept copy awarded (when there is one), CpDaily off, the reward
//                                 screen; CpDaily_InfoChange
//   Battle_PulledToChallenge (70) tip 32506 with the partner's name, with a partner
//
// Refusals (2220, 2016) show their system message's tip and change nothing. Reset (relogin) drops BroInfo;
// ForgetRole (another role) drops what belongs to the old pairing too. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/core/event_listener.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/fight/instance.msg.h"

namespace pb {
class SCBroData;
class SCLevelChange;
}  // namespace pb

namespace game {

class EventHandler;

class PartnerState {
 public:
  using Deploy = std::shared_ptr<pb::DCardDeploy>;
  static constexpr float kBroDataDelay = 0.5f;  // seconds of game time
  static constexpr std::int32_t kChannelCPBro = 5;
  static constexpr int kPulledToChallengeMsg = 32506;

  // The partner's messages and events, on the owning module's registry.
  void Register(EventHandler& handler);
  void Reset();
  void ForgetRole();

  const std::shared_ptr<pb::DBro>& BroInfo() const { return m_broInfo; }
  std::int64_t BroHumanId() const;
  // A real partner is paired (a positive id).
  bool HasCp() const { return m_broInfo && BroHumanId() > 0; }
  bool BroIsOnline() const;

  Deploy GetBroCardDeploy(pb::ECardDeploy kind) const;
  void SetBroCardDeploy(const Deploy& deploy);
  void ForgetBroCardDeploys() { m_dictBroCardDeploy.clear(); }

  pb::EUIType SelfUIType() const { return m_selfUIType; }
  pb::EUIType BroUIType() const { return m_broUIType; }
  // Remembers the kind of screen the player is on and tells the server (CSSelfUIType).
  void SendUIType(pb::EUIType type);

  // The pairing show is pending: the scene module or the tutorial opens it later; its screen clears it.
  bool NeedShowSyncInfo() const { return m_needShowSyncInfo; }
  void setNeedShowSyncInfo(bool value) { m_needShowSyncInfo = value; }
  // The pairing-ended notice is pending until the next scene is entered.
  bool isCPRelieve() const { return m_isCPRelieve; }
  // The pending notice: a one-button dialog, CSShowLeaveBroCPOk, the partner channel emptied; nothing
  // when none is pending.
  void ShowCPRelieve();

  const std::shared_ptr<pb::SCBuyStagePlaceEarningsCp>& BuyStagePlaceEarningsCp() const {
    return m_buyStagePlaceEarningsCp;
  }
  const std::shared_ptr<pb::SCDailyScoreCopy>& DailyScoreCopyMsg() const { return m_dailyScoreCopyMsg; }

  // A level change of the partner applied; false (nothing done) for anyone else's.
  bool OnLevelChange(const pb::SCLevelChange& msg);

 private:
  // Asks for the partner data once the delay has passed; a request already waiting stays the only one.
  void RequestBroData();
  void SendBroData(const Quillon::UserData&);
  void OnBroData(const pb::SCBroData& data);
  // Drops the old partner's groups and cards; true when a new place fight was asked for.
  bool OnPartnerChanged();
  static void OnFirstLogin();
  void ShowSyncInfo(bool placeFightRequested);
  void OnDrawnEarnings(const pb::SCCpBuyStagePlaceEarnings& msg);
  void OnScoreCopyAward(const pb::SCDailyScoreCopyAward& msg);
  void RefreshEarningsDot() const;
  void RefreshCpDailyStatus() const;

  std::shared_ptr<pb::DBro> m_broInfo;
  std::map<pb::ECardDeploy, Deploy> m_dictBroCardDeploy;
  pb::EUIType m_selfUIType = pb::EUIType::UIOther;
  pb::EUIType m_broUIType = pb::EUIType::UIOther;
  bool m_needShowSyncInfo = false;
  bool m_isCPRelieve = false;
  std::shared_ptr<pb::SCBuyStagePlaceEarningsCp> m_buyStagePlaceEarningsCp;
  std::shared_ptr<pb::SCDailyScoreCopy> m_dailyScoreCopyMsg;
};

}  // namespace game
