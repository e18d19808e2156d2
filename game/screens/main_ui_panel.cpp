/*
 * Runs the main screen: a row of tabs that switch scenes, the chapter bar, the idle reward box and
 * the pay entries. A tap on a tab passes from the row's toggle through OnSelected, the popup mask
 * and Switch, which hides the old scene, stores the new index in PlayerModule and shows the new
 * scene through MainScreenHooks. The row's onClick then lets MainUICtrl show or hide the
 * stage-only widgets. MainUIPanel finds the widgets and forwards clicks, while MainUICtrl fills
 * them on show, on events and on update. The functions in main_ui hold the arithmetic and touch no
 * widget.
 */
#include "game/screens/main_ui_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/layout.h"
#include "engine/ui/slider.h"
#include "game/config/conf_card_lottery.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/right_fun_panel.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// With one row selected and four not, the widths add up to 200 + 4 * 126 = 704.
constexpr float kSelectedWidth = 200;
constexpr float kOtherWidth = 126;
constexpr std::int32_t kTownClosed = 1;
constexpr const char* kTownClosedTip = "小镇玩法关闭中！";
constexpr std::int32_t kNoDropsMsg = 10000;
constexpr std::int32_t kNodeType = 103;  // STNode; STChapter is 104
// Stage types above this one count as special in FindNextNode, so 103 and 104 do and 102 does not.
constexpr std::int32_t kBigType = 102;

// Toggles turned by the screen itself, which the selection handlers do not hear.
int g_quietToggles = 0;

// Maps a tab index to the red dot its row listens to. The town has no case of its own and gets
// None.
RedPointType TabDot(std::int32_t tab) {
  switch (tab) {
    case main_ui::kHomeTab:
      return RedPointType::Home;
    case main_ui::kStageTab:
      return RedPointType::PlaceFight;
    case main_ui::kUnionTab:
      return RedPointType::Union;
    case main_ui::kRewardHallTab:
      return RedPointType::RewardHall;
    default:
      return RedPointType::None;
  }
}

// An unset unionId hook reads as having no union, which keeps the union tab locked.
bool HasUnion() {
  const auto& unionId = PlayerHooks::Get().faction.unionId;
  return unionId && unionId() != 0;
}

// Falls back to 0 while the player's base data is absent, so callers need no null checks of their
// own.
std::int32_t PlayerLevel() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
}

// In milliseconds. Code that compares with times in seconds, such as CheckIdleBox, divides by 1000
// first.
std::int64_t ServerTimeMs() { return TimeManager::Instance().ServerTime(); }

}  // namespace

namespace main_ui {

// Walks from the current stage, itself included, to the chapter's end and stops at the first
// special one. From 101 to 110 with a type 103 stage at 105 it returns 105; with no special stage
// it returns 110 as a plain node. A start beyond the end gives nullopt.
std::optional<NextNode> FindNextNode(std::int32_t currentSn, std::int32_t endSn) {
  std::optional<NextNode> last;
  for (std::int32_t sn = currentSn; sn <= endSn; ++sn) {
    const auto stage = ConfStage::Get(sn);
    // Numbers without a row are skipped, so gaps inside a chapter do not end the search.
    if (!stage) continue;
    last = NextNode{sn, stage->type() > kBigType, stage->type()};
    if (last->special) return last;
  }
  if (last && last->sn != endSn) return std::nullopt;  // the chapter's last stage has no row
  return last;
}

// Places the marker on a bar 620 wide centred on 0. With start 101 and 10 stages, stage 101 gives
// 62 - 310 = -248 and stage 110 gives 620 - 310 = 310. The + 1 puts the last stage at the right
// end.
float MarkerX(std::int32_t markerSn, std::int32_t startSn, std::int32_t stageCount) {
  // Guards the division below; an empty chapter puts the marker in the middle.
  if (stageCount <= 0) return 0;
  return static_cast<float>(markerSn - startSn + 1) * 620.0f / static_cast<float>(stageCount) - 310.0f;
}

// Hours are not wrapped at 24: 90,061,000 ms is 90,061 s and reads 25:01:01. Negative time reads
// 00:00:00, and a part of a second is dropped, so 999 ms also reads as zero.
std::string FormatCountdown(std::int64_t remainingMs) {
  const std::int64_t seconds = std::max<std::int64_t>(0, remainingMs) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// Collects a stage's first-pass rewards as coins, items, cards and furniture, then sorts them for
// display. Each call builds new DProduce objects, so the caller may keep or change them.
std::vector<std::shared_ptr<pb::DProduce>> FirstPassRewards(const ConfStage& stage) {
  std::vector<std::shared_ptr<pb::DProduce>> rewards;
  auto add = [&rewards](std::int32_t sn, std::int32_t num, pb::EDropConfType type) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(sn);
    // A count of 0 is left unset; cards and furniture are added that way.
    if (num) produce->setNum(num);
    produce->setType(type);
    rewards.push_back(produce);
    return produce;
  };
  if (stage.firstPassMoney() > 0)
    add(static_cast<std::int32_t>(pb::EMoney::Coin), stage.firstPassMoney(), pb::EDropConfType::ConfTypeItem);
  for (const std::string& entry : stage.firstPassItems()) {
    // An entry has the form "sn;num", so "1001;5" becomes 5 of item 1001. Entries without a
    // semicolon are skipped, and atoi turns text that is not a number into 0.
    const std::size_t split = entry.find(';');
    if (split == std::string::npos) continue;
    const std::int32_t sn = std::atoi(entry.substr(0, split).c_str());
    const std::int32_t num = std::atoi(entry.substr(split + 1).c_str());
    add(sn, num, pb::EDropConfType::ConfTypeItem);
  }
  for (std::int32_t card : stage.firstAddCardSn()) {
    if (card > 0) add(card, 0, pb::EDropConfType::ConfTypeCard);
  }
  for (std::int32_t furniture : stage.firstAddFurnitureSn()) {
    // add returns the new produce, which lets furniture get its quality here; the other kinds
    // leave that field alone.
    if (furniture > 0)
      add(furniture, 0, pb::EDropConfType::ConfTypeFurniture)->setEQuality(pb::EQuality::QualityPurple);
  }
  auto order = [](const pb::DProduce& produce) {
    // An item without a config row sorts as order 0.
    const auto item = ConfItem::Get(produce.sn());
    return item ? item->order() : 0;
  };
  // Types with the higher enum value come first, and items among themselves go by ascending order.
  // Other pairs of one type compare as equal, so the stable sort keeps them in the order the
  // config lists them.
  std::stable_sort(rewards.begin(), rewards.end(), [&order](const auto& a, const auto& b) {
    if (a->type() != b->type()) return static_cast<int>(a->type()) > static_cast<int>(b->type());
    if (a->type() == pb::EDropConfType::ConfTypeItem) return order(*a) < order(*b);
    return false;
  });
  return rewards;
}

// Returns the number of the last threshold reached, or 0 for none. With times {60, 300, 600,
// 1200}, 700 seconds gives 3 and exactly 60 gives 1.
int IdleBoxStage(std::int64_t elapsed, const std::array<std::int32_t, 4>& rewardTimes) {
  int stage = 0;
  for (int i = 0; i < 4; ++i) {
    if (elapsed >= rewardTimes[i]) stage = i + 1;
  }
  return stage;
}

}  // namespace main_ui

