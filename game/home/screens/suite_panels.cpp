/*
 * Shows furniture suites with the hp they add, and keeps an open suite screen in step with home
 * events. FurnitureSutieCtrl builds the rows when shown; each FurnitureSuiteItem draws itself from
 * its suite record and caches its hp sum, and the controller then adds those sums into the screen
 * total. Events redraw the existing rows instead of rebuilding them. UpgradeSuitePanel shows one
 * suite through the same SuiteQualityView and bonus helpers, so both places agree on name, picture
 * and number.
 */
#include "game/home/screens/suite_panels.h"

#include "game/config/conf_home_suite.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/furniture_rules.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

namespace {

std::string SuiteName(std::int32_t suiteSn) {
  const auto conf = ConfHomeSuite::Get(suiteSn);
  return conf ? conf->name() : std::string();
}

}  // namespace

// Has to run before Show, which writes through the pointers found here. The names are searched
// under the given root, so a row and a popup can each own a view.
void SuiteQualityView::Bind(const engine::Transform* root) {
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  txtQuality = FindNamedWidget<engine::ui::Text>(root, "txtQuality");
  goTop = FindNamed(root, "goTop");
}

void SuiteQualityView::Show(std::int32_t quality) const {
  widgets::LoadSprite(imgQuality, CommonUtils::GetFurnitureSuiteQualityImgName(quality));
  SetText(txtQuality, CommonUtils::GetFurnitureSuiteQualityName(quality));
  // The comparison is strict: a suite exactly at kTopSuiteQuality has no mark, the next quality up
  // has it.
  SetShown(goTop, quality > kTopSuiteQuality);
}

// ------------------------------------------------------------------------------------------ a suite row

void FurnitureSuiteItem::Bind() {
  // Runs its body once per row object. A clone copies only the base part, so it begins unbound and
  // looks up its own children.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  quality.Bind(root);
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  btnUpgrade = FindNamedWidget<engine::ui::Button>(root, "btnUpgrade");
  goBonus = FindNamed(root, "goBonus");
  txtBonus = FindNamedWidget<engine::ui::Text>(root, "txtBonus");
  goLock = FindNamed(root, "goLock");
  txtLock = FindNamedWidget<engine::ui::Text>(root, "txtLock");
  if (engine::GameObject* pieces = FindNamed(root, "lstPieces")) {
    lstPieces = pieces->GetComponent<UIList>();
    // The component is added only when the object lacks one; the tile template is set in both
    // cases.
    if (!lstPieces) lstPieces = pieces->AddComponent<UIList>();
    lstPieces->InitTemplete<FurnitureItem>();
  }
  m_click = BindClick(btnUpgrade, this, [this] { OnUpgradeClick(); });
}

void FurnitureSuiteItem::UpdateData(const std::any& data) {
  Bind();
  const auto* row = std::any_cast<ItemData>(&data);
  // Data of another type, or without a suite, leaves the row's previous content standing.
  if (!row || !row->dHomeFurnitureSuite) return;
  m_data = *row;
  RefreshInfo();
}

// Redraws everything from the record kept in m_data, so it can run without new row data, as
// RefreshList(false) does. It also recomputes the cached hp sum, which RefreshTotal reads
// afterwards.
void FurnitureSuiteItem::RefreshInfo() {
  if (!m_data.dHomeFurnitureSuite) return;
  const HomeModule& home = HomeModule::Instance();
  const pb::DHomeFurnitureSuite& suite = *m_data.dHomeFurnitureSuite;
  const std::int32_t suiteQuality = static_cast<std::int32_t>(suite.quality());
  quality.Show(suiteQuality);
  SetText(txtName, SuiteName(suite.suiteSn()));
  SetShown(btnUpgrade, home.FurnitureSuiteCanUpgrade(suite.suiteSn()));
  const std::int32_t suiteBonus = SuiteAddHp(suite.suiteSn(), suiteQuality);
  SetText(txtBonus, HpBonusText(suiteBonus));
  // The cached sum starts with the suite's bonus and gains each piece's below, while txtBonus
  // shows the suite's part alone. With a suite bonus of 30 and pieces of 10 and 5, the row shows
  // 30 and adds 45 to the screen total.
  m_totalAddHp = suiteBonus;
  std::vector<std::any> tiles;
  // SuitePieces returns one entry per slot, with placeholders for pieces not owned, so the tiles
  // keep the suite's full layout and the pointers can be used unchecked.
  for (const auto& piece : SuitePieces(home, suite)) {
    FurnitureItemData tile;
    tile.dHomeFurniture = piece;
    tile.showUpgradeInSuite = true;
    tile.showWishInTips = true;
    tile.showInWishFlag = true;
    tile.disableClick = m_data.isLock;
    tiles.emplace_back(tile);
    m_totalAddHp += PieceAddHp(piece->furnitureSn(), static_cast<std::int32_t>(piece->quality()));
  }
  ShowRows(lstPieces, tiles);
  SetShown(goLock, m_data.isLock);
  // The bonus and the lock line exclude each other, so both are set on each refresh.
  SetShown(goBonus, !m_data.isLock);
  if (m_data.isLock) {
    const auto conf = ConfHomeSuite::Get(suite.suiteSn());
    // With no suite or stage config the line is still formatted, with an empty stage name.
    const auto stage = conf ? ConfStage::Get(conf->stageSn()) : nullptr;
    SetText(txtLock, LocText::GetLocString("Code_Home_36", stage ? stage->name() : std::string()));
  }
}

