/*
 * Shows the arena's screens: the ladder with its countdown and ranks, the banner at the start of a
 * fight, the result of a stage and the final win. Panels find their widgets and bind clicks in
 * OnInit; their controllers fill those widgets from what ArenaModule holds when they are shown.
 * The ladder hands one progress record to each ArenaItem row, which works out its own look by
 * comparing its arena number with the current one. After the last stage the result panel opens the
 * final win, whose closing leads through the booty panel, if anything was won, to NextStep.
 */
#include "game/activities/arena/arena_fight_screens.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/application_mgr.h"
#include "game/activities/arena/arena_module.h"
#include "game/activities/arena/arena_rules.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/resource_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/arena.msg.h"

namespace game {

namespace {

// Panels are opened by registered name, so their classes need not be known here. A name the
// registry does not find opens nothing and reports nothing.
void OpenByName(std::string_view className, std::any data = {}) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type, std::move(data));
}

// The objects name0, name1, ... under root, up to the first missing one.
std::vector<engine::GameObject*> Numbered(const engine::Transform* root, const std::string& name) {
  std::vector<engine::GameObject*> found;
  // The number tried is the count found so far, so an object's index equals its number. With x0,
  // x1 and x3 the search stops at x2 and returns two objects.
  while (engine::GameObject* object = FindNamed(root, name + std::to_string(found.size())))
    found.push_back(object);
  return found;
}

// An object without the component still takes its place, as null, so that indexes stay in step
// with the other numbered lists; users must check each entry.
template <class T>
std::vector<T*> NumberedWidgets(const engine::Transform* root, const std::string& name) {
  std::vector<T*> widgets;
  for (engine::GameObject* object : Numbered(root, name)) widgets.push_back(object->GetComponent<T>());
  return widgets;
}

// Wraps each item in its own std::any, the row form ShowRows takes.
void ShowPackageItems(UIList* list, const std::vector<PackageItemData>& items) {
  std::vector<std::any> rows(items.begin(), items.end());
  ShowRows(list, rows);
}

// One entry for each sub-item row of the arena's table, in the table's order; no rows give an
// empty list.
std::vector<PackageItemData> PassReward(const ConfArena& arena) {
  std::vector<PackageItemData> items;
  for (const auto& row : arena.confArenasubItem())
    items.push_back({ConfItem::Get(row.itemSn()), row.itemNum()});
  return items;
}

}  // namespace

// The ladder.