// A tab row.

void MainFunItem::Bind() {
  // UpdateData calls Bind each time a row is filled; without this guard a reused row would add its
  // listeners again and handle one tap several times.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  tglSelected = FindNamedWidget<engine::ui::Toggle>(root, "tglSelected");
  goRed = FindNamed(root, "goRed");
  btnTmp = FindNamedWidget<engine::ui::Button>(root, "btnTmp");
  m_redPoint = screen_parts::DotOn(FindNamed(root, "m_redPoint"));
  rect = engine::ui::RectTransform::Of(gameObject());
  // The toggle and the lock overlay take the row's width as it changes.
  for (engine::Component* part :
       {static_cast<engine::Component*>(tglSelected), static_cast<engine::Component*>(btnTmp)}) {
    if (auto* partRect = part ? engine::ui::RectTransform::Of(part->gameObject()) : nullptr)
      partRect->Stretch();
  }
  if (tglSelected) {
    // The row joins the ToggleGroup on its parent, unless it already has a group.
    // MainUIPanel::OnInit puts one on lstMainFun before it binds the list.
    if (!tglSelected->group() && transform()->parent())
      tglSelected->setGroup(transform()->parent()->gameObject()->GetComponent<engine::ui::ToggleGroup>());
    m_toggled = tglSelected->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [this](bool on) { OnSelected(on); }));
  }
  if (btnTmp)
    m_lockTouch = btnTmp->onClick.Add(engine::Callback<void()>::Bind(this, [this] { OnLockTouch(); }));
}

void MainFunItem::RegisterEvent() {
  // Money, items and the month card feed the dots in CheckMoney; unlocks and union changes can
  // lift or restore the lock overlay.
  auto money = MessengerCallback<>::Bind(this, [this] { CheckMoney(); });
  auto lock = MessengerCallback<>::Bind(this, [this] { CheckLock(); });
  EHandler().RegEvent(GameEvent::Player_MoneyChange, money);
  EHandler().RegEvent(GameEvent::Card_OnItemUpdate, money);
  EHandler().RegEvent(GameEvent::Player_MonthCardInfoChange, money);
  EHandler().RegEvent(GameEvent::Player_ModUnlockChange, lock);
  EHandler().RegEvent(GameEvent::Union_InfoChange, lock);
}

void MainFunItem::UnRegisterEvent() {
  UIListItem::UnRegisterEvent();
  m_toggled.Disconnect();
  m_lockTouch.Disconnect();
}

// Before UpdateData has set a config row, or when the table has none, the row's position stands
// in: row 2 gives kFirstTabSn + 2.
std::int32_t MainFunItem::sn() const { return m_cfg ? m_cfg->sn() : main_ui::kFirstTabSn + idx; }

