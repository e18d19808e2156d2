/*
 * Runs the boot camp's gift screens and its graduation screen. A controller sends its request
 * while the screen opens, keeps the reply, and fills the widgets in OnPanelShow. Tapping a gift
 * leads to the claim screen or, once claimed, to its record; closing the claim screen after an
 * answer shows the gold and then the record. The screens share the gift records by pointer and
 * take players' heads from BootCampModule's cache, asking for the ranking when a player is missing
 * there.
 */
#include "game/activities/boot_camp/boot_camp_gift_panels.h"

#include <algorithm>
#include <cmath>

#include "framework/core/date_format.h"
#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/widgets/red_point_manager.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// The item number under which claimed gold is handed to the booty screen.
constexpr std::int32_t kGoldSn = 2;

RoleHeadInfo* HeadOn(engine::GameObject* object) {
  return object ? object->GetComponent<RoleHeadInfo>() : nullptr;
}

std::string TimeText(std::int64_t ms, std::string_view format) {
  return Quillon::FormatCalendarTime(CommonUtils::ConvertLongToDateTime(ms), format,
                                     Quillon::CultureInfo::InvariantCulture());
}

// A passer's head, shown only with a cached record.
void ShowPasser(RoleHeadInfo* head, std::int64_t humanId) {
  // An id of 0 or less means there is no such passer and is not looked up, so the head is hidden
  // just as for a player not in the cache.
  const auto member = humanId > 0 ? BootCampModule::Instance().GetNewbieHumanBase(humanId) : nullptr;
  SetShown(head, member != nullptr);
  if (head && member) head->ShowInfo(*member);
}

// Fills the facts that a gift's list row and its record screen have in common, so both show them
// alike. The one pass time is split over two labels, the date and the time of day.
void ShowGiftFacts(const pb::DNewbieGift& gift, RoleHeadInfo* head1, RoleHeadInfo* head2,
                   engine::ui::Text* stage, engine::ui::Text* date, engine::ui::Text* time) {
  ShowPasser(head1, gift.passHumanId1());
  ShowPasser(head2, gift.passHumanId2());
  SetText(stage, StageName(gift.stageSnChallenge()));
  SetText(date, TimeText(gift.passTime(), "yyyy.MM.dd"));
  SetText(time, TimeText(gift.passTime(), "HH:mm:ss"));
}

// Rolls from 0 up to the value over the scroll's own duration. The two ends are set before Play,
// and a missing scroll is passed over.
void RollTo(NumberScroll* scroll, std::int32_t value) {
  if (!scroll) return;
  scroll->m_startValue = 0;
  scroll->m_endValue = value;
  scroll->Play(scroll->m_duration);
}

}  // namespace

// Unclaimed gifts come first, and within each group the higher stage number. Claimed 300,
// unclaimed 100 and unclaimed 200 end up as 200, 100, 300. Equal entries keep the order of the
// reply. No entry may be null, because the comparison reads through both pointers.
void SortGifts(std::vector<std::shared_ptr<pb::DNewbieGift>>& gifts) {
  std::stable_sort(gifts.begin(), gifts.end(), [](const auto& a, const auto& b) {
    if (a->isAwarded() != b->isAwarded()) return !a->isAwarded();
    return a->stageSnChallenge() > b->stageSnChallenge();
  });
}

// The largest share of gold comes first and, between equal shares, the newest claim. With 50 at
// time 10, 80 at time 5 and 50 at time 20, the order is 80, then the 50 of time 20, then that of
// time 10.
void SortClaims(std::vector<std::shared_ptr<pb::DNewbieGiftGet>>& claims) {
  std::stable_sort(claims.begin(), claims.end(), [](const auto& a, const auto& b) {
    if (a->getGold() != b->getGold()) return a->getGold() > b->getGold();
    return a->getTime() > b->getTime();
  });
}

// ---- BootCampGiftItem ----

void BootCampGiftItem::Bind() {
  // Both RegisterEvent and UpdateData call Bind, so either may come first; the flag keeps the
  // lookup to one run.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_roleHeadInfo1 = HeadOn(FindNamed(root, "m_roleHeadInfo1"));
  m_roleHeadInfo2 = HeadOn(FindNamed(root, "m_roleHeadInfo2"));
  m_stageNameLb = FindNamedWidget<engine::ui::Text>(root, "m_stageNameLb");
  m_time1Lb = FindNamedWidget<engine::ui::Text>(root, "m_time1Lb");
  m_time2Lb = FindNamedWidget<engine::ui::Text>(root, "m_time2Lb");
  m_awardGo = FindNamed(root, "m_awardGo");
  m_hasAwardedGo = FindNamed(root, "m_hasAwardedGo");
  m_button = FindNamedWidget<engine::ui::Button>(root, "m_button");
}

