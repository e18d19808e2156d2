/*
 * Keeps the server's latest arena state and run messages, patches the state as smaller answers
 * arrive, and builds outgoing requests from what is held. Handlers that alter the reward flag
 * first write the state, then renew the red dot, then broadcast Arena_InfoChange, so listeners
 * find both already up to date. A run needs the deploy answer for its partners and a successful
 * enter answer for its current stage; repeating or continuing a fight reads that stage back.
 * Separately, the per-second update compares the previous and present server time to announce the
 * approach of the ranking copy.
 */
#include "game/activities/arena/arena_module.h"

#include <string>
#include <vector>

#include "game/activities/arena/arena_hooks.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_npc.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Ticks of 100 ns, 10,000 to the millisecond. An hour is already 36,000,000,000 ticks, beyond 32
// bits, so the arithmetic stays in 64 bits.
constexpr std::int64_t kTicksPerMs = 10000;
constexpr std::int64_t kTicksPerHour = 3600LL * 1000 * kTicksPerMs;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

}  // namespace

ArenaHooks& ArenaHooks::Get() { return engine::Singleton<ArenaHooks>::Instance(); }

// Messages that are kept arrive in their handlers as shared pointers, because the module stores
// the very object; the settlement and the rank award are only read, so they go by reference.
void ArenaModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCArenaInfo,
                    On<pb::SCArenaInfo>(this, [this](const auto& msg) { OnSCArenaInfo(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCArenaSettlement,
                    On<pb::SCArenaSettlement>(this, [this](const auto& msg) { OnSCArenaSettlement(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCArenaRankAward,
                    On<pb::SCArenaRankAward>(this, [this](const auto& msg) { OnSCArenaRankAward(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCArenaFightDeploy,
                    On<pb::SCArenaFightDeploy>(this, [this](const auto& msg) { OnSCArenaFightDeploy(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCArenaFightEnter,
                    On<pb::SCArenaFightEnter>(this, [this](const auto& msg) { OnSCArenaFightEnter(msg); }));
  // Held whatever its result: the final win screen shows it as it came.
  EHandler().RegMsg(pb::MsgDef::SCArenaPassAward,
                    On<pb::SCArenaPassAward>(this, [this](const auto& msg) { m_passAwardMsg = msg; }));
  EHandler().RegMsg(pb::MsgDef::SCArenaRankNow, On<pb::SCArenaRankNow>(this, [this](const auto& msg) {
                      OnSCArenaRankNow(msg->rankNow());
                    }));
  // Forgetting the previous tick keeps the time spent disconnected from counting as one long step
  // that crosses marks.
  EHandler().RegEvent(GameEvent::GameCenter_IsReconnected,
                      MessengerCallback<>::Bind(this, [this] { m_lastServerTime = 0; }));
}

void ArenaModule::Reset() {
  BaseModule::Reset();
  m_arenaInfoMsg.reset();
  m_lastServerTime = 0;
}

// Unlike Reset, this also empties the run's messages, so GetNpc and the fight requests that
// continue a run return null afterwards.
void ArenaModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_arenaInfoMsg.reset();
  m_fightDeployMsg.reset();
  m_fightEnterMsg.reset();
  m_passAwardMsg.reset();
  m_lastServerTime = 0;
}

void ArenaModule::UpdatePerSec() {
  BaseModule::UpdatePerSec();
  UpdateSystemNotice();
}

std::int32_t ArenaModule::CurrArenaSn() const { return m_arenaInfoMsg ? m_arenaInfoMsg->nowArenaSn() : 0; }

void ArenaModule::RequestArenaInfo() const { ConnectAPI::QueuePacket(std::make_shared<pb::CSArenaInfo>()); }

// OnSCArenaRankNow drops a rank when there is no state to put it in, so without one the whole
// state is requested instead.
void ArenaModule::RequestArenaRankNow() const {
  if (!m_arenaInfoMsg) {
    RequestArenaInfo();
    return;
  }
  ConnectAPI::QueuePacket(std::make_shared<pb::CSArenaRankNow>());
}

void ArenaModule::RequestFightDeploy() const {
  auto deploy = std::make_shared<pb::CSArenaFightDeploy>();
  deploy->setArenaSn(CurrArenaSn());
  ConnectAPI::QueuePacket(deploy);
}

void ArenaModule::RenewSelfRank(std::shared_ptr<pb::DArenaRank> dArenaRank) {
  if (!m_arenaInfoMsg) return;
  m_arenaInfoMsg->setSelfRank(std::move(dArenaRank));
  Changed();
}

// nextArena takes precedence and nextFight is then ignored. Otherwise the held answer decides:
// with stage 0 held, nextFight gives stage 1 and a repeat gives stage 0 again. A null result means
// there is nothing to repeat or continue, and callers must check for it.
std::shared_ptr<pb::CSArenaFightEnter> ArenaModule::FightEnterRequest(bool nextArena, bool nextFight) const {
  auto enter = std::make_shared<pb::CSArenaFightEnter>();
  if (nextArena) {
    enter->setArenaSn(CurrArenaSn());
    return enter;
  }
  if (!m_fightEnterMsg) return nullptr;
  enter->setArenaSn(m_fightEnterMsg->arenaSn());
  enter->setStageIdx(m_fightEnterMsg->stageIdx() + (nextFight ? 1 : 0));
  return enter;
}

void ArenaModule::StartFight(bool nextArena, bool nextFight) const {
  if (auto enter = FightEnterRequest(nextArena, nextFight)) ConnectAPI::QueuePacket(std::move(enter));
}

std::shared_ptr<pb::DBro> ArenaModule::GetNpc(int index) const {
  if (!m_fightDeployMsg || index < 0) return nullptr;
  const auto& npcs = m_fightDeployMsg->dArenaNPC();
  if (static_cast<std::size_t>(index) >= npcs.size() || !npcs[index]) return nullptr;
  return npcs[index]->dBro();
}

// The stage index of the enter answer also indexes the partners of the deploy answer, so stage 1
// is fought with partner entry 1. Both messages must be held; null cards and cards without base
// info are skipped.
std::shared_ptr<pb::DCardInfo> ArenaModule::GetCurrFightNpcCardInfo(std::int32_t cardSn) const {
  if (!m_fightEnterMsg) return nullptr;
  const auto bro = GetNpc(m_fightEnterMsg->stageIdx());
  if (!bro) return nullptr;
  for (const auto& card : bro->dCardInfo()) {
    if (card && card->dBaseInfo() && card->dBaseInfo()->cardSn() == cardSn) return card;
  }
  return nullptr;
}

void ArenaModule::RefreshRewardStatus() const {
  RedPointManager::Instance().UpdateStatus(RedPointType::ArenaReward,
                                           m_arenaInfoMsg && !m_arenaInfoMsg->isAwarded(), 0);
}

// The division rounds down for negative ticks too: -1 tick belongs to day -1, where plain division
// would give day 0. The result is the hour on the same day as serverTime, even when already past:
// with hour 5, both 04:10 and 05:06 give that day's 05:00.
std::int64_t ArenaModule::CopyTime(std::int64_t serverTime, std::int32_t hour) {
  const std::int64_t ticks = CommonUtils::ConvertLongToDateTime(serverTime).ticks;
  const std::int64_t day = ticks >= 0 ? ticks / kTicksPerDay : -((-ticks + kTicksPerDay - 1) / kTicksPerDay);
  return CommonUtils::ConvertDateTimeToLong({day * kTicksPerDay + hour * kTicksPerHour});
}

void ArenaModule::UpdateSystemNotice() {
  // Leaving here also leaves the previous time unrecorded, so ticks without a state never count as
  // a starting point.
  if (!m_arenaInfoMsg) return;
  const std::int64_t now = TimeManager::Instance().ServerTime();
  if (m_lastServerTime != 0) {
    const std::int64_t copyTime =
        CopyTime(now, ParamConfig::GetValue<std::int32_t>(ParamKey::arenaCreateRankCopyHour));
    const auto& notice = ArenaHooks::Get().addSystemNotice;
    // The hour itself wins over the marks: a step from 100 s before to 5 s after passes the 60 s
    // mark too, but announces only the copy. The strict comparison on the previous time keeps the
    // next tick from announcing it again.
    if (m_lastServerTime < copyTime && now >= copyTime) {
      if (notice) notice(kCopyNotice, now, {});
    } else {
      const std::int32_t crossed =
          CommonUtils::CheckCountdownTimeArray(m_lastServerTime, now, copyTime, kSystemNoticeTimes);
      // A negative index means that no mark was crossed. The text shows the mark's own time, not
      // the exact time left, so a late tick still reads as a round figure.
      if (crossed >= 0 && notice) {
        notice(kCountdownNotice, now,
               {CommonUtils::TimeToDisplay(static_cast<std::int64_t>(kSystemNoticeTimes[crossed]) * 1000,
                                           true)});
      }
    }
  }
  // Recorded even when no notice hook is set; otherwise a hook set later would be told of a mark
  // crossed long before.
  m_lastServerTime = now;
}

void ArenaModule::Changed() const { Messenger::Broadcast(GameEvent::Arena_InfoChange); }

void ArenaModule::OnSCArenaInfo(const std::shared_ptr<pb::SCArenaInfo>& msg) {
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    return;
  }
  m_arenaInfoMsg = msg;
  RefreshRewardStatus();
  Changed();
}

void ArenaModule::OnSCArenaSettlement(const pb::SCArenaSettlement& msg) {
  if (!m_arenaInfoMsg) return;
  m_arenaInfoMsg->setTimeSettlement(msg.timeSettlement());
  m_arenaInfoMsg->setIsAwarded(msg.isAwarded());
  m_arenaInfoMsg->setSelfRankCopy(msg.selfRankCopy());
  RefreshRewardStatus();
  Changed();
}

void ArenaModule::OnSCArenaRankAward(const pb::SCArenaRankAward& msg) {
  if (msg.resultCode() != 0) {
    PopupManager::ShowTips(msg.resultCode());
    return;
  }
  // The flag must be set before RefreshRewardStatus reads it, or the dot would stay on. The reward
  // popup opens even when no state is held.
  if (m_arenaInfoMsg) m_arenaInfoMsg->setIsAwarded(true);
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), msg.dProduce());
  RefreshRewardStatus();
  Changed();
}

void ArenaModule::OnSCArenaRankNow(std::int32_t rankNow) {
  if (!m_arenaInfoMsg || !m_arenaInfoMsg->selfRank()) return;
  // Changes the entry in place, so the player's other ranking data stays as it was.
  m_arenaInfoMsg->selfRank()->setRank(rankNow);
  Changed();
}

void ArenaModule::OnSCArenaFightDeploy(const std::shared_ptr<pb::SCArenaFightDeploy>& msg) {
  m_fightDeployMsg = msg;
  for (const auto& npc : msg->dArenaNPC()) {
    const auto& base = npc && npc->dBro() ? npc->dBro()->dHumanBase() : nullptr;
    if (!base) continue;
    // Partners with a row in ConfNpc take the table's name; others keep the name the server sent.
    if (const auto row = ConfNpc::Get(base->playerSn())) base->setName(row->name());
  }
  // The stage comes from the held state, not from the message's own arena number. The message is
  // already stored at this point, so its partners stay available even if no stage is found.
  const auto arena = ConfArena::Get(CurrArenaSn());
  const auto* first = arena ? arena->confArenasub().Get(0) : nullptr;
  if (!first) {
    GameLog::Dev().Warning("Arena {0} has no stage to deploy for", CurrArenaSn());
    return;
  }
  BattleDeployModule::Instance().Start(first->stageSn(), pb::ECardDeploy::arena1, -1);
}

void ArenaModule::OnSCArenaFightEnter(const std::shared_ptr<pb::SCArenaFightEnter>& msg) {
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    return;
  }
  // Reached only on success, so a refused enter leaves the earlier stage in place to repeat or
  // continue from. No change event goes out, since the arena state itself is untouched.
  m_fightEnterMsg = msg;
}

}  // namespace game
