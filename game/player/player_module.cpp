/*
 * Keeps what the server says about the player's role and answers questions about it. Message
 * handlers store the new value, refresh the dots that depend on it and then broadcast an event, so
 * listeners read the new state. The snapshot in OnHumanData creates m_humanInfo, and many handlers
 * ignore their message until it exists. State is dropped in steps: Reset clears what a relogin
 * renews, ForgetRole what belongs to one role, and ResetSingleton also the account, server and
 * config values. Requests go out through ConnectAPI, and their replies come back through the same
 * handlers.
 */
#include "game/player/player_module.h"

#include <algorithm>

#include "engine/preferences.h"
#include "game/config/conf_function.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_hooks.h"
#include "game/player/resource_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/player_data.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/daily_limits.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/fight/town.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/rank.msg.h"

namespace game {

namespace {

constexpr int kDeployStoredMsg = 32001;

// The id makes the key separate for each role on a device: role 1001 uses PreGetRewardTime1001.
std::string PreGetRewardTimeKey(std::int64_t humanId) { return "PreGetRewardTime" + std::to_string(humanId); }

// A missing base record gives 0, the same value that m_lastHumanId uses for no role yet.
std::int64_t PlayerModuleIdOf(const std::shared_ptr<pb::DHumanBase>& base) {
  return base ? base->humanId() : 0;
}

// For maps that hold pointers: a missing key gives null, and the lookup adds no entry as
// operator[] would.
template <class Map>
typename Map::mapped_type PlayerModuleFindOrNone(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

// The two cost tables come from config here. ResetSingleton empties them, so they are filled again
// only by another Init.
void PlayerModule::Init() {
  BaseModule::Init();
  m_coinCosts = TopUpCosts::Read(ParamKey::buyCoinMaxNum, ParamKey::buyCoinCostGlodNum);
  m_placeCosts = TopUpCosts::Read(ParamKey::stagePlaceBuyMaxNum, ParamKey::stagePlaceBuyCostGlodNum);
}

void PlayerModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  RegSnapshotMsgs();
  RegUnlockMsgs();
  RegCounterMsgs();
  RegSavedDataMsgs();
  // The partner and pay parts register on this module's own handler, next to the module's
  // messages.
  m_partner.Register(EHandler());
  m_pay.Register(EHandler());
  RegGrowthMsgs();
}

void PlayerModule::RegSnapshotMsgs() {
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCHumanData,
                 On<pb::SCHumanData>(this, [this](const auto& msg) { OnHumanData(msg); }));
  handler.RegMsg(pb::MsgDef::SCLevelChange,
                 On<pb::SCLevelChange>(this, [this](const auto& msg) { OnLevelChange(*msg); }));
  handler.RegMsg(pb::MsgDef::SCMoneyInfoChange, On<pb::SCMoneyInfoChange>(this, [this](const auto& msg) {
                   // Nothing is lost by dropping an early message, as the snapshot brings the
                   // money itself and OnHumanData announces it.
                   if (!m_humanInfo) return;
                   m_humanInfo->setMoney(msg->money());
                   // The honour dot compares what the player owns with the cost of the next level,
                   // so it is worked out after the new money is stored.
                   CheckPromoteRed();
                   Messenger::Broadcast(GameEvent::Player_MoneyChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCICONChange, On<pb::SCICONChange>(this, [this](const auto& msg) {
                   if (!HasSnapshotFor("SCICONChange")) return;
                   // The id decides whose icon changes: the player's, the partner's, or nobody's
                   // here, in which case no event is sent.
                   if (msg->id() == HumanId()) {
                     if (m_humanInfo->dHumanBase()) m_humanInfo->dHumanBase()->setDICON(msg->dICON());
                     Messenger::Broadcast(GameEvent::Player_IconChange);
                   } else if (const auto& bro = m_partner.BroInfo();
                              bro && bro->dHumanBase() && msg->id() == PlayerModuleIdOf(bro->dHumanBase())) {
                     bro->dHumanBase()->setDICON(msg->dICON());
                     Messenger::Broadcast(GameEvent::Player_BroIconChange);
                   }
                 }));
  handler.RegMsg(pb::MsgDef::SCFirstPayChange, On<pb::SCFirstPayChange>(this, [this](const auto& msg) {
                   if (HasSnapshotFor("SCFirstPayChange")) m_humanInfo->setFirstPay(msg->firstPay());
                 }));
  handler.RegMsg(pb::MsgDef::SCDModelChange, On<pb::SCDModelChange>(this, [this](const auto& msg) {
                   if (!m_humanInfo) return;
                   m_humanInfo->setDModel(msg->dModel());
                   Messenger::Broadcast(GameEvent::Player_ModelChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCUpdateTownId, On<pb::SCUpdateTownId>(this, [this](const auto& msg) {
                   if (m_humanInfo) m_humanInfo->setTownId(msg->townId());
                 }));
  handler.RegMsg(pb::MsgDef::SCNewbieUnlock, On<pb::SCNewbieUnlock>(this, [this](const auto& msg) {
                   if (HasSnapshotFor("SCNewbieUnlock")) SetNewbieId(msg->newbieId());
                 }));
  // The three stage numbers are stored before the dot is refreshed, because
  // RefreshChallengeRedPoint compares them with each other.
  handler.RegMsg(pb::MsgDef::SCInstPlace, On<pb::SCInstPlace>(this, [this](const auto& msg) {
                   m_curRepSn = msg->stageSnPlace();
                   m_curChallengeSn = msg->stageSnChallenge();
                   m_curAwardRepSn = msg->stageSnAward();
                   RefreshChallengeRedPoint();
                   Messenger::Broadcast(GameEvent::Player_StageDataChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCInstPlaceTimeEnd,
                 On<pb::SCInstPlaceTimeEnd>(this, [this](const auto& msg) { m_boxFullTime = msg->time(); }));
  handler.RegMsg(pb::MsgDef::SCRankStageProgressRate,
                 On<pb::SCRankStageProgressRate>(this, [this](const auto& msg) {
                   if (msg->resultCode() != 0) {
                     PopupManager::ShowTips(msg->resultCode());
                     return;
                   }
                   // The rate comes in ten-thousandths and is kept as a fraction: 2500 becomes
                   // 0.25. A refused request leaves the last value in place.
                   m_stageRankPct = static_cast<float>(msg->rate()) / 10000.0f;
                 }));
  handler.RegMsg(pb::MsgDef::SCMatchBro, On<pb::SCMatchBro>(this, [this](const auto& msg) {
                   // Only noted here. Update makes the switch once no challenge is running.
                   m_switchServerSn = msg->serverId();
                   Messenger::Broadcast(GameEvent::Player_BroMatched);
                 }));
  handler.RegMsg(pb::MsgDef::SCCardDeploy,
                 On<pb::SCCardDeploy>(this, [this](const auto& msg) { OnCardDeploy(msg); }));
}

void PlayerModule::RegUnlockMsgs() {
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCModUnlockAll,
                 On<pb::SCModUnlockAll>(this, [this](const auto& msg) { OnModUnlockAll(msg); }));
  handler.RegMsg(pb::MsgDef::SCModUnlock,
                 On<pb::SCModUnlock>(this, [this](const auto& msg) { OnModUnlock(msg); }));
  handler.RegMsg(pb::MsgDef::SCNewStatus, On<pb::SCNewStatus>(this, [this](const auto& msg) {
                   for (const auto& flag : msg->dNewStatus()) {
                     if (!flag) continue;
                     // Stored before the dot is refreshed, since the modules behind those hooks
                     // read the flag back.
                     m_newStatusDict[flag->eNewStatus()] = flag->isNew();
                     RefreshNewStatusDot(flag->eNewStatus());
                   }
                 }));
}

void PlayerModule::RegCounterMsgs() {
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCDailyResetInfo, On<pb::SCDailyResetInfo>(this, [this](const auto& msg) {
                   for (const auto& counter : msg->dDailyResetInfo()) {
                     if (!counter) continue;
                     // Counters are replaced type by type, so a message with only some types
                     // leaves the others as they were.
                     m_dailyResetInfos[counter->type()] = counter;
                     if (counter->type() == pb::EDailyResetType::BuyStageEarningsNum) {
                       // The dot is lit while free uses remain and its number is the uses left in
                       // all. With 2 free of 10, one use gives lit and 9, two uses give dark and
                       // 8.
                       RedPointManager::Instance().UpdateStatus(RedPointType::BuyStageEarningsNum,
                                                                counter->useValue() < PlaceFreeTimes(),
                                                                PlaceMaxBuyTimes() - counter->useValue());
                     }
                   }
                   Messenger::Broadcast(GameEvent::Player_DailyResetChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCActFullTimeChange, On<pb::SCActFullTimeChange>(this, [this](const auto& msg) {
                   m_actRecoveryFullTime = msg->actFullTime();
                   m_actAddValue = msg->addAct();
                   Messenger::Broadcast(GameEvent::Player_ActRecoveryFullTimeChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCActBuyChange, On<pb::SCActBuyChange>(this, [this](const auto& msg) {
                   m_surplusActBuyNum = msg->surplusActBuyNum();
                   Messenger::Broadcast(GameEvent::Player_ActBuyChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCBuyCoinChange, On<pb::SCBuyCoinChange>(this, [this](const auto& msg) {
                   m_surplusBuyCoinNum = msg->surplusBuyCoinNum();
                   Messenger::Broadcast(GameEvent::Player_CoinBuyChange);
                 }));
}

void PlayerModule::RegSavedDataMsgs() {
  EHandler().RegMsg(pb::MsgDef::SCPlayerData, On<pb::SCPlayerData>(this, [this](const auto& msg) {
                      for (const auto& data : msg->datas()) {
                        // Keys missing from the message keep their text, so the server can send a
                        // part of the saved data.
                        if (data) m_dictPlayerData[data->key()] = data->strData();
                      }
                      // The last chapter the player has seen is part of the saved data, and the
                      // challenge dot depends on it.
                      RefreshChallengeRedPoint();
                      Messenger::Broadcast(GameEvent::Player_ReceivePlayerData);
                    }));
}

// Takes the snapshot at login. Going from no role to 1001, or from 1001 to 1001 again, keeps the
// role's data, while 1001 to 1002 forgets it. That must happen before the new data is stored, as
// ForgetRole clears the deployments filled in below.
void PlayerModule::OnHumanData(const std::shared_ptr<pb::SCHumanData>& data) {
  const std::int64_t humanId = data->dHuman() ? PlayerModuleIdOf(data->dHuman()->dHumanBase()) : 0;
  // Only a change from a role whose snapshot was here: what the first role was sent before its own
  // snapshot (partner, month card, draw counter) belongs to it.
  if (m_lastHumanId != 0 && humanId != m_lastHumanId) ForgetRole();
  m_lastHumanId = humanId;

  m_humanData = data;
  m_humanInfo = data->dHuman();
  // An empty record is made when the message has none, so a set m_humanInfo means that a snapshot
  // came. Its base record can still be null and has to be checked.
  if (!m_humanInfo) m_humanInfo = std::make_shared<pb::DHuman>();
  // Written over the deployments kept from before, so for the same role a kind missing from the
  // snapshot stays.
  for (const auto& deploy : m_humanInfo->dCardDeploy()) SetCardDeploy(deploy);
  m_curRepSn = m_humanInfo->stageSnPlace();
  m_curAwardRepSn = m_humanInfo->stageSnAward();
  m_curChallengeSn = m_humanInfo->stageSnChallenge();
  if (const auto& update = PlayerHooks::Get().cardModule.updateMyCard) update(m_humanInfo->dCardInfo());
  // Needs the three stage numbers set above; refreshed earlier, the dot would show the state
  // before the snapshot.
  RefreshChallengeRedPoint();
  Messenger::Broadcast(GameEvent::Player_MoneyChange);
  Messenger::Broadcast(GameEvent::Player_NewbieIdChange);

  const auto& bootCamp = PlayerHooks::Get().bootCamp;
  // An unfilled isActive counts as no, and then none of the four requests is sent.
  if (bootCamp.isActive && bootCamp.isActive()) {
    RunHook(bootCamp.requestNewbieInfo);
    RunHook(bootCamp.requestRealTimeRank);
    RunHook(bootCamp.requestYesterdayRank);
    RunHook(bootCamp.requestStageProgressRate);
  }
}

// Drops what Reset leaves in place for a relogin of the same role. A new field that belongs to a
// role and is not cleared in Reset has to be cleared here, or the next role would inherit it.
void PlayerModule::ForgetRole() {
  RunHook(PlayerHooks::Get().cardModule.forgetRole);
  m_dictCardDeploy.clear();
  m_partner.ForgetRole();
  m_pay.ForgetRole();
  ResourceModule::Instance().ForgetRole();
  m_unlocks.ForgetRole();
  m_boxFullTime = 0;
  m_stageRankPct = 0;
  // Goes back to its own marker for no recovery, where the values around it go back to 0.
  m_actRecoveryFullTime = kNoActRecovery;
  m_actAddValue = 0;
  m_surplusActBuyNum = 0;
  m_surplusBuyCoinNum = 0;
  m_switchServerSn = 0;
}

// For handlers that should leave a trace in the log when their message comes too early; others
// just return when m_humanInfo is null.
bool PlayerModule::HasSnapshotFor(std::string_view message) const {
  if (m_humanInfo) return true;
  GameLog::Dev().Warning("{0} before the player's data: ignored", message);
  return false;
}

// The event goes out even without a snapshot, when there is no record to store the id in.
void PlayerModule::SetNewbieId(std::int32_t newbieId) {
  if (m_humanInfo) m_humanInfo->setNewbieId(newbieId);
  Messenger::Broadcast(GameEvent::Player_NewbieIdChange);
}

// A refusal shows its code as a tip and changes nothing. Otherwise the id picks the player's or
// the partner's deployment, and an id that is neither ends here without tip or event.
void PlayerModule::OnCardDeploy(const std::shared_ptr<pb::SCCardDeploy>& msg) {
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    return;
  }
  if (!m_humanInfo) return;
  if (msg->id() == HumanId()) {
    SetCardDeploy(msg->dCardDeploy());
  } else if (BroInfo() && msg->id() == m_partner.BroHumanId()) {
    SetBroCardDeploy(msg->dCardDeploy());
  } else {
    return;
  }
  // The tip confirms the change to a player who has the setup panel open. The event goes out in
  // both cases.
  if (PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("FightSetupPanel")))
    PopupManager::ShowTips(kDeployStoredMsg);
  Messenger::Broadcast(GameEvent::Player_TeamInfoChange);
}

// Replaces a whole list of unlocks, where OnModUnlock below changes single entries. An id other
// than the player's own is taken as the partner's.
void PlayerModule::OnModUnlockAll(const std::shared_ptr<pb::SCModUnlockAll>& msg) {
  if (!m_humanInfo) return;
  if (msg->humanId() == HumanId()) {
    m_unlocks.ReplaceOwn(msg->snList());
    // Asked after ReplaceOwn, because HasFun reads the list just stored. The arena request waits
    // while the tutorial has still to show that unlock.
    if (HasFun(pb::EMod::ModArena, 0, true)) RunHook(PlayerHooks::Get().arena.requestArenaInfo);
    ConnectAPI::QueuePacket(std::make_shared<pb::CSDailyScoreCopy>());
    // Below the top honour level the dot also needs the promote function, which this list may have
    // just opened.
    CheckPromoteRed();
  } else {
    m_unlocks.ReplacePartner(msg->snList());
  }
  Messenger::Broadcast(GameEvent::Player_ModUnlockChange);
}

void PlayerModule::OnModUnlock(const std::shared_ptr<pb::SCModUnlock>& msg) {
  if (!m_humanInfo) return;
  if (msg->humanId() == HumanId()) {
    m_unlocks.AddOwn(msg->snList(), msg->delList());
    Messenger::Broadcast(GameEvent::Player_ModUnlockChange);
  } else {
    m_unlocks.AddPartner(msg->snList(), msg->delList());
  }
}

// Lit by a reward to fetch or by a chapter not yet seen. With award stage 5 and challenge stage 8
// there is a reward; with 8 and 8, or with award stage 0, there is none.
void PlayerModule::RefreshChallengeRedPoint() const {
  const bool award = 0 < m_curAwardRepSn && m_curAwardRepSn < m_curChallengeSn;
  RedPointManager::Instance().UpdateStatus(RedPointType::Challenge, award || HasNewChapter(), 0);
}

// Passes the change on to the module that owns the dot. The flag itself is already in
// m_newStatusDict when this runs.
void PlayerModule::RefreshNewStatusDot(pb::ENewStatus status) {
  const PlayerHooks& hooks = PlayerHooks::Get();
  switch (status) {
    case pb::ENewStatus::NewHomeShop:
      RunHook(hooks.home.refreshShopStatus);
      break;
    case pb::ENewStatus::NewHomeOrderBusiness:
      RunHook(hooks.home.refreshCommerceOrderStatus);
      break;
    case pb::ENewStatus::NewMail:
      RunHook(hooks.mail.refreshMailStatus);
      break;
    case pb::ENewStatus::NewPermit:
      RunHook(hooks.passport.refreshNewStatus);
      break;
    default:
      break;  // only kept
  }
}

void PlayerModule::OnLevelChange(const pb::SCLevelChange& msg) {
  // The test for m_humanInfo comes first because OnOwnLevelChange uses it unchecked.
  if (m_humanInfo && msg.id() == HumanId()) {
    OnOwnLevelChange(msg);
  } else if (m_partner.OnLevelChange(msg)) {
    return;
  }
  // Not reached when the partner part has taken the message and returned true.
  Messenger::Broadcast(GameEvent::Player_LevelChange);
}

// Carries out the server switch noted by SCMatchBro, and tries again at each update until the
// challenge is over. With an empty hook it does not wait.
void PlayerModule::Update() {
  BaseModule::Update();
  if (m_switchServerSn == 0) return;
  const auto& isChallenge = PlayerHooks::Get().battle.isChallenge;
  if (isChallenge && isChallenge()) return;
  // std::exchange sets the number to 0 before SwitchServer is entered, so one match leads to one
  // switch even if the call comes back here.
  GameCenterModule::Instance().SwitchServer(std::exchange(m_switchServerSn, 0));
}

// m_lastHumanId and the deployments are left alone, so that the next snapshot can tell whether the
// same role came back.
void PlayerModule::Reset() {
  BaseModule::Reset();
  m_humanData.reset();
  m_humanInfo.reset();
  m_partner.Reset();
  m_pay.Reset();
  m_unlocks.ForgetNew();
  m_newStatusDict.clear();
  m_dictPlayerData.clear();
  m_dailyResetInfos.clear();
  m_curRepSn = 0;
  // -1 means not read yet, so the next PreGetRewardTime reads the stored time of the role that is
  // then logged in.
  m_preGetRewardTime = -1;
  m_mainUIselectedIdx = -1;
  m_promoteLv = 0;
  m_promoteAdvLv = 0;
  m_IsPauseShowFightVal = false;
  m_delayShowLevelUp = false;
}

void PlayerModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  ForgetRole();
  // With 0 here the next snapshot counts as the first one, and what arrives ahead of it is kept
  // for that role.
  m_lastHumanId = 0;
  m_preLevel = 0;
  m_preFightVal = 0;
  m_curAwardRepSn = 0;
  m_curChallengeSn = 0;
  m_coinCosts = {};
  m_placeCosts = {};
  m_maxFreeGetAppointMoneyTimes = 0;
  m_isLogin = false;
  m_curServerInfo.reset();
  m_accountCode.clear();
  m_accountID = 0;
  m_birthdayTime = 0;
  m_monthRecharge = 0;
  m_lastRechargeTime = 0;
}

// 0 stands for no snapshot and also for a snapshot without a base record.
std::int64_t PlayerModule::HumanId() const {
  return m_humanInfo ? PlayerModuleIdOf(m_humanInfo->dHumanBase()) : 0;
}

// If the current stage lies in chapter 3 and the last chapter seen is 2, there is a new one. A
// stage without a config row counts as none.
bool PlayerModule::HasNewChapter() const {
  const auto stage = ConfStage::Get(m_curRepSn);
  return stage && stage->stageChapterSn() > CurStageChapter();
}

bool PlayerModule::IsStageRankUnlock() const {
  return m_curRepSn >= ParamConfig::GetValue<std::int32_t>(ParamKey::rankStageSn);
}

// The answer comes later as SCRankStageProgressRate, which sets m_stageRankPct or shows a tip.
void PlayerModule::RequestRankStageProgressRate() {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSRankStageProgressRate>());
}

std::shared_ptr<pb::DCardDeploy> PlayerModule::GetCardDeploy(pb::ECardDeploy kind) const {
  return PlayerModuleFindOrNone(m_dictCardDeploy, kind);
}

// A null deployment is skipped, since its kind is the key. A second one of the same kind replaces
// the first.
void PlayerModule::SetCardDeploy(const std::shared_ptr<pb::DCardDeploy>& deploy) {
  if (deploy) m_dictCardDeploy[deploy->eCardDeploy()] = deploy;
}

// With checkGuide set, an unlock still in the tutorial's queue counts as locked, so a screen does
// not offer it before the player has been shown it. An empty hook means no queue.
bool PlayerModule::HasFun(pb::EMod mod, std::int32_t order, bool checkGuide) const {
  if (checkGuide) {
    if (const auto& queue = PlayerHooks::Get().guide.newUnlockMod;
        queue && FunctionUnlocks::Reaches(queue(), mod, order))
      return false;
  }
  return FunctionUnlocks::Reaches(m_unlocks.UnlockMod(), mod, order);
}

// For a button press: a refusal also tells the player how to unlock the function, if it has a
// config row at order 0.
bool PlayerModule::CheckHasFun(pb::EMod mod, bool checkGuide) const {
  if (HasFun(mod, 0, checkGuide)) return true;
  if (const auto row = ConfFunction::Get(static_cast<std::int32_t>(mod), 0))
    PopupManager::ShowTips(GetFunUnlockDesc(*row));
  return false;
}

// Names one condition only, the one with the highest open type; among equals the first stays. With
// type 1 value 10 and type 2 value 30 the text names stage 30. If that stage has no row, the
// general text is used.
std::string PlayerModule::GetFunUnlockDesc(const ConfFunction& cfgFun) {
  std::int32_t openType = 0;
  std::int32_t openValue = 0;
  for (const auto& condition : cfgFun.confFunctionsub()) {
    if (condition.openType() > openType) {
      openType = condition.openType();
      openValue = condition.openValue();
    }
  }
  if (openType == 1) return LocText::GetLocString("Code_UnlockDesc_2", openValue);
  if (openType == 2) {
    if (const auto stage = ConfStage::Get(openValue))
      return LocText::GetLocString("Code_FunUnlockDesc_1", stage->name());
  }
  return LocText::GetLocString("Code_UnlockDesc_3");
}

// With a partner the partner's list decides and the tutorial queue is not asked. Without one the
// player's own unlocks stand in.
bool PlayerModule::CpHasFun(pb::EMod mod, std::int32_t order) const {
  if (HasCp()) return FunctionUnlocks::Reaches(m_unlocks.cpUnlockMod(), mod, order);
  return HasFun(mod, order, true);
}

bool PlayerModule::IsNewStatus(pb::ENewStatus status) const {
  const auto found = m_newStatusDict.find(status);
  return found != m_newStatusDict.end() && found->second;
}

// Marks new content as seen. The dot changes at once, before the server has answered, and a
// repeated call returns early, so only one request is sent.
void PlayerModule::ChangeNewStatus(pb::ENewStatus status) {
  if (!IsNewStatus(status)) return;
  m_newStatusDict[status] = false;
  RefreshNewStatusDot(status);
  auto request = std::make_shared<pb::CSNewStatus>();
  request->setENewStatus(status);
  ConnectAPI::QueuePacket(request);
}

std::shared_ptr<pb::DDailyResetInfo> PlayerModule::GetDailyValue(pb::EDailyResetType type) const {
  return PlayerModuleFindOrNone(m_dailyResetInfos, type);
}

// Gives two results, the uses left as the return value and the uses made through useValue. The
// counter is null for a type the server has not sent, and the helpers are handed that null.
std::int32_t PlayerModule::GetLeftDailyValue(pb::EDailyResetType type, std::int32_t& useValue) const {
  const auto counter = GetDailyValue(type);
  useValue = pb::DailyUsed(counter.get());
  return pb::DailyLeft(counter.get());
}

std::int32_t PlayerModule::MaxFreeGetAppointMoneyTimes() {
  // 0 doubles as not worked out yet, so a real result of 0 is read from config again at each call.
  if (m_maxFreeGetAppointMoneyTimes != 0) return m_maxFreeGetAppointMoneyTimes;
  const auto list = ParamConfig::GetValue<std::string>(ParamKey::homeOrderBuyMoneyCost);
  const auto entries = ParseCostEntries(list ? *list : std::string(), ParamKey::homeOrderBuyMoneyCost);
  m_maxFreeGetAppointMoneyTimes = TopUpCosts::FirstPaidFreeTimes(entries);
  return m_maxFreeGetAppointMoneyTimes;
}

// Stores the text locally without waiting for an answer, so a read right after it finds the new
// value. The message must take its text first, because the move below leaves the string
// unspecified.
void PlayerModule::StorePlayerData(PlayerSavedData key, std::string text) {
  auto data = std::make_shared<pb::DPlayerData>();
  data->setKey(static_cast<std::int32_t>(key));
  data->setStrData(text);
  m_dictPlayerData[static_cast<std::int32_t>(key)] = std::move(text);
  auto request = std::make_shared<pb::CSPlayerData>();
  request->setData(data);
  ConnectAPI::QueuePacket(request);
}

// The pointer leads into m_dictPlayerData, so Reset makes it invalid and a later store changes
// what it shows. Read it at once and do not keep it.
const std::string* PlayerModule::StoredPlayerData(PlayerSavedData key) const {
  const auto found = m_dictPlayerData.find(static_cast<std::int32_t>(key));
  return found == m_dictPlayerData.end() ? nullptr : &found->second;
}

// The 1 is the value for a role with nothing saved, for whom the first chapter is then not new.
std::int32_t PlayerModule::CurStageChapter() const {
  return GetPlayerData<std::int32_t>(PlayerSavedData::PlayerSavedData_CurStageChapter, 1);
}

void PlayerModule::setCurStageChapter(std::int32_t chapter) {
  SavePlayerData<std::int32_t>(PlayerSavedData::PlayerSavedData_CurStageChapter, chapter);
  // Needed after saving: the new chapter can end the reason for the challenge dot.
  RefreshChallengeRedPoint();
}

// Read from the device once and then kept in memory. It gives -1 without a snapshot and 0 for a
// role that has nothing stored.
std::int32_t PlayerModule::PreGetRewardTime() {
  if (m_preGetRewardTime != -1) return m_preGetRewardTime;
  if (!m_humanInfo) return -1;
  m_preGetRewardTime = engine::Preferences::Instance().GetInt(PreGetRewardTimeKey(HumanId()), 0);
  return m_preGetRewardTime;
}

void PlayerModule::setPreGetRewardTime(std::int32_t seconds) {
  m_preGetRewardTime = seconds;
  // Kept per role; without a snapshot there is no role to keep it for.
  if (m_humanInfo) engine::Preferences::Instance().SetInt(PreGetRewardTimeKey(HumanId()), seconds);
}

// Server time is in milliseconds and the stored time in seconds, hence the division. With redTime
// 3600 and a last reward at 10000, it turns true at 13600. Without a snapshot or a config row for
// the level it is false.
bool PlayerModule::CanGetReward() {
  if (!m_humanInfo) return false;
  const auto level = ConfLevelUp::Get(m_humanInfo->dHumanBase() ? m_humanInfo->dHumanBase()->level() : 0);
  if (!level) return false;
  const std::int64_t nowSeconds = TimeManager::Instance().ServerTime() / 1000;
  return nowSeconds - PreGetRewardTime() >= level->redTime();
}

// Answers the shell's questions through functions, so that the shell need not know this module.
// Each one looks up Instance() when called, so it can be filled before there is a player.
void PlayerModule::FillSeams() {
  SessionServices& services = SessionServices::Get();
  services.hasHumanInfo = [] { return Instance().humanInfo() != nullptr; };
  services.humanId = [] { return Instance().HumanId(); };
  // Null without a snapshot and also for one without a base record, so level and combat fall back
  // to 0 in both cases.
  const auto base = [] {
    const auto& human = Instance().humanInfo();
    return human ? human->dHumanBase() : nullptr;
  };
  services.level = [base] { return base() ? base()->level() : 0; };
  services.combat = [base] { return base() ? base()->combat() : 0; };
  // No partner gives an empty result, which a caller can tell from a partner whose base record is
  // missing, who gives 0.
  services.broHumanId = []() -> std::optional<std::int64_t> {
    const auto& bro = Instance().BroInfo();
    if (!bro) return std::nullopt;
    return PlayerModuleIdOf(bro->dHumanBase());
  };
  services.setIsLogin = [](bool isLogin) { Instance().setIsLogin(isLogin); };
  services.setCurServerInfo = [](const retServerInfo& server) { Instance().setCurServerInfo(server); };
  services.curServerInfo = [] { return Instance().curServerInfo(); };
  services.setPreGetRewardTime = [](std::int32_t seconds) { Instance().setPreGetRewardTime(seconds); };
  // Gives a plain pointer to the money the player record holds. The next SCMoneyInfoChange
  // replaces that object, so callers should read it at once and not store it.
  PlayerData::Get().money = []() -> const pb::DMoney* {
    const auto& human = Instance().humanInfo();
    return human && human->money() ? human->money().get() : nullptr;
  };
}

}  // namespace game