void BootCampGiftItem::RegisterEvent() {
  Bind();
  // The handler reads the row's gift when it is tapped, so it needs no new binding when the row is
  // given another gift.
  m_click = BindClick(m_button, this, [this] { OnTap(); });
}

void BootCampGiftItem::UpdateData(const std::any& data) {
  Bind();
  // This form of any_cast gives null instead of throwing when the type differs. The data must be
  // exactly a shared_ptr to DNewbieGift; with anything else the row holds no gift and ignores
  // taps.
  const auto* gift = std::any_cast<std::shared_ptr<pb::DNewbieGift>>(&data);
  m_newbieGift = gift ? *gift : nullptr;
  if (!m_newbieGift) return;
  ShowGiftFacts(*m_newbieGift, m_roleHeadInfo1, m_roleHeadInfo2, m_stageNameLb, m_time1Lb, m_time2Lb);
  RefreshMarks();
}

void BootCampGiftItem::ChangeAwardStatus(bool awarded) {
  if (!m_newbieGift) return;
  // The record is shared with the reply the list was filled from, so the change is seen there too,
  // and by a screen opened with this gift afterwards.
  m_newbieGift->setIsAwarded(awarded);
  RefreshMarks();
}

// Needs a gift; both callers check for one first.
void BootCampGiftItem::RefreshMarks() {
  SetShown(m_awardGo, !m_newbieGift->isAwarded());
  SetShown(m_hasAwardedGo, m_newbieGift->isAwarded());
}

// 0 stands for a row without a gift.
std::int32_t BootCampGiftItem::StageSn() const { return m_newbieGift ? m_newbieGift->stageSnChallenge() : 0; }

void BootCampGiftItem::OnTap() const {
  if (!m_newbieGift) return;
  // Either screen receives the same shared record, from which it takes the stage to ask for.
  widgets::OpenScreen(m_newbieGift->isAwarded() ? "BootCampGiftGetRecordPanel" : "BootCampGiftGetPanel",
                      m_newbieGift);
}

// ---- BootCampGiftsPanel ----

void BootCampGiftsPanel::OnInit() {
  BasePanel::OnInit();
  m_giftList = BindList<BootCampGiftItem>(*this, "m_giftList");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampGiftsPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampGiftsCtrl::Init() {
  // Set before the base's Init, so that code started from there already finds the typed panel.
  m_panel = static_cast<BootCampGiftsPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampGiftsCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCNewbieGift,
                  On<pb::SCNewbieGift>(this, [this](const auto& msg) { OnGifts(msg); }));
  // This message answers a claim sent by BootCampGiftGetCtrl. The list listens as well, so that
  // its own row changes to claimed.
  EHandler.RegMsg(pb::MsgDef::SCNewbieGiftGet,
                  On<pb::SCNewbieGiftGet>(this, [this](const auto& msg) { OnClaimed(*msg); }));
}

bool BootCampGiftsCtrl::RequestPanelData(const std::any&) {
  // Dropping the old reply first keeps OnPanelShow from filling the list with gifts of an earlier
  // opening.
  m_reply.reset();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSNewbieGift>());
  return true;
}

void BootCampGiftsCtrl::OnGifts(const std::shared_ptr<pb::SCNewbieGift>& reply) {
  m_reply = reply;
  BootCampModule& camp = BootCampModule::Instance();
  // Looks for a passer whose head cannot be shown yet. One ranking request serves all of them, so
  // the loop stops at the first one missing. For whole numbers the two id tests, above 0 and at
  // least 1, mean the same.
  for (const auto& gift : reply->dNewbieGift()) {
    const bool first = gift->passHumanId1() > 0 && !camp.GetNewbieHumanBase(gift->passHumanId1());
    const bool second = gift->passHumanId2() >= 1 && !camp.GetNewbieHumanBase(gift->passHumanId2());
    if (first || second) {
      camp.RequestRealTimeRank();
      break;
    }
  }
}

void BootCampGiftsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_reply) return;
  // Copies the list of pointers, so sorting leaves the reply's order alone while the gift records
  // themselves stay shared.
  auto gifts = m_reply->dNewbieGift();
  SortGifts(gifts);
  ShowRows(m_panel->m_giftList, std::vector<std::any>(gifts.begin(), gifts.end()));
}

