/*
 * Fills the bank and the limited-time gift from pay offers and the month card, and sends the
 * claims made in the bank. A panel finds its widgets by name in OnInit; its controller writes them
 * when the screen is shown, after which the bank refreshes on events and the gift counts its time
 * each frame. Offers reach BankActivityItem as BankRow values inside std::any, both for the list's
 * rows and for the first-pay block. A click only queues a packet; the widgets change when a later
 * event runs a refresh. Between refreshes the bank relies on the saved seen list and on
 * m_newThisShow.
 */
#include "game/activities/pass_and_offers/bank_panels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_month_card.h"
#include "game/player/player_module.h"
#include "game/player/player_saved_data.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using pb::EAward;
using pb::EPayType;

constexpr std::int32_t kMoneyGold = 2;
constexpr std::int32_t kMonthCardGold = 1;  // EMonthCard MCGold
constexpr std::int32_t kShownInBank = 1;
constexpr std::int32_t kShownAsGift = 2;
constexpr auto kSeenKey = PlayerSavedData::PlayerSavedData_ShowedPayActivitySn;

// Close and end times are measured against the server's clock, not the device's.
std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

// Awarding first, then AwardNot, Awarded, AwardEnd.
int StateRank(EAward award) {
  // The rank is the first sort key of the bank's rows. AwardEnd has no case of its own: it falls
  // to the default with any other value, so an unknown state sorts last.
  switch (award) {
    case EAward::Awarding:
      return 0;
    case EAward::AwardNot:
      return 1;
    case EAward::Awarded:
      return 2;
    default:
      return 3;
  }
}

// Each element is copied into its own std::any under its exact type, and the item that receives it
// must cast to that same type, as BankDescItem does with std::string. An empty range gives an
// empty list.
std::vector<std::any> Rows(const auto& values) { return std::vector<std::any>(values.begin(), values.end()); }

}  // namespace

// The text may sit on the row's own object or on a child named txtDesc. Data of another type
// writes an empty text, so a reused row does not keep its former line.
void BankDescItem::UpdateData(const std::any& data) {
  const auto* line = std::any_cast<std::string>(&data);
  auto* text = gameObject()->GetComponent<engine::ui::Text>();
  if (!text) text = FindNamedWidget<engine::ui::Text>(transform(), "txtDesc");
  SetText(text, line ? *line : "");
}

// Runs its lookups once per item, from the first UpdateData. The copy constructor passes on only
// the base, so a cloned row starts with m_bound false and null widgets, and finds its own children
// here instead of pointing at the template's.
void BankActivityItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  txtTitle = FindNamedWidget<engine::ui::Text>(transform(), "txtTitle");
  allDesc = BindList<BankDescItem>(transform(), "allDesc");
  allItems = BindList<ProduceItem>(transform(), "allItems");
  goIsNew = FindNamed(transform(), "goIsNew");
  goTimeInfo = FindNamed(transform(), "goTimeInfo");
  txtRemainTime = FindNamedWidget<engine::ui::Text>(transform(), "txtRemainTime");
  goCumulativeRecharge = FindNamed(transform(), "goCumulativeRecharge");
  txtCumulativeRecharge = FindNamedWidget<engine::ui::Text>(transform(), "txtCumulativeRecharge");
  goReceived = FindNamed(transform(), "goReceived");
  goFirst = FindNamed(transform(), "goFirst");
  goActivity = FindNamed(transform(), "goActivity");
  goPerc = FindNamed(transform(), "goPerc");
  txtPerc = FindNamedWidget<engine::ui::Text>(transform(), "txtPerc");
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  imgFirstIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgFirstIcon");
  btnGetAward = FindNamedWidget<engine::ui::Button>(transform(), "btnGetAward");
  // The click reads m_info when it happens, so a row that was refilled claims the offer it shows
  // now. Without an offer nothing is sent.
  m_click = BindClick(btnGetAward, this, [this] {
    if (!m_info) return;
    auto claim = std::make_shared<pb::CSReceivePayAward>();
    claim->setSn(m_info->sn());
    ConnectAPI::QueuePacket(std::move(claim));
  });
}