// Expects the tab's sn as an int32; other data leaves the row as it was after binding.
void MainFunItem::UpdateData(const std::any& data) {
  Bind();
  const auto* tabSn = std::any_cast<std::int32_t>(&data);
  if (!tabSn) return;
  m_cfg = ConfFunction::Get(*tabSn, 0);
  const std::int32_t selected = PlayerModule::Instance().MainUIselectedIdx();
  // A tab was already chosen, so the row only takes on its look. The toggle is set quietly and
  // m_preValue is matched by hand, so no mask goes up and no scene opens. With -1 nothing is
  // selected here, and SetUpTabs picks the stage tab once the rows exist.
  if (selected >= 0 && tglSelected) {
    const bool on = tabIndex() == selected;
    SetOnQuietly(on);
    m_preValue = on;
    SetWidth();
    if (on) onClick.Invoke(this);
  }
  CheckLock();
  if (m_cfg) {
    SetText(txtName, m_cfg->name());
    if (auto* keyed = dynamic_cast<TextEx*>(txtName)) keyed->m_msgId = m_cfg->loc_name();
    screen_parts::LoadSprite(imgIcon, m_cfg->icon());
  }
  // Must come before CheckMoney, which skips the lottery dot while goRed is active.
  SetShown(goRed, false);
  CheckMoney();
  screen_parts::BindDot(m_redPoint, TabDot(tabIndex()));
}

// The town row reports locked whatever the player has opened. The union row needs both a union and
// its unlock; the other rows need only the unlock.
bool MainFunItem::locked() const {
  const PlayerModule& player = PlayerModule::Instance();
  const auto mod = static_cast<pb::EMod>(sn());
  switch (tabIndex()) {
    case main_ui::kTownTab:
      return true;
    case main_ui::kUnionTab:
      return !HasUnion() || !player.HasFun(mod, true);
    default:
      return !player.HasFun(mod, true);
  }
}

void MainFunItem::CheckLock() { SetShown(btnTmp, locked()); }

void MainFunItem::OnLockTouch() {
  // The union function is open but the player is in no union, so the tap leads to the union list.
  // In the other locked cases it shows how the function is unlocked.
  if (tabIndex() == main_ui::kUnionTab && !HasUnion() &&
      PlayerModule::Instance().HasFun(pb::EMod::ModUnion, true)) {
    widgets::OpenScreen("FactionlistPanel");
    return;
  }
  if (m_cfg) PopupManager::ShowTips(PlayerModule::GetFunUnlockDesc(*m_cfg));
}

// Sets the toggle without running the selection logic. The counter is shared by the rows, so
// siblings whose toggles change during the call stay silent too. m_preValue is not updated here:
// the caller has to bring it in line, as UpdateData and KeepToggleValue do.
void MainFunItem::SetOnQuietly(bool on) {
  if (!tglSelected) return;
  ++g_quietToggles;
  tglSelected->setIsOn(on);
  --g_quietToggles;
}

// Accepts the toggle's present state as already handled. After a quiet change, a stale m_preValue
// would make OnSelected drop the next real change as a repeat.
void MainFunItem::KeepToggleValue() {
  if (!tglSelected) return;
  m_preValue = tglSelected->isOn();
  SetWidth();
}

// Goes through off so that a row that is already on is handled as newly chosen. Setting it on
// alone would end at the m_preValue check in OnSelected.
void MainFunItem::Reselect() {
  if (!tglSelected) return;
  tglSelected->setIsOn(false);
  tglSelected->setIsOn(true);
}

void MainFunItem::SetWidth() {
  const bool on = tglSelected && tglSelected->isOn();
  if (rect) rect->setSizeDelta({on ? kSelectedWidth : kOtherWidth, rect->sizeDelta().y});
  SetShown(txtName, on);
  if (transform()->parent()) {
    // The layout group has to place the rows again, since a changed width shifts the neighbours.
    if (auto* layout = transform()->parent()->gameObject()->GetComponent<engine::ui::LayoutGroup>())
      layout->SetLayout();
  }
}

// Handles a toggle change made by the player or by Reselect. A row going off only narrows and
// notes its value; a row going on starts the switch.
void MainFunItem::OnSelected(bool on) {
  if (g_quietToggles > 0) return;
  if (on == m_preValue) return;
  SetWidth();
  m_preValue = on;
  if (!on) return;
  if (tabIndex() == main_ui::kTownTab) {
    // An unset townStatus hook counts as open.
    const auto& status = MainScreenHooks::Get().townStatus;
    if (status && status() == kTownClosed) {
      // Sent while MainUIselectedIdx still names the previous tab, because only Switch changes it.
      // MainUICtrl relies on that to turn the old row back on.
      Messenger::Broadcast(GameEvent::Town_StatusClosed);
      PopupManager::ShowTips(kTownClosedTip);
      return;
    }
  }
  // The switch waits for the mask's callback, so the change of scene happens behind it. The weak
  // reference turns the callback into nothing if the row is gone by then.
  PopupManager::ShowMask(true, [alive = engine::WeakRef<MainFunItem>(this)] {
    if (MainFunItem* row = alive.Get()) row->Switch();
  });
}