void ArenaMainPanel::OnInit() {
  BasePanel::OnInit();
  m_leftTimeLb = FindWidget<engine::ui::Text>("m_leftTimeLb");
  m_introduceBtn = FindWidget<engine::ui::Button>("m_introduceBtn");
  m_arenaList = BindList<ArenaItem>(*this, "m_arenaList");
  m_arenaRankBtn = FindWidget<engine::ui::Button>("m_arenaRankBtn");
  m_arenaRankLb = FindWidget<engine::ui::Text>("m_arenaRankLb");
  m_arenaRankCopyBtn = FindWidget<engine::ui::Button>("m_arenaRankCopyBtn");
  m_arenaRankCopyLb = FindWidget<engine::ui::Text>("m_arenaRankCopyLb");
  m_firstPassBtn = FindWidget<engine::ui::Button>("m_firstPassBtn");
  m_scrollRect = FindWidget<engine::ui::ScrollRect>("m_scrollRect");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_rewardRpt = screen_parts::DotOn(FindObject("m_rewardRpt"));
  screen_parts::BindDot(m_rewardRpt, RedPointType::ArenaReward);
  // Every click binding goes into m_clicks, which OnDeInit empties; a button bound without it
  // would miss that cleanup.
  m_clicks.Add(BindClick(m_introduceBtn, this, [] { OpenByName("Arena.IntroducePanel"); }));
  m_clicks.Add(BindClick(m_arenaRankBtn, this, [] { OpenByName("Arena.ArenaRankPanel"); }));
  m_clicks.Add(BindClick(m_arenaRankCopyBtn, this, [] { OpenByName("Arena.ArenaRankCopyPanel"); }));
  m_clicks.Add(BindClick(m_firstPassBtn, this, [] { OpenByName("Arena.FirstPassPanel"); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void ArenaMainPanel::OnDeInit() {
  // The bindings go before the base class tears down, while the panel they point at is still
  // whole.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ArenaMainCtrl::Init() {
  // Set before the base Init, so that whatever runs from there on can already use m_panel. The
  // cast is unchecked: this controller must be paired with an ArenaMainPanel.
  m_panel = static_cast<ArenaMainPanel*>(Panel);
  BaseCtrl::Init();
}

void ArenaMainCtrl::RegMsgAndEvents() {
  // A change that comes while the panel is hidden is passed over, since OnPanelShow refreshes
  // everything anyway.
  EHandler.RegEvent(GameEvent::Arena_InfoChange, MessengerCallback<>::Bind(this, [this] {
                      if (m_panel && m_panel->Visible()) Refresh();
                    }));
}

bool ArenaMainCtrl::RequestPanelData(const std::any&) {
  // Asked for on every opening, even when earlier information is still held.
  ArenaModule::Instance().RequestArenaInfo();
  return true;
}

// Information kept from an earlier request already counts as ready, so the panel may first show
// that; a later change reaches it through Arena_InfoChange.
bool ArenaMainCtrl::IsPanelDataReady() { return ArenaModule::Instance().ArenaInfo() != nullptr; }

void ArenaMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Refresh();
}

void ArenaMainCtrl::Update() {
  // Only the countdown is redone here. RefreshList also schedules CentreCurrent, so calling it
  // every frame would keep pulling the list back from where the player scrolled it.
  if (m_panel && m_panel->Visible()) RefreshTime();
}

void ArenaMainCtrl::Refresh() {
  // RefreshList and RefreshRanks use the panel and the information without checking them, so they
  // must be reached through this test.
  if (!m_panel || !ArenaModule::Instance().ArenaInfo()) return;
  RefreshTime();
  RefreshList();
  RefreshRanks();
}

void ArenaMainCtrl::RefreshTime() {
  const auto& info = ArenaModule::Instance().ArenaInfo();
  // Needed although Refresh has tested it, because Update also calls this directly.
  if (!info) return;
  // Past the settlement the difference turns negative and is held at 0: settlement 500 at server
  // time 520 gives -20, shown as 0.
  const std::int64_t left =
      std::max<std::int64_t>(info->timeSettlement() - TimeManager::Instance().ServerTime(), 0);
  SetText(m_panel->m_leftTimeLb, CommonUtils::TimeToDisplay(left, true));
}

void ArenaMainCtrl::RefreshList() {
  const auto& info = ArenaModule::Instance().ArenaInfo();
  // Indexed by arena number, so the rows can follow the ladder's order rather than the message's.
  // Null entries are skipped, and emplace keeps the first of two records with the same number.
  std::map<std::int32_t, std::shared_ptr<pb::DArenaProgress>> byArena;
  for (const auto& progress : info->dArenaProgress())
    if (progress) byArena.emplace(progress->arenaSn(), progress);
  std::vector<std::any> rows;
  for (const std::int32_t n : arena::LadderArenas(info->nowArenaSn())) {
    auto found = byArena.find(n);
    std::shared_ptr<pb::DArenaProgress> row = found != byArena.end() ? found->second : nullptr;
    // A ladder arena without a record gets an empty one carrying just its number, so its row still
    // appears and can compare itself with the current arena.
    if (!row) {
      row = std::make_shared<pb::DArenaProgress>();
      row->setArenaSn(n);
    }
    // The any must hold exactly shared_ptr<DArenaProgress>: ArenaItem::UpdateData casts to that
    // type and treats anything else as no data.
    rows.emplace_back(row);
  }
  ShowRows(m_panel->m_arenaList, rows);
  if (auto* app = Quillon::ApplicationMgr::Get()) {
    // Centring measures the rows' rectangles, so it is left to the next frame rather than done
    // right after the rows are handed over.
    app->ScheduleNextFrame(
        Quillon::ScheduledCallback::Bind(this, [this](const std::any&) { CentreCurrent(); }));
  }
}

void ArenaMainCtrl::CentreCurrent() {
  // Runs a frame after it was scheduled, so it checks the panel and its widgets again instead of
  // relying on Refresh.
  if (!m_panel || !m_panel->m_scrollRect || !m_panel->m_arenaList) return;
  engine::ui::ScrollRect* scroll = m_panel->m_scrollRect;
  // A scroll view without a viewport of its own is measured by its own rectangle.
  const engine::ui::RectTransform* viewport =
      scroll->viewport() ? scroll->viewport() : scroll->GetComponent<engine::ui::RectTransform>();
  if (!viewport) return;
  // The rows' extent is the content's height: the list's own rectangle does not grow with its rows.
  float contentHeight = 0;
  const engine::ui::RectTransform* currentRow = nullptr;
  const std::int32_t current = ArenaModule::Instance().CurrArenaSn();
  m_panel->m_arenaList->Foreach<ArenaItem>([&](ArenaItem* row) {
    const auto* rect = row->GetComponent<engine::ui::RectTransform>();
    // Leaves only this row's turn, not the whole function: inactive rows neither add to the height
    // nor count as the current one.
    if (!rect || !row->gameObject()->activeSelf()) return;
    // The lowest bottom edge wins, whatever order the rows come in: a row at 900 that is 100 high
    // makes the content 1000.
    contentHeight = std::max(contentHeight, rect->anchoredPosition().y + rect->sizeDelta().y);
    if (row->Data() && row->Data()->arenaSn() == current) currentRow = rect;
  });
  const float viewHeight = viewport->size().y;
  // Content that fits the view needs no scrolling, and would make the divisor below zero or
  // negative.
  if (contentHeight <= viewHeight || !currentRow) return;
  // Rows are placed downwards from the content's top: the row's position measured upwards is negative.
  const float y = -currentRow->anchoredPosition().y;
  // Puts the row's anchored position at the middle of the view, 1 being the top and 0 the bottom.
  // With content 1000, view 400 and a row at 500: (1000 - 500 - 200) / 600 = 0.5. A row at 0 gives
  // 1.33, held at 1; one at 900 gives -0.17, held at 0.
  const float position =
      std::clamp((contentHeight + y - 0.5f * viewHeight) / (contentHeight - viewHeight), 0.f, 1.f);
  // The horizontal position is passed back unchanged.
  scroll->setNormalizedPosition({scroll->normalizedPosition().x, position});
}

void ArenaMainCtrl::RefreshRanks() {
  const auto& info = ArenaModule::Instance().ArenaInfo();
  // A missing rank record reads as rank 0, the value the final win panel also uses for its
  // not-in-rank text.
  const auto rankText = [](const std::shared_ptr<pb::DArenaRank>& rank) {
    return LocText::GetLocString("Code_Arena_1", RewardHallModule::ArenaRankText(rank ? rank->rank() : 0));
  };
  SetText(m_panel->m_arenaRankLb, rankText(info->selfRank()));
  SetText(m_panel->m_arenaRankCopyLb, rankText(info->selfRankCopy()));
}

void ArenaItem::Bind() {
  // Both RegisterEvent and UpdateData call this, so either may come first; the flag makes the
  // search, and the list's template set-up, happen once.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_titleLb = FindNamedWidget<engine::ui::Text>(root, "m_titleLb");
  m_contentLb = FindNamedWidget<engine::ui::Text>(root, "m_contentLb");
  m_icon = FindNamedWidget<engine::ui::Image>(root, "m_icon");
  m_roleInfo = FindNamedWidget<RoleHeadInfo>(root, "m_roleInfo");
  m_playerCountLb = FindNamedWidget<engine::ui::Text>(root, "m_playerCountLb");
  m_playersGo = FindNamed(root, "m_playersGo");
  m_playersBtn = FindNamedWidget<engine::ui::Button>(root, "m_playersBtn");
  if (engine::GameObject* list = FindNamed(root, "m_rewardList")) {
    // The reward list gets a UIList when its object does not already carry one.
    m_rewardList = list->GetComponent<UIList>() ? list->GetComponent<UIList>() : list->AddComponent<UIList>();
    m_rewardList->InitTemplete<PackageItem>();
  }
  m_fightBtn = FindNamedWidget<engine::ui::Button>(root, "m_fightBtn");
  m_hasAttackedGo = FindNamed(root, "m_hasAttackedGo");
}

void ArenaItem::RegisterEvent() {
  Bind();
  // Emptied first, so that a repeated call leaves two bindings rather than adding two more.
  m_clicks.clear();
  m_clicks.emplace_back(BindClick(m_playersBtn, this, [this] {
    // The record is read at the click, not at binding, so a row given other data opens the right
    // arena without being bound again.
    if (m_dArenaProgress) OpenByName("Arena.ChallengerListPanel", m_dArenaProgress->arenaSn());
  }));
  m_clicks.emplace_back(BindClick(m_fightBtn, this, [] { ArenaModule::Instance().RequestFightDeploy(); }));
}

void ArenaItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for another type instead of throwing; the row then
  // keeps no record and its widgets stay as they were.
  const auto* progress = std::any_cast<std::shared_ptr<pb::DArenaProgress>>(&data);
  m_dArenaProgress = progress ? *progress : nullptr;
  if (!m_dArenaProgress) return;
  const std::int32_t sn = m_dArenaProgress->arenaSn();
  const std::int32_t current = ArenaModule::Instance().CurrArenaSn();
  const auto arena = ConfArena::Get(sn);
  // An arena number past the table's end still shows its number, with nothing to win.
  SetText(m_titleLb, arena ? arena->showTitle() : std::to_string(sn));
  SetText(m_contentLb, arena ? arena->showContent() : std::string());
  if (arena) widgets::LoadSprite(m_icon, arena->showImage());
  const auto& human = m_dArenaProgress->dArenaHuman();
  SetShown(m_playersGo, human != nullptr);
  if (human) {
    if (m_roleInfo) m_roleInfo->ShowInfo(*human);
    SetText(m_playerCountLb, std::to_string(m_dArenaProgress->num()));
  }
  ShowPackageItems(m_rewardList, arena ? PassReward(*arena) : std::vector<PackageItemData>{});
  // With current arena 5, row 4 shows only the beaten mark, row 5 its rewards and the fight
  // button, and row 6 its rewards alone.
  SetShown(m_rewardList, sn >= current);
  SetShown(m_fightBtn, sn == current);
  SetShown(m_hasAttackedGo, sn < current);
}

// The fight-start banner.

void ArenaFightStartPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  // Kept in number order, because BannerIndex's result is used directly as an index into it.
  m_fightGo = Numbered(transform(), "m_fightGo");
}

void ArenaFightStartCtrl::Init() {
  m_panel = static_cast<ArenaFightStartPanel*>(Panel);
  BaseCtrl::Init();
}

void ArenaFightStartCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& enter = ArenaModule::Instance().FightEnterMsg();
  const auto arena = enter ? ConfArena::Get(enter->arenaSn()) : nullptr;
  // The number of banners found is passed in, so the choice can take account of what the panel
  // has. Without an enter message or a table row the result is -1.
  const int banner = arena ? arena::BannerIndex(arena->stageNum(), enter->stageIdx(),
                                                static_cast<int>(m_panel->m_fightGo.size()))
                           : -1;
  // With no banner to show the panel closes at once, and the timer is left unset.
  if (banner < 0) {
    ClosePanel();
    return;
  }
  for (std::size_t k = 0; k < m_panel->m_fightGo.size(); ++k)
    SetShown(m_panel->m_fightGo[k], static_cast<int>(k) == banner);
  m_closeTime = m_panel->m_autoCloseTime;
}

