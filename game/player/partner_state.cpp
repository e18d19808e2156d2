/*
 * Keeps the partner's record and the state around it in step with server messages, and opens the
 * panels, tips and red points that follow. An update notice leads to a delayed CSBroData request,
 * and its reply runs through OnBroData, which settles a change of partner, the first login and the
 * pairing show before listeners are told. Those steps share the held record, the deploy map and
 * the pending flag, so their order matters. Earnings and daily copy messages are kept as received
 * and edited in place, and the red points are worked out from them.
 */
#include "game/player/partner_state.h"

#include <algorithm>

#include "framework/app/application_mgr.h"
#include "game/config/conf_npc.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/typed_handler.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/event_handler.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/friend.msg.h"

namespace game {

namespace {

// A record without a human base counts as id 0, the same value BroHumanId gives when no partner is
// held.
std::int64_t IdOf(const pb::DBro& bro) { return bro.dHumanBase() ? bro.dHumanBase()->humanId() : 0; }

// An NPC partner carries the key of its NPC row, whose name it goes by.
void NameNpcPartner(pb::DBro& bro) {
  const auto& base = bro.dHumanBase();
  // A positive id marks a human player, who keeps the name that was sent. Only ids of 0 or below
  // are looked up as NPCs, and a missing NPC row also leaves the name alone.
  if (!base || base->humanId() > 0) return;
  if (const auto npc = ConfNpc::Get(base->playerSn())) base->setName(npc->name());
}

void OpenPanel(std::string_view className, std::any data = {}) {
  PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
}

}  // namespace

void PartnerState::Register(EventHandler& handler) {
  handler.RegMsg(pb::MsgDef::SCBroDataUpdate,
                 On<pb::SCBroDataUpdate>(this, [this](const auto&) { RequestBroData(); }));
  handler.RegMsg(pb::MsgDef::SCBroData,
                 On<pb::SCBroData>(this, [this](const auto& msg) { OnBroData(*msg); }));
  handler.RegMsg(pb::MsgDef::SCBroOnline, On<pb::SCBroOnline>(this, [this](const auto& msg) {
                   // Without a partner the message is dropped and nothing is broadcast.
                   if (!m_broInfo) return;
                   if (const auto& base = m_broInfo->dHumanBase()) base->setIsOnline(msg->isOnline());
                   Messenger::Broadcast(GameEvent::Player_BroOnlineChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCBroUIType,
                 On<pb::SCBroUIType>(this, [this](const auto& msg) { m_broUIType = msg->eUIType(); }));
  handler.RegMsg(pb::MsgDef::SCShowLeaveBroCPOk, On<pb::SCShowLeaveBroCPOk>(this, [this](const auto& msg) {
                   m_isCPRelieve = msg->isCPRelieve();
                 }));
  handler.RegMsg(pb::MsgDef::SCBuyStagePlaceEarningsCp,
                 On<pb::SCBuyStagePlaceEarningsCp>(this, [this](const auto& msg) {
                   // The message is kept because OnDrawnEarnings later erases drawn entries from
                   // it, and the red point counts what is left.
                   m_buyStagePlaceEarningsCp = msg;
                   RefreshEarningsDot();
                   Messenger::Broadcast(GameEvent::Player_CPEarningsChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCCpBuyStagePlaceEarnings,
                 On<pb::SCCpBuyStagePlaceEarnings>(this, [this](const auto& msg) { OnDrawnEarnings(*msg); }));
  handler.RegMsg(pb::MsgDef::SCDailyScoreCopy, On<pb::SCDailyScoreCopy>(this, [this](const auto& msg) {
                   m_dailyScoreCopyMsg = msg;
                   RefreshCpDailyStatus();
                   Messenger::Broadcast(GameEvent::CpDaily_InfoChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCDailyScoreCopyAward,
                 On<pb::SCDailyScoreCopyAward>(this, [this](const auto& msg) { OnScoreCopyAward(*msg); }));
  handler.RegEvent(GameEvent::Battle_PulledToChallenge, MessengerCallback<>::Bind(this, [this] {
                     if (!m_broInfo) return;
                     const auto& base = m_broInfo->dHumanBase();
                     PopupManager::ShowTips(kPulledToChallengeMsg, {base ? base->name() : std::string()});
                   }));
}

void PartnerState::RequestBroData() {
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  // With nothing to schedule on, the request goes out at once, so the update is not lost.
  if (!application) {
    GameLog::Dev().Warning("CSBroData: no application object to wait on; asked at once");
    SendBroData({});
    return;
  }
  application->ScheduleCallback(kBroDataDelay, false,
                                Quillon::ScheduledCallback(this, &PartnerState::SendBroData, "SendBroData"));
}

void PartnerState::SendBroData(const Quillon::UserData&) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSBroData>());
}

void PartnerState::OnBroData(const pb::SCBroData& data) {
  if (data.resultCode() != 0) {
    GameLog::Dev().Warning("SCBroData resultCode={0}: asked again", data.resultCode());
    // The held record stays untouched, and the new request goes through the same delay as the
    // first instead of following the refusal at once.
    RequestBroData();
    return;
  }
  // A reply without a record while a partner is held ends that pairing like a change of partner.
  const bool changed = m_broInfo && (!data.dBro() || IdOf(*data.dBro()) != IdOf(*m_broInfo));
  // Has to run before the new record and its deploys are stored, because OnPartnerChanged clears
  // the deploy map. With id 1 held, a reply with id 2 is a change; the same id, or a first reply
  // with none held, is not.
  const bool placeFightRequested = changed && OnPartnerChanged();

  m_broInfo = data.dBro();
  if (m_broInfo) {
    NameNpcPartner(*m_broInfo);
    // For an unchanged partner the map was not cleared, so kinds in the reply overwrite their
    // entries and kinds it leaves out keep the old ones.
    for (const auto& deploy : m_broInfo->dCardDeploy()) SetBroCardDeploy(deploy);
  }
  if (!GameCenterModule::Instance().isLogined()) OnFirstLogin();
  // A show already pending is left as it is: ShowSyncInfo would otherwise reset the flag and might
  // open the panel early.
  if (!m_needShowSyncInfo && data.isCPDisplay()) ShowSyncInfo(placeFightRequested);
  if (m_broInfo) CardModule::Instance().UpdateBroCard(m_broInfo->dCardInfo());
  // Broadcast only now, when the record, deploys and cards are already the new ones, so listeners
  // that read them do not see the former partner.
  if (changed) {
    GameCenterModule::Instance().EndMatching();
    Messenger::Broadcast(GameEvent::Player_BroChange);
  }
  Messenger::Broadcast(GameEvent::Player_TeamInfoChange);
}

// Clears what belonged to the former partner and returns true only if a new place fight was
// requested and accepted. Outside the main line stage, or with a hook unset, the answer is false
// and the pairing show need not wait for a battle scene.
bool PartnerState::OnPartnerChanged() {
  m_dictBroCardDeploy.clear();
  CardModule::Instance().ClearBroData();
  const auto& battle = PlayerHooks::Get().battle;
  if (!battle.isInMainLineStage || !battle.isInMainLineStage()) return false;
  // The running fight is stopped before the new one is requested.
  RunHook(battle.stopFight);
  return battle.enterPlaceFight && battle.enterPlaceFight(false);
}

void PartnerState::OnFirstLogin() {
  GameCenterModule& gameCenter = GameCenterModule::Instance();
  // Set first, so a later SCBroData does not run these steps again and listeners of Player_Logined
  // already find the login marked.
  gameCenter.setIsLogined(true);
  gameCenter.UpdateMatchData();
  RunHook(SessionServices::Get().closeMigratingDataPanel);
  Messenger::Broadcast(GameEvent::Player_Logined);
  auto teamInfo = std::make_shared<pb::CSTeamInfo>();
  teamInfo->setIsLogin(true);
  ConnectAPI::QueuePacket(teamInfo);
}

void PartnerState::ShowSyncInfo(bool placeFightRequested) {
  // A new place fight shows the pairing when its battle scene is entered.
  m_needShowSyncInfo = placeFightRequested;
  // Stands before the early return, so matching ends whether the show opens now or waits.
  GameCenterModule::Instance().EndMatching();
  if (placeFightRequested) return;
  const auto& isInGuide = PlayerHooks::Get().guide.isInGuide;
  if (isInGuide && isInGuide()) {
    // During a guide the panel is not opened; the flag records that the show is still owed.
    m_needShowSyncInfo = true;
  } else {
    OpenPanel("SynthesizedSuccessPanel");
  }
}

void PartnerState::OnDrawnEarnings(const pb::SCCpBuyStagePlaceEarnings& msg) {
  // A message code other than 0 is a refusal: its tip is shown and the kept entries stay.
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  if (!m_buyStagePlaceEarningsCp) return;
  auto& entries = m_buyStagePlaceEarningsCp->dInfo();
  const auto drawn = std::find_if(entries.begin(), entries.end(),
                                  [&msg](const auto& entry) { return entry && entry->uuid() == msg.uuid(); });
  // An unknown uuid changes nothing, so neither the red point nor the listeners are touched. If
  // one of three entries matches, it is erased and the red point is given a count of 2.
  if (drawn == entries.end()) return;
  entries.erase(drawn);
  RefreshEarningsDot();
  Messenger::Broadcast(GameEvent::Player_CPEarningsChange);
}

void PartnerState::OnScoreCopyAward(const pb::SCDailyScoreCopyAward& msg) {
  if (msg.resultCode() != 0) {
    PopupManager::ShowTips(msg.resultCode());
    return;
  }
  // The reward is shown even if no copy is held; there is then nothing to mark, and
  // RefreshCpDailyStatus turns the red point off.
  if (m_dailyScoreCopyMsg) m_dailyScoreCopyMsg->setIsAwarded(true);
  RefreshCpDailyStatus();
  OpenPanel("GetProducePanel", msg.dProduce());
  Messenger::Broadcast(GameEvent::CpDaily_InfoChange);
}

void PartnerState::RefreshEarningsDot() const {
  // No message held counts as 0 entries.
  const auto count = m_buyStagePlaceEarningsCp ? m_buyStagePlaceEarningsCp->dInfo().size() : 0;
  RedPointManager::Instance().UpdateStatus(RedPointType::DrawStageEarningsNum, false,
                                           static_cast<std::int32_t>(count));
}

void PartnerState::RefreshCpDailyStatus() const {
  // Lit only while a copy is held and its reward has not been taken.
  RedPointManager::Instance().UpdateStatus(RedPointType::CpDaily,
                                           m_dailyScoreCopyMsg && !m_dailyScoreCopyMsg->isAwarded(), 0);
}

void PartnerState::ShowCPRelieve() {
  if (!m_isCPRelieve) return;
  // Cleared before the dialog and the packet, so a second call returns at the top and the server
  // is told once per notice.
  m_isCPRelieve = false;
  PopupManager::ShowDialog(std::string(), LocText::GetLocString("UI_Common_7"),
                           LocText::GetLocString("UI_Common_5"), nullptr);
  ConnectAPI::QueuePacket(std::make_shared<pb::CSShowLeaveBroCPOk>());
  if (const auto& clear = PlayerHooks::Get().chat.clearMsg) clear(kChannelCPBro);
}

void PartnerState::SendUIType(pb::EUIType type) {
  // Recorded at once, without waiting for an answer from the server.
  m_selfUIType = type;
  auto request = std::make_shared<pb::CSSelfUIType>();
  request->setEUIType(type);
  ConnectAPI::QueuePacket(request);
}

bool PartnerState::OnLevelChange(const pb::SCLevelChange& msg) {
  // False means the message does not concern the partner and nothing was changed.
  if (!m_broInfo || msg.id() != BroHumanId()) return false;
  m_broInfo->setExp(msg.exp());
  if (const auto& base = m_broInfo->dHumanBase()) base->setLevel(msg.level());
  Messenger::Broadcast(GameEvent::Player_TeamInfoChange);
  return true;
}

std::int64_t PartnerState::BroHumanId() const { return m_broInfo ? IdOf(*m_broInfo) : 0; }

bool PartnerState::BroIsOnline() const {
  return m_broInfo && m_broInfo->dHumanBase() && m_broInfo->dHumanBase()->isOnline();
}

// Null means that no deploy of this kind is held, since SetBroCardDeploy does not store null ones.
PartnerState::Deploy PartnerState::GetBroCardDeploy(pb::ECardDeploy kind) const {
  const auto found = m_dictBroCardDeploy.find(kind);
  return found == m_dictBroCardDeploy.end() ? nullptr : found->second;
}

void PartnerState::SetBroCardDeploy(const Deploy& deploy) {
  if (deploy) m_dictBroCardDeploy[deploy->eCardDeploy()] = deploy;
}

// Drops the record alone; deploys, flags and kept messages stay. With no partner held, the next
// SCBroData does not count as a change of partner, so Player_BroChange is not sent for it.
void PartnerState::Reset() { m_broInfo.reset(); }

// Assigns a fresh state into the same object, so every field returns to its default while handlers
// bound to this address still point at a live object.
void PartnerState::ForgetRole() { *this = PartnerState{}; }

}  // namespace game