void MainFunItem::Switch() {
  if (!gameObject()->activeInHierarchy()) return;
  PlayerModule& player = PlayerModule::Instance();
  MainScreenHooks& hooks = MainScreenHooks::Get();
  const std::int32_t previous = player.MainUIselectedIdx();
  // The range check covers -1, when no tab was chosen yet, and keeps the array access in bounds.
  // The stage tab has no scene hook to hide.
  if (previous >= 0 && previous < main_ui::kTabCount && previous != main_ui::kStageTab) {
    if (const auto& hide = hooks.tabs[previous].hide) hide();
  }
  const std::int32_t tab = tabIndex();
  // Stored after the old index was read for hiding and before the new scene opens, so code run by
  // show() already reads the new tab.
  player.setMainUIselectedIdx(tab);
  // The new scene lowers the mask once it is in; without one coming, it goes down now.
  bool sceneComes = false;
  if (tab == main_ui::kStageTab) {
    player.Partner().SendUIType(pb::EUIType::UIPlace);
    const auto& enter = PlayerHooks::Get().battle.enterPlaceFight;
    // enterPlaceFight reports whether a scene is on its way. The other tabs have no such answer,
    // so for them a filled show hook counts as one coming.
    sceneComes = enter && enter(true);
  } else {
    player.Partner().SendUIType(pb::EUIType::UIOther);
    if (tab >= 0 && tab < main_ui::kTabCount) {
      if (const auto& show = hooks.tabs[tab].show) {
        show();
        sceneComes = true;
      }
    }
  }
  if (!sceneComes) PopupManager::ShowMask(false, nullptr);
  onClick.Invoke(this);
}

void MainFunItem::CheckMoney() {
  // Each tab row hears the money events, but only the reward hall row acts on them.
  if (sn() != static_cast<std::int32_t>(pb::EMod::ModRewardHall)) return;
  const PlayerModule& player = PlayerModule::Instance();
  RedPointManager& dots = RedPointManager::Instance();
  const std::int32_t actRed = ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActRed);
  // The dot needs the bounty function unlocked and at least bountyActRed of the Act currency: with
  // a threshold of 30, 30 lights it and 29 does not.
  dots.UpdateStatus(
      RedPointType::Bounty,
      player.HasFun(pb::EMod::ModBounty, true) && CommonUtils::GetMoney(pb::EMoney::Act) >= actRed, 0);
  const auto& lotteries = CardModule::Instance().CardLotteryOpenSn();
  // Only the first open lottery is measured, by whether the player holds enough of its cost item.
  // A lottery without a config row counts as not enough.
  if ((!goRed || !goRed->activeSelf()) && !lotteries.empty() && lotteries.front()) {
    const auto& entry = *lotteries.front();
    const auto lottery = ConfCardLottery::Get(entry.lotterySn());
    const bool enough =
        lottery && CardModule::Instance().GetItemNum(lottery->costItemSn()) >= entry.costItemNum();
    dots.UpdateStatus(RedPointType::CardLottery, enough, 0);
  }
}

void MainFunItem::Update() {
  // Polled on update by the ModFight row alone, which passes CanGetReward on to the PlaceAward
  // dot.
  if (sn() == static_cast<std::int32_t>(pb::EMod::ModFight))
    RedPointManager::Instance().UpdateStatus(RedPointType::PlaceAward,
                                             PlayerModule::Instance().CanGetReward(), 0);
}

// A pay-activity row.

void MainUIPayActivityItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  m_timeLb = FindNamedWidget<engine::ui::Text>(transform(), "m_timeLb");
  m_redGo = FindNamed(transform(), "m_redGo");
  m_itemBtn = FindNamedWidget<engine::ui::Button>(transform(), "m_itemBtn");
  if (m_itemBtn)
    m_click = m_itemBtn->onClick.Add(engine::Callback<void()>::Bind(this, [this] { OnTouch(); }));
}

void MainUIPayActivityItem::UpdateData(const std::any& data) {
  Bind();
  const auto* info = std::any_cast<std::shared_ptr<pb::DConfPayActivityInfo>>(&data);
  m_info = info ? *info : nullptr;
  // List rows may be filled again with another activity, which must be able to announce its own
  // end.
  m_overSent = false;
  Refresh();
}

void MainUIPayActivityItem::Update() {
  // Keeps the countdown running; a hidden row does no work.
  if (m_info && gameObject()->activeInHierarchy()) Refresh();
}

void MainUIPayActivityItem::Refresh() {
  if (!m_info) return;
  const std::int64_t remaining = std::max<std::int64_t>(0, m_info->closeTime() - ServerTimeMs());
  SetText(m_timeLb, main_ui::FormatCountdown(remaining));
  SetShown(m_redGo, PlayerModule::Instance().Pay().ShowsLastHalfHourDot(*m_info));
  // The flag is set before the broadcast, so an activity that stays at zero is announced once and
  // not on each update. MainUICtrl answers by building the list again without the ended entries.
  if (remaining == 0 && !m_overSent) {
    m_overSent = true;
    Messenger::Broadcast(GameEvent::Player_PayActivityOver);
  }
}

void MainUIPayActivityItem::OnTouch() {
  PlayerModule::Instance().Pay().OpenActivityEntry(m_info);
  // Brings the dot and the countdown up to date at once instead of on the next update.
  Refresh();
}

// The view.

MainFunItem* MainUIPanel::Tab(std::int32_t index) const {
  // Null when the layout has no lstMainFun, so callers check the result before use.
  return lstMainFun ? lstMainFun->GetChild<MainFunItem>(index) : nullptr;
}

void MainUIPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  if (engine::GameObject* tabs = FindObject("lstMainFun")) {
    // Added before the list is bound, so that rows under this object find a group to join in Bind.
    if (!tabs->GetComponent<engine::ui::ToggleGroup>()) tabs->AddComponent<engine::ui::ToggleGroup>();
  }
  lstMainFun = BindList<MainFunItem>(*this, "lstMainFun");
  if (engine::GameObject* friendItem = FindObject("funFriend")) {
    funFriend = friendItem->GetComponent<FunItem>();
    // The layout may carry the object without its component, which is then added here.
    if (!funFriend) funFriend = friendItem->AddComponent<FunItem>();
  }
  btnFight = FindWidget<engine::ui::Button>("btnFight");
  goMapInfo = FindObject("goMapInfo");
  txtChapterName = FindWidget<engine::ui::Text>("txtChapterName");
  txtMapPro = FindWidget<engine::ui::Text>("txtMapPro");
  imgMapPro = FindWidget<engine::ui::Slider>("imgMapPro");
  btnNextNode = FindWidget<engine::ui::Button>("btnNextNode");
  imgNextNode = FindWidget<engine::ui::Image>("imgNextNode");
  rtNextNode = FindWidget<engine::ui::RectTransform>("rtNextNode");
  goRewards = FindObject("goRewards");
  btnCloseRewards = FindWidget<engine::ui::Button>("btnCloseRewards");
  txtNodeName = FindWidget<engine::ui::Text>("txtNodeName");
  lstRewards = BindList<ProduceItem>(*this, "lstRewards");
  goReward = FindObject("goReward");
  btnReward = FindWidget<engine::ui::Button>("btnReward");
  // Names count from 1 and the array from 0: goReward1 sits at index 0. CheckIdleBox relies on
  // this shift.
  for (std::size_t i = 0; i < goRewardStages.size(); ++i)
    goRewardStages[i] = FindObject("goReward" + std::to_string(i + 1));
  imgReward = FindWidget<engine::ui::Image>("imgReward");
  goRewardRed = FindObject("goRewardRed");
  goHide = FindObject("goHide");
  btnQuickPlace = FindWidget<engine::ui::Button>("btnQuickPlace");
  btnQuickPlaceReward = FindWidget<engine::ui::Button>("btnQuickPlaceReward");
  rpBuyStageEarnings = screen_parts::DotOn(FindObject("rpBuyStageEarnings"));
  rpDrawStageEarningsNum = screen_parts::DotOn(FindObject("rpDrawStageEarningsNum"));
  FightRP = screen_parts::DotOn(FindObject("FightRP"));
  m_firstPayGo = FindObject("m_firstPayGo");
  m_firstPayBtn = FindWidget<engine::ui::Button>("m_firstPayBtn");
  m_payActivityList = BindList<MainUIPayActivityItem>(*this, "m_payActivityList");
  m_activityEntryGo = FindObject("m_activityEntryGo");
  m_activityEntryBtn = FindWidget<engine::ui::Button>("m_activityEntryBtn");
  m_activityEntryRpt = screen_parts::DotOn(FindObject("m_activityEntryRpt"));
  goRoleHead = FindObject("goRoleHead");
  goTeamHasBro = FindObject("goTeamHasBro");
  goTargetAchievement = FindObject("goTargetAchievement");
  goNewbie = FindObject("goNewbie");
  goMoneyReward = FindObject("goMoneyReward");

  // The controller is looked up at each click rather than captured once, so binding here does not
  // need it to be set yet.
  auto main = [this] { return static_cast<MainUICtrl*>(ctrl()); };
  if (lstMainFun) lstMainFun->onItemClick = [main](UIListItem*) { main()->OnMainFunClick(); };
  m_clicks.Add(BindClick(btnFight, this, [main] { main()->OnFightClick(); }));
  m_clicks.Add(BindClick(btnNextNode, this, [main] { main()->OnNextNodeClick(); }));
  m_clicks.Add(BindClick(btnCloseRewards, this, [main] { main()->HideRewards(); }));
  m_clicks.Add(BindClick(btnReward, this, [main] { main()->OnRewardClick(); }));
  m_clicks.Add(BindClick(btnQuickPlace, this, [main] { main()->OnQuickPlaceClick(); }));
  m_clicks.Add(BindClick(btnQuickPlaceReward, this, [main] { main()->OnQuickRewardClick(); }));
  m_clicks.Add(BindClick(m_firstPayBtn, this, [main] { main()->OnFirstPayClick(); }));
  m_clicks.Add(BindClick(m_activityEntryBtn, this, [main] { main()->OnActivityEntryClick(); }));
  screen_parts::BindDot(rpBuyStageEarnings, RedPointType::BuyStageEarningsNum);
  screen_parts::BindDot(rpDrawStageEarningsNum, RedPointType::DrawStageEarningsNum);
  screen_parts::BindDot(m_activityEntryRpt, RedPointType::ActivityEntry);
}