void BankActivityItem::UpdateData(const std::any& data) {
  Bind();
  const auto* row = std::any_cast<BankRow>(&data);
  // Data that is not a BankRow clears the offer, which also silences the claim button, and leaves
  // the widgets as they were. Past the return below row cannot be null, since m_info is taken from
  // it.
  m_info = row ? row->info : nullptr;
  if (!m_info) return;
  const pb::DConfPayActivityInfo& info = *m_info;
  const bool first = info.type() == EPayType::PayFirst;
  // Compares the enum's numbers, so the place of a new type relative to PayFirst decides its look.
  // A type numbered below PayFirst gets neither look, and its icon goes to imgIcon.
  const bool activity = static_cast<int>(info.type()) > static_cast<int>(EPayType::PayFirst);
  SetText(txtTitle, info.title());
  ShowRows(allDesc, Rows(info.desc()));
  ShowRows(allItems, Rows(info.dProduce()));
  SetShown(goIsNew, row->isNew);
  // The time is not clamped here: after closing it would be negative, but the next line then hides
  // its block. It is written on each fill and does not count down between fills.
  SetText(txtRemainTime, CommonUtils::TimeToDisplay(info.closeTime() - Now(), true));
  SetShown(goTimeInfo, activity && Now() < info.closeTime());
  SetShown(goFirst, first);
  SetShown(goActivity, activity);
  widgets::LoadSpriteAsync(first ? imgFirstIcon : imgIcon, info.icon());
  SetShown(goPerc, !info.perc().empty());
  SetText(txtPerc, info.perc());
  // Only a cumulative offer not yet earned shows progress: 60 gathered of 100 reads "60/100".
  SetShown(goCumulativeRecharge, info.eAward() == EAward::AwardNot && info.type() == EPayType::PayAmass);
  SetText(txtCumulativeRecharge, std::to_string(info.glodAmass()) + "/" + std::to_string(info.value()));
  SetShown(goReceived, info.eAward() == EAward::Awarded);
  // AwardNot and AwardEnd show neither the claimed mark nor the button.
  SetShown(btnGetAward, info.eAward() == EAward::Awarding);
}

void BankPanel::OnInit() {
  BasePanel::OnInit();
  // The first-pay block is a single object outside the list, so its item component is added here
  // when the template has none. If the block is missing, firstRecharge stays null and
  // RefreshActivities skips the fill.
  if (engine::GameObject* block = FindObject("firstRecharge")) {
    firstRecharge = block->GetComponent<BankActivityItem>();
    if (!firstRecharge) firstRecharge = block->AddComponent<BankActivityItem>();
  }
  goActivated = FindObject("goActivated");
  goMonthCardTimes = FindObject("goMonthCardTimes");
  txtRemainTime = FindWidget<engine::ui::Text>("txtRemainTime");
  txtGold = FindWidget<engine::ui::Text>("txtGold");
  btnReceive = FindWidget<engine::ui::Button>("btnReceive");
  goReceived = FindObject("goReceived");
  if (engine::GameObject* dot = FindObject("rpMonthCard")) {
    auto* point = dot->GetComponent<RedPoint>();
    if (!point) point = dot->AddComponent<RedPoint>();
    point->Init(RedPointType::PlayerMonthCard);
  }
  allActivitys = BindList<BankActivityItem>(*this, "allActivitys");
  slvAll = FindWidget<engine::ui::ScrollRect>("slvAll");
  // The connection is kept in m_clicks until OnDeInit. The reply is handled by BankCtrl, not here.
  m_clicks.Add(BindClick(btnReceive, this,
                         [] { ConnectAPI::QueuePacket(std::make_shared<pb::CSMonthCardDailyGold>()); }));
}

void BankPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BankCtrl::Init() {
  // The cast is unchecked, so this controller must be paired with a BankPanel. The pointer is set
  // before the base's Init so that it is ready for whatever runs from there.
  m_panel = static_cast<BankPanel*>(Panel);
  BaseCtrl::Init();
}

void BankCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Player_MonthCardInfoChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshMonthCard(); }));
  // RefreshActivities broadcasts this same event, so it can be entered again from within itself;
  // see its end for what stops that.
  EHandler.RegEvent(GameEvent::PayActivity_Update,
                    MessengerCallback<>::Bind(this, [this] { RefreshActivities(); }));
  EHandler.RegMsg(pb::MsgDef::SCMonthCardDailyGold, On<pb::SCMonthCardDailyGold>(this, [](const auto& msg) {
                    // The amount comes from the table for the card held when the reply arrives,
                    // not from the reply. Without a card the kind is 0.
                    const auto& card = PlayerModule::Instance().Pay().MonthCardInfo();
                    const std::int32_t kind = card ? static_cast<std::int32_t>(card->ePlayer()) : 0;
                    ShowMoneyReply(msg->sysMsg(), kMoneyGold, MonthCardGold(kind));
                  }));
}

void BankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Cleared before the refresh, which adds to it; otherwise marks of the last showing would
  // return.
  m_newThisShow.clear();
  RefreshMonthCard();
  RefreshActivities();
  // Done after the rows are filled, so the position applies to the new content; x is kept.
  if (m_panel->slvAll) m_panel->slvAll->setNormalizedPosition({m_panel->slvAll->normalizedPosition().x, 1});
}

std::int32_t BankCtrl::MonthCardGold(std::int32_t cardKind) {
  // The row is found by card kind and gold type together; a kind without a row gives 0.
  const auto row = ConfMonthCard::Get(cardKind, kMonthCardGold);
  return row ? row->value() : 0;
}

void BankCtrl::RefreshMonthCard() {
  const auto& card = PlayerModule::Instance().Pay().MonthCardInfo();
  const std::int32_t kind = card ? static_cast<std::int32_t>(card->ePlayer()) : 0;
  SetShown(m_panel->goActivated, kind > 0);
  SetShown(m_panel->goMonthCardTimes, kind > 0);
  // A kind of 1 or more can only come from a card, so card is not null below this line.
  if (kind < 1) return;
  SetShown(m_panel->goReceived, card->isDailyGiveGold());
  SetShown(m_panel->btnReceive, !card->isDailyGiveGold());
  SetText(m_panel->txtGold, std::to_string(MonthCardGold(kind)));
  SetText(m_panel->txtRemainTime,
          CommonUtils::TimeToDisplay(std::max<std::int64_t>(0, card->monthCardEndTime() - Now()), false));
}

// Null offers are dropped first because the comparison reads both sides unchecked. The state
// outweighs sort: Awarding with sort 5 comes before AwardNot with sort 1. Offers equal in both
// keep the order of the input.
BankCtrl::Activities BankCtrl::BankActivities(const Activities& all) {
  Activities rows;
  for (const auto& info : all) {
    if (info && info->showType() == kShownInBank && info->type() != EPayType::PayFirst) rows.push_back(info);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const int ra = StateRank(a->eAward()), rb = StateRank(b->eAward());
    return ra != rb ? ra < rb : a->sort() < b->sort();
  });
  return rows;
}

// The state is judged on the first PayFirst offer found, whatever its showType. Awarded or
// AwardEnd gives null, which hides the block.
std::shared_ptr<pb::DConfPayActivityInfo> BankCtrl::FirstPayOffer(const Activities& all) {
  const auto first = std::find_if(
      all.begin(), all.end(), [](const auto& info) { return info && info->type() == EPayType::PayFirst; });
  if (first == all.end()) return nullptr;
  const EAward award = (*first)->eAward();
  return award == EAward::AwardNot || award == EAward::Awarding ? *first : nullptr;
}

