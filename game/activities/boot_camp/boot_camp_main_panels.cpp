/*
 * Runs the camp's main screen, its introduction and the entry button that leads into the camp, and
 * defines text helpers for the remaining time, stage names and percentages. Clicks go either
 * straight to the module or through the controller where a condition has to be checked first. The
 * module's events come back to the controller, which reads the module again and rewrites the
 * labels. The displayed camp data stays in the module, so a refresh can run at any time after the
 * panel is bound.
 */
#include "game/activities/boot_camp/boot_camp_main_panels.h"

#include "engine/ui/ui_template.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/social/chat.msg.h"

namespace game {

namespace {

constexpr int kTipNotTop = 40011;
constexpr int kTipNoYesterday = 40005;

// Returns null when the holder yields no dot, and then binds nothing.
RedPoint* DotFor(engine::GameObject* holder, RedPointType type) {
  RedPoint* dot = screen_parts::DotOn(holder);
  if (dot) screen_parts::BindDot(dot, type);
  return dot;
}

}  // namespace

void OpenCampChat() {
  widgets::OpenScreen("ChatBoxPanel",
                      ChatNotifyItemData{static_cast<std::int32_t>(pb::EChannel::ChannelNewbie),
                                         PlayerModule::Instance().HumanId()});
}

// Empty without camp info, the fixed expiry text once less than one unit is left, otherwise the
// formatted difference. With an end of 5000, a server time of 4999 leaves 1 and is still
// formatted, while 5000 leaves 0 and gives the expiry text. Both times must be in the same unit.
std::string RemainingTimeText() {
  const auto& info = BootCampModule::Instance().NewbieInfo();
  if (!info || !info->dNewbieInfo()) return {};
  const std::int64_t remaining = info->dNewbieInfo()->timeEnd() - TimeManager::Instance().ServerTime();
  if (remaining < 1) return LocText::GetLocString("Code_BootCamp_2");
  return CommonUtils::TimeToDisplay(remaining, true);
}

// A stage missing from the config gives an empty name, so callers can pass any number.
std::string StageName(std::int32_t stageSn) {
  const auto stage = ConfStage::Get(stageSn);
  return stage ? stage->name() : std::string();
}

std::string PercentText(double share) {
  const Quillon::FormatArg args[] = {share * 100};
  return LocText::FormatText("{0:0.##}%", args);
}

// ---- BootCampEntry ----

void BootCampEntry::RegisterTemplateTag() {
  engine::ui::UiTemplate::RegisterTag(kTag,
                                      [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
                                        // An entry already on the object is reused, so applying
                                        // the tag again does not add a second one with its own
                                        // click and listener.
                                        auto* entry = object.GetComponent<BootCampEntry>();
                                        if (!entry) entry = object.AddComponent<BootCampEntry>();
                                        // Only the attribute's presence counts, not its value. It
                                        // is set after the component is added, which is early
                                        // enough because the flag is read on a click.
                                        entry->m_fromPlaceFight = node.Has("fromplacefight");
                                      });
}

void BootCampEntry::Awake() {
  const engine::Transform* root = transform();
  m_button = FindNamedWidget<engine::ui::Button>(root, "m_button");
  m_redPoint = DotFor(FindNamed(root, "m_redPoint"), RedPointType::BootCamp);
  m_click = BindClick(m_button, this, [this] { OnClick(); });
  // The event reports only later changes, so the first state is set by the direct refresh below.
  m_newbieIdChange = Messenger::AddListener(GameEvent::Player_NewbieIdChange,
                                            MessengerCallback<>::Bind(this, [this] { RefreshBootCamp(); }));
  RefreshBootCamp();
}

void BootCampEntry::OnDestroy() {
  // Both callbacks use this component, so their connections are dropped before it goes away.
  m_newbieIdChange = {};
  m_click = {};
}

// Hides the whole object, not just the button. The listener is dropped only in OnDestroy, so a
// later change can show the entry again.
void BootCampEntry::RefreshBootCamp() {
  if (gameObject()) gameObject()->SetActive(BootCampModule::IsActive());
}

void BootCampEntry::OnClick() const { BootCampModule::Instance().Enter(m_fromPlaceFight); }

// ---- BootCampPanel ----

void BootCampPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_leaveBtn = FindWidget<engine::ui::Button>("m_leaveBtn");
  m_introduceBtn = FindWidget<engine::ui::Button>("m_introduceBtn");
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_renameBtn = FindWidget<engine::ui::Button>("m_renameBtn");
  m_highestStageNameLb = FindWidget<engine::ui::Text>("m_highestStageNameLb");
  m_remainingTimeLb = FindWidget<engine::ui::Text>("m_remainingTimeLb");
  m_totalGoldLb = FindWidget<engine::ui::Text>("m_totalGoldLb");
  m_totalGoldBtn = FindWidget<engine::ui::Button>("m_totalGoldBtn");
  m_gotoChatBtn = FindWidget<engine::ui::Button>("m_gotoChatBtn");
  m_teamNumLb = FindWidget<engine::ui::Text>("m_teamNumLb");
  m_prevBtn = FindWidget<engine::ui::Button>("m_prevBtn");
  m_nextBtn = FindWidget<engine::ui::Button>("m_nextBtn");
  m_realTimeRankBtn = FindWidget<engine::ui::Button>("m_realTimeRankBtn");
  m_yesterdayRankBtn = FindWidget<engine::ui::Button>("m_yesterdayRankBtn");
  m_giftBtn = FindWidget<engine::ui::Button>("m_giftBtn");
  m_finalAwardRpt = DotFor(FindObject("m_finalAwardRpt"), RedPointType::BootCampFinalAward);
  m_giftRpt = DotFor(FindObject("m_giftRpt"), RedPointType::BootCampGift);
  m_yesterdayRankRpt = DotFor(FindObject("m_yesterdayRankRpt"), RedPointType::BootCampYesterdayRank);
  m_realTimeRankRpt = DotFor(FindObject("m_realTimeRankRpt"), RedPointType::BootCampRealTimeRank);
  m_introduceRpt = DotFor(FindObject("m_introduceRpt"), RedPointType::BootCampIntroduce);
  // The lambdas below keep this raw pointer, so the controller must live until OnDeInit clears the
  // clicks.
  auto* control = static_cast<BootCampCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_leaveBtn, this, [control] { control->OnLeave(); }));
  m_clicks.Add(BindClick(m_introduceBtn, this, [] { widgets::OpenScreen("BootCampIntroducePanel"); }));
  m_clicks.Add(BindClick(m_renameBtn, this, [control] { control->OnRename(); }));
  m_clicks.Add(BindClick(m_totalGoldBtn, this, [] { BootCampModule::Instance().AcceptFinalPrize(); }));
  m_clicks.Add(BindClick(m_gotoChatBtn, this, [] { OpenCampChat(); }));
  m_clicks.Add(BindClick(m_prevBtn, this, [control] { control->OnSwitch(false); }));
  m_clicks.Add(BindClick(m_nextBtn, this, [control] { control->OnSwitch(true); }));
  m_clicks.Add(BindClick(m_realTimeRankBtn, this, [] { widgets::OpenScreen("BootCampRealTimeRankPanel"); }));
  m_clicks.Add(BindClick(m_yesterdayRankBtn, this, [control] { control->OnYesterdayRank(); }));
  m_clicks.Add(BindClick(m_giftBtn, this, [] { widgets::OpenScreen("BootCampGiftsPanel"); }));
}

