// The player's state as the game server and the account centre tell it: the character snapshot, stage
// progress, deploy groups, function unlocks, new-content flags, daily counters and top-up prices, the
// server-kept values, the partner, and the account values of the sign-in. Screens and other modules read it
// through PlayerModule::Instance(); every change is announced on the event bus.
//
//   SCHumanData (1004)        snapshot kept; its deploy groups stored, stage sns, cards to the card store,
//                             Challenge dot; Player_MoneyChange, Player_NewbieIdChange; the boot camp's four
//                             requests while it is active. A snapshot of another role than the last drops
//                             what a relogin keeps (deploy groups, unlocks, stage rank, stamina values)
//   the partner's messages    PartnerState (Partner()): 1006, 1008, partner 1116, 2014, 2016, 2218, 2220,
//                             3620, 3622, 3626
//   the pay messages          PayActivities (Pay()): 3904, 3906, 3908, 3910
//   SCMoneyInfoChange (1112)  money replaced; Player_MoneyChange
//   SCICONChange (1120)       own or partner head icon; Player_IconChange or Player_BroIconChange
//   SCActFullTimeChange (1122), SCActBuyChange (1124), SCBuyCoinChange (1152)
//                             stamina values, purchases left; Player_ActRecoveryFullTimeChange,
//                             Player_ActBuyChange, Player_CoinBuyChange
//   SCNewStatus (1148)        new-content flags, each flag's dot refreshed; no event
//   SCModUnlock (1153), SCModUnlockAll (1154)
//                             unlocks (FunctionUnlocks); Player_ModUnlockChange; after the own full list the
//                             arena request (when unlocked), then CSDailyScoreCopy
//   SCPlayerData (1162)       server-kept texts; Challenge dot; Player_ReceivePlayerData
//   SCFirstPayChange (1164), SCDModelChange (1166), SCUpdateTownId (6604), SCNewbieUnlock (7112)
//                             into the snapshot; Player_ModelChange, Player_NewbieIdChange
//   SCDailyResetInfo (2002)   counters by kind, the BuyStageEarningsNum dot; Player_DailyResetChange
//   SCInstPlace (2206)        stage sns, Challenge dot; Player_StageDataChange. SCInstPlaceTimeEnd (2210):
//                             BoxFullTime
//   SCRankStageProgressRate (3516)  StageRankPct, or the result's tip
//   SCMatchBro (3602)         the server to move to once no challenge fight runs; Player_BroMatched
//   SCCardDeploy (3702)       own or partner deploy group, tip 32001 while the fight setup is open;
//                             Player_TeamInfoChange; a result's tip instead
//   SCPromoteChange (1034)    honour levels, Honour dot (also on 1112 and the own 1154);
//                             Player_HonourLvChange
//   SCPropInfoChange (1114)   properties and combat, a rise opens the combat popup; Player_PropInfoChange
//   SCLevelChange (1116)      own: level and stamina maximum, the level-up show (held in a challenge or
//                             under an unlock show, combat popups paused meanwhile), "af_level_achieved";
//                             Player_LevelChange. The partner's: PartnerState
//
// Messages that change the snapshot are ignored (1112, 1153, 1154, 1166, 6604) or ignored and logged (1120,
// 1164, 7112) while there is none. Reset (relogin) drops the snapshot, partner, fresh unlocks, flags,
// counters, server-kept texts and cached reward time; the account values, deploy groups, unlock lists and
// stage sns but CurRepSn stay. The top-up ladders are read once, by Init. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/singleton.h"
#include "game/config/conf_honour_promote.h"
#include "game/player/function_unlocks.h"
#include "game/player/partner_state.h"
#include "game/player/pay_activities.h"
#include "game/player/player_saved_data.h"
#include "game/player/top_up_costs.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/http_records.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/card_records.msg.h"

namespace pb {
class DBro;
class DHuman;
class SCCardDeploy;
class SCHumanData;
class SCLevelChange;
class SCModUnlock;
class SCModUnlockAll;
}  // namespace pb