void BankCtrl::RefreshActivities() {
  PlayerModule& player = PlayerModule::Instance();
  const Activities& all = player.Pay().PayActivityInfos();
  std::vector<std::int32_t> seen = player.GetPlayerData<std::vector<std::int32_t>>(kSeenKey, {});
  const std::size_t seenBefore = seen.size();
  // Has a side effect: an unseen offer joins both the seen list and m_newThisShow. It is called
  // only for offers that get shown, so a gift with showType 2 is not recorded as seen here.
  auto rowOf = [&](const std::shared_ptr<pb::DConfPayActivityInfo>& info) {
    const bool unseen = std::find(seen.begin(), seen.end(), info->sn()) == seen.end();
    if (unseen) {
      seen.push_back(info->sn());
      m_newThisShow.insert(info->sn());
    }
    return BankRow{info, unseen || m_newThisShow.contains(info->sn())};
  };

  const auto firstPay = FirstPayOffer(all);
  SetShown(m_panel->firstRecharge, firstPay != nullptr);
  if (firstPay && m_panel->firstRecharge) m_panel->firstRecharge->UpdateData(rowOf(firstPay));
  std::vector<std::any> rows;
  for (const auto& info : BankActivities(all)) rows.emplace_back(rowOf(info));
  ShowRows(m_panel->allActivitys, rows);

  // Saved and told once the rows are filled: the listeners (this screen among them) refresh after it.
  if (seen.size() == seenBefore) return;
  // The save has to come before the broadcast. The refresh started by the event reads the list
  // again, finds nothing unseen and returns at the size check; with the old list it would save and
  // broadcast again. With [1] saved and offers 1, 2, 3, the first pass grows the list from 1 to 3,
  // the second stays at 3, and m_newThisShow keeps 2 and 3 marked.
  player.SavePlayerData(kSeenKey, seen);
  Messenger::Broadcast(GameEvent::PayActivity_Update);
}

void PayActivityPanel::OnInit() {
  BasePanel::OnInit();
  m_cardImg = FindWidget<engine::ui::Image>("m_cardImg");
  m_percentLb = FindWidget<engine::ui::Text>("m_percentLb");
  m_firstPayGo = FindObject("m_firstPayGo");
  m_timeGo = FindObject("m_timeGo");
  m_timeLb = FindWidget<engine::ui::Text>("m_timeLb");
  m_produceList = BindList<ProduceItem>(*this, "m_produceList");
}

void PayActivityCtrl::Init() {
  m_panel = static_cast<PayActivityPanel*>(Panel);
  BaseCtrl::Init();
}

// The data must hold exactly a shared_ptr to a non-const DConfPayActivityInfo. Anything else
// leaves m_info null, the widgets untouched and the countdown idle.
void PayActivityCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* info = std::any_cast<std::shared_ptr<pb::DConfPayActivityInfo>>(&data);
  m_info = info ? *info : nullptr;
  if (!m_info) return;
  widgets::LoadSprite(m_panel->m_cardImg, m_info->showPlan());
  SetText(m_panel->m_percentLb, m_info->perc());
  SetShown(m_panel->m_firstPayGo, m_info->type() == EPayType::PayFirst);
  // Must precede ShowTimeLeft, which writes nothing while m_timeGo is inactive.
  SetShown(m_panel->m_timeGo, m_info->showType() == kShownAsGift);
  ShowTimeLeft();
  ShowRows(m_panel->m_produceList, Rows(m_info->dProduce()));
}

void PayActivityCtrl::Update() {
  if (Panel->Visible()) ShowTimeLeft();
}

// Reads closeTime anew on each call, so a changed offer shows at the next frame. A time already
// past is shown as 0.
void PayActivityCtrl::ShowTimeLeft() {
  if (!m_info || !m_panel->m_timeGo || !m_panel->m_timeGo->activeSelf()) return;
  SetText(m_panel->m_timeLb,
          CommonUtils::TimeToDisplay(std::max<std::int64_t>(0, m_info->closeTime() - Now()), true));
}

}  // namespace game