void BootCampPanel::OnDeInit() {
  // Cleared ahead of the base teardown, so no click can reach a panel that is half taken down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampCtrl::Init() {
  // The refresh methods use m_panel without a null check, so it is set before anything else in the
  // controller starts.
  m_panel = static_cast<BootCampPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::BootCamp_UpdateNewbieInfo,
                    MessengerCallback<>::Bind(this, [this] { RefreshNewbieInfo(); }));
  EHandler.RegEvent(GameEvent::BootCamp_UpdateRealTimeRank,
                    MessengerCallback<>::Bind(this, [this] { RefreshHighestStage(); }));
}

// Draws at once from whatever the module already holds; the events fill in the rest later. The
// sign check comes last because it may open another panel, and by then this one is filled.
void BootCampCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshNewbieInfo();
  RefreshHighestStage();
  RefreshRemainingTime();
  RefreshSwitchBtns();
  CheckSign();
}

// The remaining time changes without any event, so it is polled here, and only while the panel is
// visible.
void BootCampCtrl::Update() {
  if (m_panel && m_panel->Visible()) RefreshRemainingTime();
}

void BootCampCtrl::RefreshNewbieInfo() {
  BootCampModule& camp = BootCampModule::Instance();
  SetText(m_panel->m_nameLb, camp.NewbieName());
  const auto& info = camp.NewbieInfo();
  // Shows 0 until the camp info has arrived.
  SetText(m_panel->m_totalGoldLb,
          std::to_string(info && info->dNewbieInfo() ? info->dNewbieInfo()->totalGoldNum() : 0));
}