void BootCampGiftsCtrl::OnClaimed(const pb::SCNewbieGiftGet& reply) {
  if (!m_panel->m_giftList) return;
  // Tells a list without gifts from one whose gifts are all claimed; an empty list must not put
  // out the red point.
  bool any = false;
  bool unclaimedLeft = false;
  m_panel->m_giftList->Foreach<BootCampGiftItem>([&](BootCampGiftItem* row) {
    if (!row->Gift()) return;
    any = true;
    // The claimed row is marked before it is counted. With 201 already claimed and the answer now
    // for 202, no unclaimed gift is left and the red point goes out; counted first, 202 would
    // still hold it on.
    if (row->StageSn() == reply.stageSnChallenge()) row->ChangeAwardStatus(true);
    if (!row->Gift()->isAwarded()) unclaimedLeft = true;
  });
  if (any && !unclaimedLeft && RedPointManager::Instance().IsShowRed(RedPointType::BootCampGift))
    BootCampModule::Instance().SetGiftStatus(false);
}

// ---- BootCampGiftGetPanel ----

void BootCampGiftGetPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* scroll = FindObject("m_numberScroll"))
    m_numberScroll = scroll->GetComponent<NumberScroll>();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampGiftGetPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampGiftGetCtrl::Init() {
  m_panel = static_cast<BootCampGiftGetPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampGiftGetCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCNewbieGiftGet, On<pb::SCNewbieGiftGet>(this, [this](const auto& msg) {
                    // An answer for another stage, or one that comes before a gift was chosen, is
                    // not taken as this screen's result.
                    if (m_gift && msg->stageSnChallenge() == m_gift->stageSnChallenge()) m_reply = msg;
                  }));
}

// Opening this screen is itself the claim: the request goes out here and not on a button. Without
// a gift in the data nothing is sent and the result is false.
bool BootCampGiftGetCtrl::RequestPanelData(const std::any& data) {
  const auto* gift = std::any_cast<std::shared_ptr<pb::DNewbieGift>>(&data);
  m_gift = gift ? *gift : nullptr;
  m_reply.reset();
  if (!m_gift) return false;
  auto ask = std::make_shared<pb::CSNewbieGiftGet>();
  ask->setStageSnChallenge(m_gift->stageSnChallenge());
  ConnectAPI::QueuePacket(std::move(ask));
  return true;
}

void BootCampGiftGetCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Without an answer, or with one that carries no claim, the number is left as it is.
  if (m_reply && m_reply->dNewbieGiftGet())
    RollTo(m_panel->m_numberScroll, m_reply->dNewbieGiftGet()->getGold());
}

void BootCampGiftGetCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  // The booty and the record follow only a claim that was answered; otherwise closing opens
  // nothing more.
  if (!m_reply || !m_reply->dNewbieGiftGet()) return;
  // The booty screen takes a list of rewards, so the gold is wrapped as one entry of that kind.
  auto gold = std::make_shared<pb::DProduce>();
  gold->setSn(kGoldSn);
  gold->setNum(m_reply->dNewbieGiftGet()->getGold());
  widgets::OpenScreen("GetBootyPanel", std::vector<std::shared_ptr<pb::DProduce>>{gold});
  // Passes the claimed gift on, so the record screen can ask for the claims of the same stage.
  widgets::OpenScreen("BootCampGiftGetRecordPanel", m_gift);
  // Dropped once used, so hiding the screen again does not show the same gold a second time.
  m_reply.reset();
}

// ---- BootCampGiftGetRecordPanel ----

void BootCampGiftGetRecordItem::UpdateData(const std::any& data) {
  const engine::Transform* root = transform();
  // Looked up on first use, because the item serves both as a list row and as the player's own
  // entry beside the list, and either way UpdateData is what fills it.
  if (!m_roleHeadInfo) m_roleHeadInfo = HeadOn(FindNamed(root, "m_roleHeadInfo"));
  if (!m_timeLb) m_timeLb = FindNamedWidget<engine::ui::Text>(root, "m_timeLb");
  if (!m_goldLb) m_goldLb = FindNamedWidget<engine::ui::Text>(root, "m_goldLb");
  const auto* claim = std::any_cast<std::shared_ptr<pb::DNewbieGiftGet>>(&data);
  m_claim = claim ? *claim : nullptr;
  if (!m_claim) return;
  // A claimer not cached yet has no head to show; the ranking asked for on the reply fills it later.
  const auto member = BootCampModule::Instance().GetNewbieHumanBase(m_claim->getHumanId());
  if (m_roleHeadInfo && member) m_roleHeadInfo->ShowInfo(*member);
  // ShowTime is given the time passed since the claim, not the moment of the claim.
  SetText(m_timeLb, ChatModule::ShowTime(TimeManager::Instance().ServerTime() - m_claim->getTime()));
  SetText(m_goldLb, std::to_string(m_claim->getGold()));
}