void MainUIPanel::OnDeInit() {
  // The handlers reach the controller through the panel, so they are dropped before the base class
  // takes the panel down.
  m_clicks.Clear();
  if (lstMainFun) lstMainFun->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

// The controller.

void MainUICtrl::Init() {
  // Set before the base Init, so that anything it calls on this controller can already use
  // m_panel.
  m_panel = static_cast<MainUIPanel*>(Panel);
  BaseCtrl::Init();
}

void MainUICtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCInstPlaceEnd,
                  MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) {
                    OnInstPlaceEnd(MsgHandler::As<pb::SCInstPlaceEnd>(m));
                  }));
  // The stage the server names is not acted on.
  EHandler.RegMsg(pb::MsgDef::SCInstMyStageSn,
                  MsgHandler::Callback::Bind(this, [](const MsgHandler::Message&) {}));
  // The index still names the tab shown before the town was tapped. Its toggle is turned on
  // loudly, so that row goes through OnSelected and switches back as after a tap.
  EHandler.RegEvent(GameEvent::Town_StatusClosed, MessengerCallback<>::Bind(this, [this] {
                      MainFunItem* old = m_panel->Tab(PlayerModule::Instance().MainUIselectedIdx());
                      if (old && old->tglSelected) old->tglSelected->setIsOn(true);
                    }));
  auto earnings = MessengerCallback<>::Bind(this, [this] { CheckQuickEarnings(); });
  EHandler.RegEvent(GameEvent::Player_CPEarningsChange, earnings);
  EHandler.RegEvent(GameEvent::Player_ModUnlockChange, earnings);
  auto activities = MessengerCallback<>::Bind(this, [this] {
    // Skipping this while hidden loses nothing, since OnPanelShow refreshes both parts again.
    if (!Panel->Visible()) return;
    RefreshPayActivities();
    RefreshFirstPay();
  });
  EHandler.RegEvent(GameEvent::Player_PayActivityOver, activities);
  EHandler.RegEvent(GameEvent::PayActivity_Update, activities);
  // The first-pay entry is shown only up to a certain level, so a level-up can remove it.
  EHandler.RegEvent(GameEvent::Player_LevelChange, MessengerCallback<>::Bind(this, [this] {
                      if (Panel->Visible()) RefreshFirstPay();
                    }));
}

// Accepts a tab index, or a vector of exactly two values, index and force: {1, true} opens tab 1
// after clearing the toggles. Other data leaves index at -1, which asks for no particular tab.
void MainUICtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::int32_t index = -1;
  bool force = false;
  if (const auto* boxed = std::any_cast<std::int32_t>(&data)) {
    index = *boxed;
  } else if (const auto* pair = std::any_cast<std::vector<std::any>>(&data); pair && pair->size() == 2) {
    if (const auto* first = std::any_cast<std::int32_t>(&(*pair)[0])) index = *first;
    if (const auto* second = std::any_cast<bool>(&(*pair)[1])) force = *second;
  }
  SetUpTabs(index, force);
  HideRewards();
  if (m_panel->imgReward) m_panel->imgReward->setFillAmount(1.0f);
  CheckIdleBox();
  ShowChapterBar();
  CheckQuickEarnings();
  RefreshPayActivities();
  RefreshFirstPay();
  RefreshActivityEntry();
  screen_parts::BindDot(m_panel->FightRP, RedPointType::Challenge);
}

void MainUICtrl::OnPanelHide() {
  // Only the scene is hidden; MainUIselectedIdx keeps its value, so the next show still knows the
  // tab.
  const std::int32_t selected = PlayerModule::Instance().MainUIselectedIdx();
  if (selected >= 0 && selected < main_ui::kTabCount && selected != main_ui::kStageTab) {
    if (const auto& hide = MainScreenHooks::Get().tabs[selected].hide) hide();
  }
}

void MainUICtrl::SetUpTabs(std::int32_t index, bool force) {
  UIList* tabs = m_panel->lstMainFun;
  if (!tabs) return;
  if (force) {
    // These are loud changes: a row that was on runs OnSelected with false, narrows and stores
    // false in m_preValue.
    tabs->Foreach<MainFunItem>([](MainFunItem* row) {
      if (row->tglSelected) row->tglSelected->setIsOn(false);
    });
  }
  const std::int32_t selected = PlayerModule::Instance().MainUIselectedIdx();
  if (index == -1 && selected >= 0 && m_tabsBuilt) {
    // The module behind that tab chose it while opening its scene: the tab follows without switching, which
    // would hide the scene and show it again without the screen it was asked to open.
    if (MainFunItem* row = m_panel->Tab(selected); row && row->tglSelected && !row->tglSelected->isOn()) {
      row->SetOnQuietly(true);
      // The quiet change skipped OnSelected, so widths and m_preValue are brought in line for each
      // row, the one that went off included. OnMainFunClick is then called by hand, because no row
      // raised onClick.
      tabs->Foreach<MainFunItem>([](MainFunItem* each) { each->KeepToggleValue(); });
      OnMainFunClick();
    }
  }
  // The rows are built on the first show only. If no tab was chosen by then, the stage tab is
  // selected through the full switch; otherwise UpdateData has already marked the chosen row.
  if (!m_tabsBuilt) {
    m_tabsBuilt = true;
    std::vector<std::any> sns;
    for (std::int32_t i = 0; i < main_ui::kTabCount; ++i) sns.emplace_back(main_ui::kFirstTabSn + i);
    ShowRows(tabs, sns);
    if (selected == -1) {
      if (MainFunItem* stage = m_panel->Tab(main_ui::kStageTab)) stage->Reselect();
    }
    if (m_panel->funFriend) {
      if (auto row = ConfFunction::Get(static_cast<std::int32_t>(pb::EMod::ModBroDeploy), 1))
        m_panel->funFriend->UpdateData(row);
    }
  }
  // Comes last because the rows must exist by now. Reselect makes the request count even if that
  // tab is already on.
  if (index >= 0) {
    if (MainFunItem* row = m_panel->Tab(index)) row->Reselect();
  }
}