// Only queues the request. The row does not change here; it is redrawn when a home event reaches
// the controller.
void FurnitureSuiteItem::OnUpgradeClick() const {
  if (!m_data.dHomeFurnitureSuite) return;
  auto raise = std::make_shared<pb::CSHomeFurnitureSuiteAddQuality>();
  raise->setSuiteSn(m_data.dHomeFurnitureSuite->suiteSn());
  ConnectAPI::QueuePacket(std::move(raise));
}

// ------------------------------------------------------------------------------------ the suite screen

void FurnitureSutiePanel::OnInit() {
  BasePanel::OnInit();
  lstSuite = BindList<FurnitureSuiteItem>(*this, "lstSuite");
  scrSuite = FindWidget<engine::ui::ScrollRect>("scrSuite");
  txtTotal = FindWidget<engine::ui::Text>("txtTotal");
  goWish = FindObject("goWish");
  lstWish = BindList<FurnitureWishItem>(*this, "lstWish");
  btnShowWish = FindWidget<engine::ui::Button>("btnShowWish");
  btnHideWish = FindWidget<engine::ui::Button>("btnHideWish");
  btnUnuse = FindWidget<engine::ui::Button>("btnUnuse");
  txtUnuseNum = FindWidget<engine::ui::Text>("txtUnuseNum");
  goUnuseBadge = FindObject("goUnuseBadge");
  // The controller is fetched at click time and cast to its own type, so the handlers store no
  // controller pointer of their own.
  const auto ctrl = [this] { return static_cast<FurnitureSutieCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnShowWish, this, [ctrl] { ctrl()->OnShowWishClick(); }));
  m_clicks.Add(BindClick(btnHideWish, this, [ctrl] { ctrl()->OnHideWishClick(); }));
  m_clicks.Add(BindClick(btnUnuse, this, [ctrl] { ctrl()->OnShowUnuseFurnitureClick(); }));
}

void FurnitureSutiePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FurnitureSutieCtrl::Init() {
  m_panel = static_cast<FurnitureSutiePanel*>(Panel);
  BaseCtrl::Init();
}

void FurnitureSutieCtrl::RegMsgAndEvents() {
  // Events that arrive while the panel is hidden are dropped. Nothing is lost by that, because
  // OnPanelShow rebuilds the rows and the count.
  const auto whileVisible = [this](std::function<void()> action) {
    return MessengerCallback<>::Bind(this, [this, action = std::move(action)] {
      if (m_panel->Visible()) action();
    });
  };
  // Passes false to keep the row objects and their order, so the list does not shift under the
  // player. The wish area is refilled only while it is open.
  const auto refreshRows = [this] {
    RefreshList(false);
    if (m_showWishList) FillWishList();
  };
  EHandler.RegEvent(GameEvent::Home_FurnitureSuiteChange, whileVisible([this, refreshRows] {
                      refreshRows();
                      RefreshUnuseCount();
                    }));
  EHandler.RegEvent(GameEvent::Home_FurnitureWishChange, whileVisible(refreshRows));
  EHandler.RegEvent(GameEvent::Home_FurnitureMaxQualityChange, whileVisible(refreshRows));
  // Only the stored count is updated on this event; the rows and their totals are not redrawn.
  EHandler.RegEvent(GameEvent::Home_FurnitureInfoChange, whileVisible([this] { RefreshUnuseCount(); }));
}

void FurnitureSutieCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* toWish = std::any_cast<bool>(&data);
  // Set on each show, so a normal opening after a jump to the wishes gets the ordinary hide button
  // back. Data that is not a bool counts as false.
  m_quickJumpFromWish = toWish && *toWish;
  RefreshList(true);
  // Reset before the jump below, since OnShowWishClick sets the flag and shows the area again; in
  // the other order the wish area would end up closed.
  m_showWishList = false;
  SetShown(m_panel->goWish, false);
  if (m_quickJumpFromWish) OnShowWishClick();
  RefreshUnuseCount();
  // Done after the rows are built, so a reopened screen does not keep the scroll position it was
  // left at.
  if (m_panel->scrSuite) m_panel->scrSuite->setNormalizedPosition({0, 1});
}

// True asks SuiteListRows for a new order and preview; false redraws the present rows. Both end in
// RefreshTotal, because either can change the cached sums.
void FurnitureSutieCtrl::RefreshList(bool recreate) {
  if (!m_panel->lstSuite) return;
  if (recreate) {
    const std::vector<SuiteRowData> rows =
        SuiteListRows(HomeModule::Instance(), PlayerModule::Instance().CurAwardRepSn());
    ShowRows(m_panel->lstSuite, std::vector<std::any>(rows.begin(), rows.end()));
  } else {
    m_panel->lstSuite->Foreach<FurnitureSuiteItem>([](FurnitureSuiteItem* row) { row->RefreshInfo(); });
  }
  RefreshTotal();
}

// Adds up the values cached by RefreshInfo, so the rows must be refreshed first. Without a list
// the total is shown as 0.
void FurnitureSutieCtrl::RefreshTotal() {
  std::int64_t total = 0;
  if (m_panel->lstSuite)
    m_panel->lstSuite->Foreach<FurnitureSuiteItem>(
        [&total](FurnitureSuiteItem* row) { total += row->TotalAddHp(); });
  SetText(m_panel->txtTotal, HpBonusText(total));
}

void FurnitureSutieCtrl::RefreshUnuseCount() {
  const std::int64_t count = StoredFurnitureCount(HomeModule::Instance());
  SetText(m_panel->txtUnuseNum, std::to_string(count));
  // At zero the badge is hidden, though the number text is still written.
  SetShown(m_panel->goUnuseBadge, count > 0);
}

void FurnitureSutieCtrl::FillWishList() {
  const auto& wishes = HomeModule::Instance().FurnitureWishList();
  std::vector<std::any> slots;
  // The wish list may be null, which is shown as no slots.
  if (wishes) slots.assign(wishes->begin(), wishes->end());
  ShowRows(m_panel->lstWish, slots);
}

void FurnitureSutieCtrl::OnShowWishClick() {
  m_showWishList = true;
  SetShown(m_panel->goWish, true);
  FillWishList();
}

void FurnitureSutieCtrl::OnHideWishClick() {
  // When the screen was opened just to wish, hiding the area closes the whole screen instead of
  // uncovering the suites.
  if (m_quickJumpFromWish) {
    ClosePanel();
    return;
  }
  m_showWishList = false;
  SetShown(m_panel->goWish, false);
}

void FurnitureSutieCtrl::OnShowUnuseFurnitureClick() { widgets::OpenScreen("Home.UnuseFurnitureListPanel"); }

// ----------------------------------------------------------------------------- the quality-raised popup

void UpgradeSuitePanel::OnInit() {
  BasePanel::OnInit();
  quality.Bind(transform());
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtBonus = FindWidget<engine::ui::Text>("txtBonus");
}

void UpgradeSuiteCtrl::Init() {
  m_panel = static_cast<UpgradeSuitePanel*>(Panel);
  BaseCtrl::Init();
}

void UpgradeSuiteCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* suite = std::any_cast<std::shared_ptr<pb::DHomeFurnitureSuite>>(&data);
  // Checks both the type and the pointer, as the any may hold an empty shared_ptr. In either case
  // the popup keeps its earlier texts.
  if (!suite || !*suite) return;
  const std::int32_t suiteQuality = static_cast<std::int32_t>((*suite)->quality());
  m_panel->quality.Show(suiteQuality);
  SetText(m_panel->txtName, SuiteName((*suite)->suiteSn()));
  // The bonus is the suite's own for its current quality; the hp of its pieces is not included.
  SetText(m_panel->txtBonus, HpBonusText(SuiteAddHp((*suite)->suiteSn(), suiteQuality)));
}

}  // namespace game::Home
