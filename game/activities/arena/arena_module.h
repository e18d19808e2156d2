// The arena as the game server last sent it: the arena state, the partners of the arena being deployed, the
// last fight-enter answer and the last pass award; the deploy and stage fights; the reward dot; the
// countdown notices before the day's ranking copy.
//
//   SCArenaInfo (7202)        resultCode: its tip only. Else the held state; the dot; Arena_InfoChange (157)
//   SCArenaSettlement (7204)  timeSettlement, isAwarded, selfRankCopy into the state; the dot; 157
//   SCArenaRankAward (7216)   resultCode: its tip only. Else isAwarded; GetProducePanel; the dot; 157
//   SCArenaRankNow (7220)     the state's selfRank.rank; 157 (nothing without a state or its selfRank)
//   SCArenaFightDeploy (7252) held; partners named from ConfNpc by playerSn; the deploy of the current
//                             arena's first stage, kind arena1 (51), map -1
//   SCArenaFightEnter (7254)  resultCode: its tip, the held answer kept. Else the held answer
//   SCArenaPassAward (7218)   held whatever its resultCode
//   GameCenter_IsReconnected  the countdown's previous tick forgotten
//
// Dot ArenaReward (48): on while the held state's reward is not collected. Countdown, once a second while a
// state is held, on the UTC+8 clock of the shared time conversion: 50006 with the time left when 3600,
// 1800, 600, 300, 240, 180 or 60 s before hour "arenaCreateRankCopyHour" is crossed, 50007 when the hour
// is; the first tick after start, a reconnect or a relogin only records the time. Reset (relogin) drops the
// state; the held deploy, enter answer and pass award stay until the next such messages. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"

namespace pb {
class CSArenaFightEnter;
class DArenaRank;
class DBro;
class DCardInfo;
class SCArenaFightDeploy;
class SCArenaFightEnter;
class SCArenaInfo;
class SCArenaPassAward;
class SCArenaRankAward;
class SCArenaSettlement;
}  // namespace pb

namespace game {

class ArenaModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "ArenaModule";
  static constexpr std::int32_t kCountdownNotice = 50006;
  static constexpr std::int32_t kCopyNotice = 50007;
  // Seconds before the copy hour, largest first.
  static constexpr std::array<std::int32_t, 7> kSystemNoticeTimes = {3600, 1800, 600, 300, 240, 180, 60};

  static ArenaModule& Instance() { return engine::Singleton<ArenaModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void UpdatePerSec() override;
  void ResetSingleton();

  const std::shared_ptr<pb::SCArenaInfo>& ArenaInfo() const { return m_arenaInfoMsg; }
  const std::shared_ptr<pb::SCArenaFightDeploy>& FightDeployMsg() const { return m_fightDeployMsg; }
  const std::shared_ptr<pb::SCArenaFightEnter>& FightEnterMsg() const { return m_fightEnterMsg; }
  const std::shared_ptr<pb::SCArenaPassAward>& PassAwardMsg() const { return m_passAwardMsg; }
  // nowArenaSn of the held state; 0 without one.
  std::int32_t CurrArenaSn() const;

  void RequestArenaInfo() const;
  void RequestArenaRankNow() const;
  // CSArenaFightDeploy (7251) for the current arena.
  void RequestFightDeploy() const;
  void RenewSelfRank(std::shared_ptr<pb::DArenaRank> dArenaRank);
  // Sends FightEnterRequest when there is one.
  void StartFight(bool nextArena, bool nextFight) const;
  // The next arena's run (stage left unset), or the held answer's stage again or the one after it; none
  // for those before any answer.
  std::shared_ptr<pb::CSArenaFightEnter> FightEnterRequest(bool nextArena, bool nextFight) const;

  // The partner of entry index of the held deploy; none without it.
  std::shared_ptr<pb::DBro> GetNpc(int index) const;
  // The card cardSn of the partner of the stage being fought; none when it has no such card.
  std::shared_ptr<pb::DCardInfo> GetCurrFightNpcCardInfo(std::int32_t cardSn) const;

  void RefreshRewardStatus() const;
  void UpdateSystemNotice();
  // Hour of the day of serverTime (ms), on the shared conversion's clock, as a server time.
  static std::int64_t CopyTime(std::int64_t serverTime, std::int32_t hour);

 private:
  void OnSCArenaInfo(const std::shared_ptr<pb::SCArenaInfo>& msg);
  void OnSCArenaSettlement(const pb::SCArenaSettlement& msg);
  void OnSCArenaRankAward(const pb::SCArenaRankAward& msg);
  void OnSCArenaFightDeploy(const std::shared_ptr<pb::SCArenaFightDeploy>& msg);
  void OnSCArenaFightEnter(const std::shared_ptr<pb::SCArenaFightEnter>& msg);
  void OnSCArenaRankNow(std::int32_t rankNow);
  void Changed() const;

  std::shared_ptr<pb::SCArenaInfo> m_arenaInfoMsg;
  std::shared_ptr<pb::SCArenaFightDeploy> m_fightDeployMsg;
  std::shared_ptr<pb::SCArenaFightEnter> m_fightEnterMsg;
  std::shared_ptr<pb::SCArenaPassAward> m_passAwardMsg;
  std::int64_t m_lastServerTime = 0;  // ms; 0: no previous tick
};

}  // namespace game