// Takes entry 0 as the leader, so it relies on the ranking being ordered best first. A leader
// without base data, or with a stage the config lacks, also clears the label.
void BootCampCtrl::RefreshHighestStage() {
  const auto& rank = BootCampModule::Instance().NewbieRankMsg();
  // An empty ranking has no leader: the label stays empty.
  const bool hasLeader = rank && !rank->dNewbieRank().empty() && rank->dNewbieRank()[0]->dHumanBase();
  SetText(m_panel->m_highestStageNameLb,
          hasLeader ? StageName(rank->dNewbieRank()[0]->dHumanBase()->passStageSn()) : std::string());
}

void BootCampCtrl::RefreshRemainingTime() {
  // Without info the label keeps its present text instead of being blanked by the empty string.
  if (!BootCampModule::Instance().NewbieInfo()) return;
  SetText(m_panel->m_remainingTimeLb, RemainingTimeText());
}

void BootCampCtrl::RefreshSwitchBtns() {
  BootCampModule& camp = BootCampModule::Instance();
  SetShown(m_panel->m_prevBtn, !camp.IsFirstCamp());
  SetShown(m_panel->m_nextBtn, !camp.IsLastCamp());
  // The index counts from zero and the label from one, so index 0 is shown as camp 1.
  SetText(m_panel->m_teamNumLb, LocText::GetLocString("Code_BootCamp_1", camp.CurrCampIndex() + 1));
}

// A sign number of 0 counts as not chosen yet, so the archives open on every showing until it
// changes.
void BootCampCtrl::CheckSign() {
  if (BootCampModule::Instance().SignSn() == 0) widgets::OpenScreen("BootCampRecruitArchivesPanel");
}

void BootCampCtrl::OnLeave() {
  ClosePanel();
  // Leaving is handed to the mask as its callback. The lambda captures nothing of this controller,
  // whose panel is already closing by then.
  PopupManager::ShowMask(true, [] { BootCampModule::Instance().Leave(); });
}

void BootCampCtrl::OnRename() {
  if (BootCampModule::Instance().IsTopInRank()) {
    widgets::OpenScreen("BootCampRenamePanel");
  } else {
    PopupManager::ShowTips(kTipNotTop);
  }
}

void BootCampCtrl::OnYesterdayRank() {
  BootCampModule& camp = BootCampModule::Instance();
  camp.RequestYesterdayRank();
  // The choice rests on the copy held right after the request, without waiting for a reply. A
  // missing copy and an empty one are treated alike.
  const auto& copy = camp.NewbieRankCopyMsg();
  if (copy && !copy->dNewbieRank().empty()) {
    widgets::OpenScreen("BootCampYesterdayRankPanel");
  } else {
    PopupManager::ShowTips(kTipNoYesterday);
  }
}

void BootCampCtrl::OnSwitch(bool next) {
  BootCampModule& camp = BootCampModule::Instance();
  if (next) {
    camp.SwitchNextCamp();
  } else {
    camp.SwitchPrevCamp();
  }
  // Arrows and number are redrawn from the module's index straight after the switch; name and gold
  // follow with the info event.
  RefreshSwitchBtns();
}

void BootCampIntroducePanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampIntroducePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampIntroduceCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Showing the introduction is enough to mark it as checked; it need not be closed first.
  BootCampModule::Instance().SetIntroduceCheckedStatus(true);
}

}  // namespace game