// Shows the stage-only widgets exactly when the stage tab's toggle is on. It reads the toggle, so
// it works both after a switch and after SetUpTabs followed a tab quietly.
void MainUICtrl::OnMainFunClick() {
  MainFunItem* stage = m_panel->Tab(main_ui::kStageTab);
  const bool onStage = stage && stage->tglSelected && stage->tglSelected->isOn();
  if (onStage) ConnectAPI::QueuePacket(std::make_shared<pb::CSInstMyStageSn>());
  SetShown(m_panel->goHide, onStage);
  SetShown(m_panel->goReward, onStage);
  SetShown(m_panel->btnFight, onStage);
  SetShown(m_panel->goMapInfo, onStage);
}

void MainUICtrl::Update() {
  // The box fills with time alone, so it is checked on update while the panel can be seen.
  if (Panel->Visible()) CheckIdleBox();
}

void MainUICtrl::CheckIdleBox() {
  PlayerModule& player = PlayerModule::Instance();
  SetShown(m_panel->goRewardRed, player.CanGetReward());
  const auto levelRow = ConfLevelUp::Get(PlayerLevel());
  if (!levelRow) {
    // No row tells when the box fills.
    SetShown(m_panel->btnReward, false);
    for (engine::GameObject* stage : m_panel->goRewardStages) SetShown(stage, false);
    return;
  }
  // Both sides are in seconds. The thresholds come from the row of the player's level, so a
  // level-up can change the stage without time passing.
  const std::int64_t elapsed = ServerTimeMs() / 1000 - player.PreGetRewardTime();
  const int stage = main_ui::IdleBoxStage(elapsed, {levelRow->rewardTime1(), levelRow->rewardTime2(),
                                                    levelRow->rewardTime3(), levelRow->rewardTime4()});
  SetShown(m_panel->btnReward, stage >= 1);
  // At most one picture is shown: stage 3 shows index 2 only, and stage 0 hides them all along
  // with the button.
  for (std::size_t i = 0; i < m_panel->goRewardStages.size(); ++i)
    SetShown(m_panel->goRewardStages[i], stage == static_cast<int>(i) + 1);
}

// Only sends the request; the result panel opens from OnInstPlaceEnd when SCInstPlaceEnd arrives.
void MainUICtrl::OnRewardClick() { ConnectAPI::QueuePacket(std::make_shared<pb::CSGetInstPlace>()); }

void MainUICtrl::OnInstPlaceEnd(const std::shared_ptr<pb::SCInstPlaceEnd>& msg) {
  if (!msg) return;
  // Without drops there is nothing to list, so a tip takes the place of the result panel.
  if (msg->drops().empty()) {
    PopupManager::ShowTips(kNoDropsMsg);
    return;
  }
  widgets::OpenScreen("IdleResultPanel", msg);
}

// Fills the chapter name, progress and next-node marker from the player's current stage. If the
// stage, its chapter or the next node cannot be found, the whole bar is hidden rather than shown
// in part.
void MainUICtrl::ShowChapterBar() {
  const auto stage = ConfStage::Get(PlayerModule::Instance().CurRepSn());
  const auto chapter = stage ? ConfStageChapter::Get(stage->stageChapterSn()) : nullptr;
  const auto node = chapter ? main_ui::FindNextNode(stage->sn(), chapter->endStageSN()) : std::nullopt;
  // The check on the chapter's range also makes count at least 1, which the division for the
  // slider needs.
  const bool known = chapter && node && chapter->endStageSN() >= chapter->startStageSN();
  SetShown(m_panel->txtChapterName, known);
  SetShown(m_panel->txtMapPro, known);
  SetShown(m_panel->imgMapPro, known);
  SetShown(m_panel->btnNextNode, known);
  if (!known) return;
  const std::int32_t start = chapter->startStageSN();
  const std::int32_t count = chapter->endStageSN() - start + 1;
  SetText(m_panel->txtChapterName, chapter->name());
  if (auto* keyed = dynamic_cast<TextEx*>(m_panel->txtChapterName)) keyed->m_msgId = chapter->loc_name();
  // Counts the stages before the current one: in a chapter from 101 to 110, stage 104 reads 3/10
  // and the slider stands at 0.3.
  SetText(m_panel->txtMapPro, std::to_string(stage->sn() - start) + "/" + std::to_string(count));
  if (m_panel->imgMapPro) {
    m_panel->imgMapPro->setMinValue(0);
    m_panel->imgMapPro->setMaxValue(1);
    m_panel->imgMapPro->setValue(static_cast<float>(stage->sn() - start) / static_cast<float>(count));
  }
  // Only type 103 gets the second icon; type 104 and a plain last stage share the first.
  screen_parts::LoadSprite(m_panel->imgNextNode,
                           node->type == kNodeType ? "maze_icon_0002" : "maze_icon_0001");
  if (m_panel->rtNextNode) {
    const engine::Vector2 at = m_panel->rtNextNode->anchoredPosition();
    // Only x follows the stage; y stays as the layout set it.
    m_panel->rtNextNode->setAnchoredPosition({main_ui::MarkerX(node->sn, start, count), at.y});
  }
}