void ArenaFightStartCtrl::Update() {
  if (!m_panel || !m_panel->Visible()) return;
  // Unscaled time, so slowing or stopping the game's clock does not hold the banner on screen.
  m_closeTime -= engine::Time::unscaledDeltaTime();
  if (m_closeTime <= 0) ClosePanel();
}

// The stage result.

void ArenaFightResultPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  m_toggles = NumberedWidgets<engine::ui::Toggle>(transform(), "m_toggles");
  m_fightedFlagGo = Numbered(transform(), "m_fightedFlagGo");
  m_animFightedFlagGo = Numbered(transform(), "m_animFightedFlagGo");
  m_linesGo = Numbered(transform(), "m_linesGo");
  m_nextFightBtn = FindWidget<engine::ui::Button>("m_nextFightBtn");
  m_rewardBtn = FindWidget<engine::ui::Button>("m_rewardBtn");
  // The controller is looked up at each click rather than stored now, so it need not be attached
  // while OnInit runs.
  auto result = [this] { return static_cast<ArenaFightResultCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_nextFightBtn, this, [result] { result()->OnNextFightClick(); }));
  m_clicks.Add(BindClick(m_rewardBtn, this, [result] { result()->OnRewardClick(); }));
}

void ArenaFightResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ArenaFightResultCtrl::Init() {
  m_panel = static_cast<ArenaFightResultPanel*>(Panel);
  BaseCtrl::Init();
}

void ArenaFightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& enter = ArenaModule::Instance().FightEnterMsg();
  const auto arena = enter ? ConfArena::Get(enter->arenaSn()) : nullptr;
  // Without an enter message the panel reads as stage 0 of 1, a finished arena, and so offers the
  // reward button.
  const int n = arena ? arena->stageNum() : 1;
  const int i = enter ? enter->stageIdx() : 0;
  // Stage indexes count from 0. With 3 stages and index 1 just fought, toggles 0 and 1 are on and
  // 2 is off, stage 0 has the plain flag and stage 1 the animated one. The flag lists may be
  // shorter than the toggles, hence the size checks.
  for (std::size_t k = 0; k < m_panel->m_toggles.size(); ++k) {
    const int position = static_cast<int>(k);
    SetShown(m_panel->m_toggles[k], position < n);
    if (m_panel->m_toggles[k]) m_panel->m_toggles[k]->setIsOn(position <= i);
    if (k < m_panel->m_fightedFlagGo.size()) SetShown(m_panel->m_fightedFlagGo[k], position < i);
    if (k < m_panel->m_animFightedFlagGo.size()) SetShown(m_panel->m_animFightedFlagGo[k], position == i);
  }
  for (std::size_t k = 0; k < m_panel->m_linesGo.size(); ++k)
    SetShown(m_panel->m_linesGo[k], static_cast<int>(k) < n - 1);
  // Exactly one of the two buttons shows: index 1 of 3 gives the next fight, index 2 the reward.
  SetShown(m_panel->m_nextFightBtn, i + 1 != n);
  SetShown(m_panel->m_rewardBtn, i + 1 == n);
}