void BootCampGiftGetRecordPanel::OnInit() {
  BasePanel::OnInit();
  m_roleHeadInfo1 = HeadOn(FindObject("m_roleHeadInfo1"));
  m_roleHeadInfo2 = HeadOn(FindObject("m_roleHeadInfo2"));
  m_stageNameLb = FindWidget<engine::ui::Text>("m_stageNameLb");
  m_time1Lb = FindWidget<engine::ui::Text>("m_time1Lb");
  m_time2Lb = FindWidget<engine::ui::Text>("m_time2Lb");
  m_awardNumLb = FindWidget<engine::ui::Text>("m_awardNumLb");
  m_awardGoldLb = FindWidget<engine::ui::Text>("m_awardGoldLb");
  m_recordList = BindList<BootCampGiftGetRecordItem>(*this, "m_recordList");
  if (engine::GameObject* self = FindObject("m_selfItem")) {
    // The own entry's object may come without the component, which is then added so that the
    // object can be filled like a list row.
    m_selfItem = self->GetComponent<BootCampGiftGetRecordItem>();
    if (!m_selfItem) m_selfItem = self->AddComponent<BootCampGiftGetRecordItem>();
  }
  m_gotoChatBtn = FindWidget<engine::ui::Button>("m_gotoChatBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_gotoChatBtn, this, [] { OpenCampChat(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampGiftGetRecordPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampGiftGetRecordCtrl::Init() {
  m_panel = static_cast<BootCampGiftGetRecordPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampGiftGetRecordCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCNewbieGiftGetRecord,
                  On<pb::SCNewbieGiftGetRecord>(this, [this](const auto& msg) {
                    // Answers for another stage are dropped, so a late one cannot replace the
                    // claims of the gift now open.
                    if (!m_gift || msg->stageSnChallenge() != m_gift->stageSnChallenge()) return;
                    m_reply = msg;
                    BootCampModule& camp = BootCampModule::Instance();
                    for (const auto& claim : msg->dNewbieGiftGet()) {
                      // One claimer missing from the cache is enough to ask for the ranking, and a
                      // single request covers the rest.
                      if (claim && !camp.GetNewbieHumanBase(claim->getHumanId())) {
                        camp.RequestRealTimeRank();
                        break;
                      }
                    }
                  }));
}

// Asks for the claims already made on the gift's stage and claims nothing itself. The old reply is
// dropped first, so an earlier gift's claims cannot show under this one.
bool BootCampGiftGetRecordCtrl::RequestPanelData(const std::any& data) {
  const auto* gift = std::any_cast<std::shared_ptr<pb::DNewbieGift>>(&data);
  m_gift = gift ? *gift : nullptr;
  m_reply.reset();
  if (!m_gift) return false;
  auto ask = std::make_shared<pb::CSNewbieGiftGetRecord>();
  ask->setStageSnChallenge(m_gift->stageSnChallenge());
  ConnectAPI::QueuePacket(std::move(ask));
  return true;
}

void BootCampGiftGetRecordCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_gift || !m_reply) return;
  ShowGiftFacts(*m_gift, m_panel->m_roleHeadInfo1, m_panel->m_roleHeadInfo2, m_panel->m_stageNameLb,
                m_panel->m_time1Lb, m_panel->m_time2Lb);
  auto claims = m_reply->dNewbieGiftGet();
  // Adds up the gold claimed so far in 64 bits; claims of 50 and 80 give 130, shown beside the
  // gift's total.
  std::int64_t gold = 0;
  for (const auto& claim : claims) gold += claim ? claim->getGold() : 0;
  SetText(m_panel->m_awardNumLb,
          LocText::GetLocString("Code_BootCampGiftGetRecord_1", static_cast<std::int64_t>(claims.size()),
                                m_reply->totalGiftNum()));
  SetText(m_panel->m_awardGoldLb,
          LocText::GetLocString("Code_BootCampGiftGetRecord_2", gold, m_reply->totalGoldNum()));
  SortClaims(claims);
  ShowRows(m_panel->m_recordList, std::vector<std::any>(claims.begin(), claims.end()));
  const std::int64_t own = PlayerModule::Instance().HumanId();
  // The player's own claim is shown again outside the list, where it can be seen however far down
  // it was sorted.
  for (const auto& claim : claims) {
    if (claim && claim->getHumanId() == own && m_panel->m_selfItem) m_panel->m_selfItem->UpdateData(claim);
  }
}