void MainUICtrl::OnNextNodeClick() {
  const auto stage = ConfStage::Get(PlayerModule::Instance().CurRepSn());
  const auto chapter = stage ? ConfStageChapter::Get(stage->stageChapterSn()) : nullptr;
  if (!chapter) return;
  const auto node = main_ui::FindNextNode(stage->sn(), chapter->endStageSN());
  // The marker can also stand on a plain last stage, and a tap there does nothing. The node is
  // worked out afresh from the current stage, not remembered from ShowChapterBar.
  if (!node || !node->special) return;
  if (const auto special = ConfStage::Get(node->sn)) ShowFirstPass(*special);
}

void MainUICtrl::ShowFirstPass(const ConfStage& stage) {
  SetText(m_panel->txtNodeName, stage.name());
  SetShown(m_panel->goRewards, true);
  // The close button is shown and hidden together with the reward box; HideRewards undoes both.
  SetShown(m_panel->btnCloseRewards, true);
  std::vector<std::any> rows;
  for (auto& produce : main_ui::FirstPassRewards(stage)) rows.emplace_back(produce);
  ShowRows(m_panel->lstRewards, rows);
}

void MainUICtrl::HideRewards() {
  SetShown(m_panel->goRewards, false);
  SetShown(m_panel->btnCloseRewards, false);
}

void MainUICtrl::CheckQuickEarnings() {
  const PlayerModule& player = PlayerModule::Instance();
  // Like the tabs, it waits for the unlock show.
  const bool unlocked = player.HasFun(pb::EMod::ModStageBuyEarnings, true);
  const auto& bought = player.Partner().BuyStagePlaceEarningsCp();
  SetShown(m_panel->btnQuickPlace, unlocked);
  // The collect button also needs a bought entry waiting, so it can stay hidden while the buy
  // button is shown.
  SetShown(m_panel->btnQuickPlaceReward, unlocked && bought && !bought->dInfo().empty());
}

void MainUICtrl::OnQuickPlaceClick() { widgets::OpenScreen("AddIdleResultPanel"); }

void MainUICtrl::OnQuickRewardClick() {
  const auto& bought = PlayerModule::Instance().Partner().BuyStagePlaceEarningsCp();
  // Checked again at the click, since the button's state dates from the last CheckQuickEarnings.
  // Only the first entry is handed to the panel.
  if (!bought || bought->dInfo().empty()) return;
  widgets::OpenScreen("IdleResult_buyPanel", bought->dInfo().front());
}

void MainUICtrl::RefreshPayActivities() {
  const std::int64_t now = ServerTimeMs();
  std::vector<std::any> rows;
  for (const auto& info : PlayerModule::Instance().Pay().PayActivityInfos()) {
    // Takes activities of show type 2 that are still open. One closing exactly now is left out,
    // which matches the row's own end at zero remaining and keeps an ended activity from coming
    // back and announcing itself again.
    if (info && info->showType() == 2 && info->closeTime() > now) rows.emplace_back(info);
  }
  ShowRows(m_panel->m_payActivityList, rows);
}

// Returns the first activity of type PayFirst, or null when there is none, which hides the entry.
std::shared_ptr<pb::DConfPayActivityInfo> MainUICtrl::FirstPayInfo() const {
  for (const auto& info : PlayerModule::Instance().Pay().PayActivityInfos()) {
    if (info && info->type() == pb::EPayType::PayFirst) return info;
  }
  return nullptr;
}

void MainUICtrl::RefreshFirstPay() {
  const auto info = FirstPayInfo();
  const std::int32_t maxLevel = ParamConfig::GetValue<std::int32_t>(ParamKey::showFirstPayInMainUIByLevel);
  // The level limit is inclusive: with a limit of 10 the entry shows at level 10 and is gone at
  // 11.
  SetShown(m_panel->m_firstPayGo,
           info && info->eAward() == pb::EAward::AwardNot && PlayerLevel() <= maxLevel);
}

void MainUICtrl::OnFirstPayClick() {
  // Looked up again at the click, so an entry that has gone since the last refresh opens nothing.
  if (const auto info = FirstPayInfo()) widgets::OpenScreen("PayActivityPanel", info);
}

void MainUICtrl::RefreshActivityEntry() {
  // An unset hook hides the entry. It is read only when the panel is shown, so a change in between
  // appears on the next show.
  const auto& has = MainScreenHooks::Get().hasDailyActivity;
  SetShown(m_panel->m_activityEntryGo, has && has());
}

void MainUICtrl::OnActivityEntryClick() { widgets::OpenScreen("ActivityEntryPanel"); }

void MainUICtrl::OnFightClick() { widgets::OpenScreen("ChapterMapPanel"); }

}  // namespace game