void ArenaFightResultCtrl::OnNextFightClick() {
  // The fight starts and the panel closes in the callback handed to ShowMask, not in the click
  // itself.
  PopupManager::ShowMask(true, [this] {
    ArenaModule::Instance().StartFight(false, true);
    ClosePanel();
  });
}

void ArenaFightResultCtrl::OnRewardClick() {
  OpenByName(ArenaFightFinalWinPanel::kClassName);
  ClosePanel();
}

// The final win.

void ArenaFightFinalWinPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  m_rewardList = BindList<PackageItem>(*this, "m_rewardList");
  m_notInRankGo = FindObject("m_notInRankGo");
  m_notInRankLb = FindWidget<engine::ui::Text>("m_notInRankLb");
  m_unchangeGo = FindObject("m_unchangeGo");
  m_unchangeLb = FindWidget<engine::ui::Text>("m_unchangeLb");
  m_changeGo = FindObject("m_changeGo");
  m_changeFromLb = FindWidget<engine::ui::Text>("m_changeFromLb");
  m_changeToLb = FindWidget<engine::ui::Text>("m_changeToLb");
  m_gotoLotteryBtn = FindWidget<engine::ui::Button>("m_gotoLotteryBtn");
  m_gotoAssistantOrderBtn = FindWidget<engine::ui::Button>("m_gotoAssistantOrderBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto win = [this] { return static_cast<ArenaFightFinalWinCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_gotoLotteryBtn, this, [win] { win()->GotoLottery(); }));
  m_clicks.Add(BindClick(m_gotoAssistantOrderBtn, this, [win] { win()->GotoAssistantOrder(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [win] { win()->Close(); }));
}

void ArenaFightFinalWinPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ArenaFightFinalWinCtrl::Init() {
  m_panel = static_cast<ArenaFightFinalWinPanel*>(Panel);
  BaseCtrl::Init();
}

void ArenaFightFinalWinCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& award = ArenaModule::Instance().PassAwardMsg();
  // Kept in the controller because Close needs the list again, both to decide whether to open the
  // booty panel and to fill it.
  m_produceList = award ? award->dProduce() : std::vector<std::shared_ptr<pb::DProduce>>{};
  ShowPackageItems(m_panel->m_rewardList, CommonUtils::Produces2PackageItemDatas(m_produceList));
  const std::int32_t from = award ? award->rankFrom() : 0;
  const std::int32_t to = award ? award->rankTo() : 0;
  const arena::RankChange change = arena::RankChangeOf(from, to);
  SetShown(m_panel->m_notInRankGo, change == arena::RankChange::NotInRank);
  SetShown(m_panel->m_unchangeGo, change == arena::RankChange::Unchanged);
  SetShown(m_panel->m_changeGo, change == arena::RankChange::Changed);
  // All the labels are filled whatever the change was; the three groups above decide which of them
  // is seen.
  SetText(m_panel->m_notInRankLb, RewardHallModule::ArenaRankText(0));
  SetText(m_panel->m_unchangeLb, RewardHallModule::ArenaRankText(from));
  SetText(m_panel->m_changeFromLb, RewardHallModule::ArenaRankText(from));
  SetText(m_panel->m_changeToLb, RewardHallModule::ArenaRankText(to));
  // A single value picks the shortcut, so at most one of the two buttons shows.
  const arena::Shortcut shortcut = arena::ShortcutOf(m_produceList);
  SetShown(m_panel->m_gotoLotteryBtn, shortcut == arena::Shortcut::Lottery);
  SetShown(m_panel->m_gotoAssistantOrderBtn, shortcut == arena::Shortcut::AssistantOrder);
}

void ArenaFightFinalWinCtrl::GotoLottery() {
  // Set before Close, which calls NextStep at once when nothing was won; set afterwards, the
  // choice would be missed.
  m_gotoLottery = true;
  Close();
}

void ArenaFightFinalWinCtrl::GotoAssistantOrder() {
  m_gotoAssistantOrder = true;
  Close();
}

void ArenaFightFinalWinCtrl::Close() {
  ClosePanel();
  // With nothing won there is no booty panel, and so no end event to wait for.
  if (m_produceList.empty()) {
    NextStep();
    return;
  }
  // The listener is added before the booty panel opens, so the end event cannot come before
  // anything is listening. It drops its handle and then goes on to NextStep.
  m_bootyEnd = Messenger::AddListener(GameEvent::GetBooty_OnShowEnd, MessengerCallback<>::Bind(this, [this] {
                                        m_bootyEnd = {};
                                        NextStep();
                                      }));
  OpenByName("GetBootyPanel", m_produceList);
}

void ArenaFightFinalWinCtrl::NextStep() {
  if (m_gotoLottery) {
    // Cleared before leaving, so that a later plain close does not repeat the jump.
    m_gotoLottery = false;
    BattleModule::Instance().StopFight();
    ResourceModule::Instance().Goto(
        ParamConfig::GetValue<std::int32_t>(ParamKey::gotoCardLotteryResourceGetSn), 1);
  } else if (m_gotoAssistantOrder) {
    m_gotoAssistantOrder = false;
    BattleModule::Instance().StopFight();
    ResourceModule::Instance().Goto(
        ParamConfig::GetValue<std::int32_t>(ParamKey::gotoAssistantOrderResourceGetSn), 1);
  } else {
    // A plain close goes back to the arena page of the reward hall; only the two shortcuts stop
    // the fight here.
    RewardHallModule::Instance().ShowHall(RewardHallModule::OpenPanelType::Arena);
  }
}

}  // namespace game
