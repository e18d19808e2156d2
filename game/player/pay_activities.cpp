/*
 * Keeps the server's pay activities and month card, and turns them into red dots and popups. Both
 * list messages change the list first and then broadcast PayActivity_Update, whose handler here
 * recomputes the bank dot from the whole list. A pushed activity opens its panel at once, or waits
 * in a single slot until a loading screen is about to hide outside a challenge fight. The set of
 * marked sns links opening an entry with its last-half-hour dot.
 */
#include "game/player/pay_activities.h"

#include <algorithm>
#include <utility>

#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/event_handler.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kShowTypeBank = 1;   // lit until seen in the bank
constexpr std::int32_t kShowTypeOffer = 2;  // a time-limited offer
constexpr const char* kPayActivityPanel = "PayActivityPanel";

// The hook may be unset, which counts as no challenge fight, so popups are not held back.
bool InChallenge() {
  const auto& isChallenge = PlayerHooks::Get().battle.isChallenge;
  return isChallenge && isChallenge();
}

void OpenPayActivityPanel(const PayActivities::Activity& info) {
  PanelManager::Instance().Open(PanelRegistry::Find(kPayActivityPanel), info);
}

}  // namespace

void PayActivities::Register(EventHandler& handler) {
  handler.RegMsg(pb::MsgDef::SCOpenPayActivityInfo,
                 On<pb::SCOpenPayActivityInfo>(this, [this](const auto& msg) {
                   // Replaces the whole list, where the handler for new activities appends. The
                   // list must be in place before the broadcast, since the dot is computed from
                   // it.
                   m_payActivityInfos = msg->dInfo();
                   Messenger::Broadcast(GameEvent::PayActivity_Update);
                 }));
  handler.RegMsg(pb::MsgDef::SCOpenPayActivityInfoNew,
                 On<pb::SCOpenPayActivityInfoNew>(this, [this](const auto& msg) { OnNewActivities(*msg); }));
  handler.RegMsg(pb::MsgDef::SCReceivePayAward, On<pb::SCReceivePayAward>(this, [](const auto& msg) {
                   // A refusal returns early, so the activity panel stays open.
                   if (msg->sysMsg() != 0) {
                     PopupManager::ShowTips(msg->sysMsg());
                     return;
                   }
                   PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), msg->dProduce());
                   PanelManager::Instance().Close(PanelRegistry::Find(kPayActivityPanel), true);
                 }));
  handler.RegMsg(pb::MsgDef::SCMonthCardInfo, On<pb::SCMonthCardInfo>(this, [this](const auto& msg) {
                   m_monthCardInfo = msg;
                   // Any player kind but Common counts as holding a card.
                   const bool holdsCard = msg->ePlayer() != pb::EPlayer::Common;
                   RedPointManager::Instance().UpdateStatus(RedPointType::PlayerMonthCard,
                                                            holdsCard && !msg->isDailyGiveGold(), 0);
                   Messenger::Broadcast(GameEvent::Player_MonthCardInfoChange);
                 }));
  handler.RegEvent(GameEvent::PayActivity_Update,
                   MessengerCallback<>::Bind(this, [this] { RefreshActivityDot(); }));
  handler.RegEvent(GameEvent::Scene_WillHideLoading, MessengerCallback<>::Bind(this, [this] {
                     // During a challenge fight the activity stays held, and the next loading
                     // screen tries again.
                     if (!m_willShowPayActivityInfo || InChallenge()) return;
                     // The slot is emptied as the activity is taken, so later loading screens
                     // don't open it again.
                     OpenPayActivityPanel(std::exchange(m_willShowPayActivityInfo, nullptr));
                   }));
}

void PayActivities::OnNewActivities(const pb::SCOpenPayActivityInfoNew& msg) {
  m_payActivityInfos.insert(m_payActivityInfos.end(), msg.dInfo().begin(), msg.dInfo().end());
  Messenger::Broadcast(GameEvent::PayActivity_Update);
  // The list and dot are already up to date here; only the popup depends on the first entry.
  if (msg.dInfo().empty() || !msg.dInfo().front()) return;
  if (InChallenge()) {
    m_willShowPayActivityInfo = msg.dInfo().front();
  } else {
    OpenPayActivityPanel(msg.dInfo().front());
  }
}

void PayActivities::RefreshActivityDot() const {
  const PlayerModule& player = PlayerModule::Instance();
  // Both the light and the count are cleared, so nothing from before the lock stays on the dot.
  if (!player.HasFun(pb::EMod::ModRecharge, 0, true)) {
    RedPointManager::Instance().UpdateStatus(RedPointType::BankActivity, false, 0);
    return;
  }
  const auto seen = player.GetPlayerData<std::vector<std::int32_t>>(
      PlayerSavedData::PlayerSavedData_ShowedPayActivitySn, {});
  bool showRed = false;
  std::int32_t count = 0;
  for (const auto& info : m_payActivityInfos) {
    if (!info) continue;
    if (info->showType() == kShowTypeBank) {
      // Only showType 1 can light the dot: an unseen activity does so in any award state, a seen
      // one only while Awarding. For example, a seen showType 1 in AwardNot and a showType 2 in
      // AwardNot give no light and a count of 2.
      const bool wasSeen = std::find(seen.begin(), seen.end(), info->sn()) != seen.end();
      if (!wasSeen || info->eAward() == pb::EAward::Awarding) showRed = true;
    }
    if (info->eAward() == pb::EAward::AwardNot) ++count;
  }
  RedPointManager::Instance().UpdateStatus(RedPointType::BankActivity, showRed, count);
}

std::int64_t PayActivities::LeftMs(const pb::DConfPayActivityInfo& info) {
  return info.closeTime() - TimeManager::Instance().ServerTime();
}

// The limit is strict: with exactly 1,800,000 ms left there is no dot yet, with 1,799,999 there
// is.
bool PayActivities::ShowsLastHalfHourDot(const pb::DConfPayActivityInfo& info) const {
  return LeftMs(info) < kLastHalfHourMs && !m_payActivityRedFlagSet.contains(info.sn());
}

void PayActivities::OpenActivityEntry(const Activity& info) {
  if (!info) return;
  // Uses the same limit as the dot. An entry opened with 40 minutes left is not marked, so its dot
  // still appears in the last half hour.
  if (LeftMs(*info) < kLastHalfHourMs) m_payActivityRedFlagSet.insert(info->sn());
  OpenPayActivityPanel(info);
}

// Takes the first match in list order, not the one that closes soonest. An offer closing exactly
// now no longer counts.
PayActivities::Activity PayActivities::OpenOffer() const {
  const std::int64_t now = TimeManager::Instance().ServerTime();
  const auto found =
      std::find_if(m_payActivityInfos.begin(), m_payActivityInfos.end(), [now](const auto& info) {
        return info && info->showType() == kShowTypeOffer && info->closeTime() > now;
      });
  return found == m_payActivityInfos.end() ? nullptr : *found;
}

void PayActivities::Reset() {
  m_willShowPayActivityInfo.reset();
  // With the marks gone, an entry opened before the relogin can show its last-half-hour dot again.
  m_payActivityRedFlagSet.clear();
}

}  // namespace game