// ---- BootCampGradurationPanel ----

void BootCampGradurationPanel::OnInit() {
  BasePanel::OnInit();
  m_roleHeadInfo = HeadOn(FindObject("m_roleHeadInfo"));
  m_numLb = FindWidget<engine::ui::Text>("m_numLb");
  m_highestStageNameLb = FindWidget<engine::ui::Text>("m_highestStageNameLb");
  m_totalStageNumLb = FindWidget<engine::ui::Text>("m_totalStageNumLb");
  m_totalGoldLb = FindWidget<engine::ui::Text>("m_totalGoldLb");
  if (engine::GameObject* scroll = FindObject("m_numberScroll"))
    m_numberScroll = scroll->GetComponent<NumberScroll>();
  m_rankLb = FindWidget<engine::ui::Text>("m_rankLb");
  m_progressLb = FindWidget<engine::ui::Text>("m_progressLb");
  m_passPctLb = FindWidget<engine::ui::Text>("m_passPctLb");
  m_awardBtn = FindWidget<engine::ui::Button>("m_awardBtn");
  // OnAward belongs to the derived controller, so ctrl() is cast before the click handler captures
  // it.
  auto* control = static_cast<BootCampGradurationCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_awardBtn, this, [control] { control->OnAward(); }));
}

void BootCampGradurationPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampGradurationCtrl::Init() {
  m_panel = static_cast<BootCampGradurationPanel*>(Panel);
  BaseCtrl::Init();
}

bool BootCampGradurationCtrl::RequestPanelData(const std::any&) {
  BootCampModule::Instance().RequestRealTimeRank();
  return true;
}

// This screen keeps no reply of its own: it is ready once the module holds a ranking message.
bool BootCampGradurationCtrl::IsPanelDataReady() {
  return BootCampModule::Instance().NewbieRankMsg() != nullptr;
}

// Splits the gold evenly and rounds up, so 100 gold among 3 members shows 34 each and the shares
// may add up to more than the total. With no members the total itself is returned, which avoids
// dividing by zero.
std::int32_t BootCampGradurationCtrl::GoldShare(std::int32_t totalGold, std::size_t members) {
  if (members == 0) return totalGold;
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(totalGold) / static_cast<double>(members)));
}

void BootCampGradurationCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  BootCampModule& camp = BootCampModule::Instance();
  const auto& rank = camp.NewbieRankMsg();
  const auto& info = camp.NewbieInfo();
  // The ranking gives the members and the info the camp's totals; nothing is filled in unless both
  // are there.
  if (!rank || !info || !info->dNewbieInfo()) return;
  const auto& ranking = rank->dNewbieRank();
  const auto& race = *info->dNewbieInfo();
  const auto own = BootCampModule::FindOwnEntry(ranking);
  if (m_panel->m_roleHeadInfo && own && own->dHumanBase())
    m_panel->m_roleHeadInfo->ShowInfo(*own->dHumanBase());
  SetText(m_panel->m_numLb, std::to_string(ranking.size()));
  SetText(m_panel->m_totalStageNumLb,
          LocText::GetLocString("Code_BootCampYesterdayRank_1", race.totalPassStageNum()));
  SetText(m_panel->m_totalGoldLb, std::to_string(race.totalGoldNum()));
  // The first entry is taken as the leader, so this relies on the ranking arriving with the best
  // player on top.
  const bool hasLeader = !ranking.empty() && ranking[0]->dHumanBase();
  SetText(m_panel->m_highestStageNameLb, hasLeader ? StageName(ranking[0]->dHumanBase()->passStageSn()) : "");
  // The number of ranked players serves as the member count for the share.
  RollTo(m_panel->m_numberScroll, GoldShare(race.totalGoldNum(), ranking.size()));
  // A player without an entry in the ranking sees "-" for the rank, and the progress below is
  // worked out from stage 0.
  SetText(m_panel->m_rankLb, own ? std::to_string(own->rankJoint()) : std::string("-"));
  const std::int32_t stage = own && own->dHumanBase() ? own->dHumanBase()->passStageSn() : 0;
  SetText(m_panel->m_progressLb, PercentText(camp.GetStageProgress(stage)));
  SetText(m_panel->m_passPctLb, PercentText(BootCampModule::GetPassPctInRank(ranking)));
}

void BootCampGradurationCtrl::OnAward() {
  // The screen closes straight after the request is queued and does not wait for the answer.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSNewbieEndAward>());
  ClosePanel();
}

}  // namespace game