namespace game {

class ConfFunction;

class PlayerModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "PlayerModule";
  static constexpr std::int64_t kNoActRecovery = -1;
  static PlayerModule& Instance() { return engine::Singleton<PlayerModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  void ResetSingleton();

  // Answers the shell's questions about the player (SessionServices, PlayerData) from this module.
  static void FillSeams();

  // The character snapshot; none before the game server's login delivered it and after a Reset.
  const std::shared_ptr<pb::DHuman>& humanInfo() const { return m_humanInfo; }
  const std::shared_ptr<pb::SCHumanData>& initData() const { return m_humanData; }
  // The character's id; 0 without a snapshot.
  std::int64_t HumanId() const;
  // The partner player; none without one.
  const std::shared_ptr<pb::DBro>& BroInfo() const { return m_partner.BroInfo(); }
  // A real partner (not an NPC one) is paired.
  bool HasCp() const { return m_partner.HasCp(); }
  PartnerState& Partner() { return m_partner; }
  const PartnerState& Partner() const { return m_partner; }
  // Pay activities, the month card.
  PayActivities& Pay() { return m_pay; }
  const PayActivities& Pay() const { return m_pay; }
  void SetNewbieId(std::int32_t newbieId);

  // Stage progress: the idle stage, the highest stage and the last stage whose award was taken.
  std::int32_t CurRepSn() const { return m_curRepSn; }
  void setCurRepSn(std::int32_t sn) { m_curRepSn = sn; }
  std::int32_t CurAwardRepSn() const { return m_curAwardRepSn; }
  void setCurAwardRepSn(std::int32_t sn) { m_curAwardRepSn = sn; }
  std::int32_t CurChallengeSn() const { return m_curChallengeSn; }
  void setCurChallengeSn(std::int32_t sn) { m_curChallengeSn = sn; }
  std::int64_t BoxFullTime() const { return m_boxFullTime; }
  float StageRankPct() const { return m_stageRankPct; }
  bool HasRepAward() const { return 1 <= m_curAwardRepSn && m_curAwardRepSn < m_curChallengeSn; }
  // The idle stage's chapter is above the last chapter looked at; false for a stage without a row.
  bool HasNewChapter() const;
  bool IsStageRankUnlock() const;
  void RequestRankStageProgressRate();

  // Deploy groups by kind, the player's and the partner's.
  std::shared_ptr<pb::DCardDeploy> GetCardDeploy(pb::ECardDeploy kind) const;
  void SetCardDeploy(const std::shared_ptr<pb::DCardDeploy>& deploy);
  std::shared_ptr<pb::DCardDeploy> GetBroCardDeploy(pb::ECardDeploy kind) const {
    return m_partner.GetBroCardDeploy(kind);
  }
  void SetBroCardDeploy(const std::shared_ptr<pb::DCardDeploy>& deploy) {
    m_partner.SetBroCardDeploy(deploy);
  }

  // The main screen's selected tab (EMod sn − 21), -1 for none.
  std::int32_t MainUIselectedIdx() const { return m_mainUIselectedIdx; }
  void setMainUIselectedIdx(std::int32_t idx) { m_mainUIselectedIdx = idx; }

  // Function unlocks: unlocked at or beyond the order; with checkGuide, a step still waiting in the
  // tutorial's queue reads locked.
  bool HasFun(pb::EMod mod, std::int32_t order = 0, bool checkGuide = false) const;
  bool HasFun(pb::EMod mod, bool checkGuide) const { return HasFun(mod, 0, checkGuide); }
  // HasFun at order 0; when locked, the order-0 row's condition shows as a tip.
  bool CheckHasFun(pb::EMod mod, bool checkGuide = false) const;
  // How the row opens: by the condition of the highest openType (the first among equals).
  static std::string GetFunUnlockDesc(const ConfFunction& cfgFun);
  // The partner's unlocks with a real partner; the player's own (tutorial included) otherwise.
  bool CpHasFun(pb::EMod mod, std::int32_t order = 0) const;
  std::shared_ptr<pb::DModInfo> GetModInfo(pb::EMod mod) const { return m_unlocks.GetModInfo(mod); }
  bool ContainsMod(const pb::DModInfo& step) const { return m_unlocks.ContainsMod(step); }
  void DelMod(const pb::DModInfo& step) { m_unlocks.DelMod(step); }
  const FunctionUnlocks::ModList& UnlockMod() const { return m_unlocks.UnlockMod(); }
  const FunctionUnlocks::ModList& newUnlockMod() const { return m_unlocks.newUnlockMod(); }
  void clearNewUnlockMod() { m_unlocks.clearNewUnlockMod(); }

  // New-content flags; false for one the server never sent. ChangeNewStatus tells the server only when a
  // set flag goes false.
  bool IsNewStatus(pb::ENewStatus status) const;
  void ChangeNewStatus(pb::ENewStatus status);

  // Daily counters; none (0 left, 0 used) for a kind the server has not sent.
  std::shared_ptr<pb::DDailyResetInfo> GetDailyValue(pb::EDailyResetType type) const;
  std::int32_t GetLeftDailyValue(pb::EDailyResetType type, std::int32_t& useValue) const;

  // Gold price of the purchase number `times` (the next is used + 1); 0 is free, none has no price.
  static std::optional<std::int32_t> GetBuyCoinCost(std::int32_t times) {
    return Instance().m_coinCosts.Cost(times);
  }
  static std::optional<std::int32_t> GetBuyPlaceCost(std::int32_t times) {
    return Instance().m_placeCosts.Cost(times);
  }
  static std::int32_t CoinMaxBuyTimes() { return Instance().m_coinCosts.maxBuyTimes(); }
  static std::int32_t CoinFreeTimes() { return Instance().m_coinCosts.freeTimes(); }
  static std::int32_t PlaceMaxBuyTimes() { return Instance().m_placeCosts.maxBuyTimes(); }
  static std::int32_t PlaceFreeTimes() { return Instance().m_placeCosts.freeTimes(); }
  // Free home appointment-money purchases a day; read again while it is 0.
  std::int32_t MaxFreeGetAppointMoneyTimes();
  // Server time in ms at which stamina is full; -1: no recovery runs.
  std::int64_t ActRecoveryFullTime() const { return m_actRecoveryFullTime; }
  float ActAddValue() const { return m_actAddValue; }
  std::int32_t SurplusActBuyNum() const { return m_surplusActBuyNum; }
  std::int32_t SurplusBuyCoinNum() const { return m_surplusBuyCoinNum; }

  // Server-kept values: stored at once and sent (no reply comes); read in their text forms.
  template <class T>
  void SavePlayerData(PlayerSavedData key, const T& value) {
    StorePlayerData(key, SavedText(value));
  }
  template <class T>
  T GetPlayerData(PlayerSavedData key, const T& defaultVal) const {
    return ReadSavedValue<T>(key, StoredPlayerData(key), defaultVal);
  }
  // The last chapter the player looked at (1 until set); setting it refreshes the Challenge dot.
  std::int32_t CurStageChapter() const;
  void setCurStageChapter(std::int32_t chapter);

  // Set when the server of a login is known; the scene module clears it on entering the first scene.
  bool isLogin() const { return m_isLogin; }
  void setIsLogin(bool value) { m_isLogin = value; }
  const std::optional<retServerInfo>& curServerInfo() const { return m_curServerInfo; }
  void setCurServerInfo(retServerInfo server) { m_curServerInfo = std::move(server); }

  // The account centre's values of the signed-in account.
  const std::string& AccountCode() const { return m_accountCode; }
  void setAccountCode(std::string code) { m_accountCode = std::move(code); }
  std::int32_t AccountID() const { return m_accountID; }
  void setAccountID(std::int32_t id) { m_accountID = id; }
  // Milliseconds since 1970-01-01 UTC; 0 when the account centre has none.
  std::int64_t BirthdayTime() const { return m_birthdayTime; }
  void setBirthdayTime(std::int64_t time) { m_birthdayTime = time; }
  std::int32_t MonthRecharge() const { return m_monthRecharge; }
  void setMonthRecharge(std::int32_t value) { m_monthRecharge = value; }
  std::int32_t LastRechargeTime() const { return m_lastRechargeTime; }
  void setLastRechargeTime(std::int32_t value) { m_lastRechargeTime = value; }

  // Seconds of server time of the last idle reward, kept per role on the device; -1 without a snapshot.
  // Before the snapshot a set is only cached.
  std::int32_t PreGetRewardTime();
  void setPreGetRewardTime(std::int32_t seconds);
  // The level's wait since the last idle reward has passed.
  bool CanGetReward();

  // Honour, level-up and combat shows (player_growth.cpp).
  std::int32_t PromoteLv() const { return m_promoteLv; }
  std::int32_t PromoteAdvLv() const { return m_promoteAdvLv; }
  // One advance condition of the honour row: 1 the award stage is par, 2 ten worn pieces strengthened to
  // par, 3 par2 cards with passive level par, 4 the home level is par, else the level reaches par.
  bool CheckPromoteCondition(const ConfHonourPromote::ConfHonourPromotesub& condition) const;
  // The Honour dot: the next advance's conditions all met, or the next honour level affordable; unchanged
  // without the honour rows.
  void CheckPromoteRed() const;
  // Opens the held level-up show; false when none is held or the level is back where it started.
  bool ShowLevelUp();
  void PauseShowFightVal();
  // Resumes combat popups: one popup for the rise while they were paused.
  void StartShowFightVal();
  void ShowFightValUp(std::int32_t oldVal, std::int32_t newVal) const;

 private:
  void RegSnapshotMsgs();
  void RegUnlockMsgs();
  void RegCounterMsgs();
  void RegSavedDataMsgs();
  void RegGrowthMsgs();
  void OnOwnLevelChange(const pb::SCLevelChange& msg);
  std::int32_t Level() const;
  std::int32_t Combat() const;

  void OnHumanData(const std::shared_ptr<pb::SCHumanData>& data);
  void ForgetRole();
  void OnModUnlockAll(const std::shared_ptr<pb::SCModUnlockAll>& msg);
  void OnModUnlock(const std::shared_ptr<pb::SCModUnlock>& msg);
  void OnCardDeploy(const std::shared_ptr<pb::SCCardDeploy>& msg);
  void OnLevelChange(const pb::SCLevelChange& msg);
  // False, with the message's name logged, while there is no snapshot.
  bool HasSnapshotFor(std::string_view message) const;
  void RefreshChallengeRedPoint() const;
  static void RefreshNewStatusDot(pb::ENewStatus status);
  void StorePlayerData(PlayerSavedData key, std::string text);
  const std::string* StoredPlayerData(PlayerSavedData key) const;

  std::shared_ptr<pb::SCHumanData> m_humanData;
  std::shared_ptr<pb::DHuman> m_humanInfo;
  // The role of the last snapshot, kept over Reset to tell a relogin of the same role.
  std::int64_t m_lastHumanId = 0;
  PartnerState m_partner;
  PayActivities m_pay;

  std::int32_t m_curRepSn = 0;
  std::int32_t m_curAwardRepSn = 0;
  std::int32_t m_curChallengeSn = 0;
  std::int64_t m_boxFullTime = 0;
  float m_stageRankPct = 0;
  std::map<pb::ECardDeploy, std::shared_ptr<pb::DCardDeploy>> m_dictCardDeploy;
  std::int32_t m_mainUIselectedIdx = -1;
  std::int32_t m_switchServerSn = 0;

  FunctionUnlocks m_unlocks;
  std::map<pb::ENewStatus, bool> m_newStatusDict;

  std::map<pb::EDailyResetType, std::shared_ptr<pb::DDailyResetInfo>> m_dailyResetInfos;
  TopUpCosts m_coinCosts;
  TopUpCosts m_placeCosts;
  std::int32_t m_maxFreeGetAppointMoneyTimes = 0;
  std::int64_t m_actRecoveryFullTime = kNoActRecovery;
  float m_actAddValue = 0;
  std::int32_t m_surplusActBuyNum = 0;
  std::int32_t m_surplusBuyCoinNum = 0;

  std::map<std::int32_t, std::string> m_dictPlayerData;
  std::int32_t m_preGetRewardTime = -1;

  bool m_isLogin = false;
  std::optional<retServerInfo> m_curServerInfo;
  std::string m_accountCode;
  std::int32_t m_accountID = 0;
  std::int64_t m_birthdayTime = 0;
  std::int32_t m_monthRecharge = 0;
  std::int32_t m_lastRechargeTime = 0;

  std::int32_t m_promoteLv = 0;
  std::int32_t m_promoteAdvLv = 0;
  bool m_delayShowLevelUp = false;
  std::int32_t m_preLevel = 0;
  bool m_IsPauseShowFightVal = false;
  std::int32_t m_preFightVal = 0;
};

}  // namespace game
