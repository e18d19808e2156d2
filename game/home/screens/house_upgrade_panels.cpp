/*
 * Shows what an upgrade would bring to a furniture slot or to the home's level, and sends the
 * request when the player confirms. The controllers fill their panels once per show from
 * HomeModule, PlayerModule and the config tables, and HomeLevelView draws a level's row for the
 * sheet, the comparison and the result alike. Control runs from the property sheet to the
 * comparison, whose confirm closes both, and hiding the result opens the sheet again. Nothing here
 * raises the level locally: confirming only queues a packet.
 */
#include "game/home/screens/house_upgrade_panels.h"

#include "game/config/conf_home_level.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/furniture_rules.h"
#include "game/player/player_module.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::Home {

namespace {

// Without home info the level reads as 0, so callers treat missing data like a home at level 0.
std::int32_t HomeLevel() {
  const auto& info = HomeModule::Instance().HomeInfo();
  return info ? info->meHomeLv() : 0;
}

std::int32_t PlayerLevel() {
  const auto& human = PlayerModule::Instance().humanInfo();
  // Both the human info and its base record can be absent; either case gives level 0, which falls
  // below any positive needLv.
  return human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
}

// Shows a piece as a plain tile with its hp bonus.
void ShowPiece(FurnitureItem* tile, engine::ui::Text* hp, const std::shared_ptr<pb::DHomeFurniture>& piece) {
  // Without a piece the tile keeps its old content, but it is hidden below and its hp text is
  // emptied, so nothing stale is seen.
  if (tile && piece) {
    FurnitureItemData data;
    data.dHomeFurniture = piece;
    tile->UpdateData(data);
  }
  SetShown(tile, piece != nullptr);
  SetText(hp, piece
                  ? HpBonusText(PieceAddHp(piece->furnitureSn(), static_cast<std::int32_t>(piece->quality())))
                  : "");
}

}  // namespace

// ---------------------------------------------------------------------------------- the furniture upgrade

void UpgradeFurniturePanel::OnInit() {
  BasePanel::OnInit();
  curItem = FurnitureItem::On(FindObject("curItem"));
  txtCurHp = FindWidget<engine::ui::Text>("txtCurHp");
  newItem = FurnitureItem::On(FindObject("newItem"));
  txtNewHp = FindWidget<engine::ui::Text>("txtNewHp");
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  const auto ctrl = [this] { return static_cast<UpgradeFurnitureCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnConfirm, this, [ctrl] { ctrl()->OnConfirm(); }));
}

void UpgradeFurniturePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void UpgradeFurnitureCtrl::Init() {
  m_panel = static_cast<UpgradeFurniturePanel*>(Panel);
  BaseCtrl::Init();
}

void UpgradeFurnitureCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const HomeModule& home = HomeModule::Instance();
  // The pointer form of any_cast returns null instead of throwing when the data is empty or of
  // another type; the sn then becomes 0.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_furnitureSn = sn ? *sn : 0;
  home.GetSuiteInfoByFurnitureSn(m_furnitureSn, m_suiteSn, m_index);
  ShowPiece(m_panel->curItem, m_panel->txtCurHp, SuiteSlotPiece(home, m_furnitureSn));
  const auto best = home.GetBestFurnitureNotInSuite(m_furnitureSn);
  ShowPiece(m_panel->newItem, m_panel->txtNewHp, best);
  // OnConfirm passes this id on, so it acts on the piece shown here and doesn't search for the
  // best one again. With no candidate the id is empty and the new tile is hidden.
  m_furnitureId = best ? best->furnitureId() : std::string();
}

void UpgradeFurnitureCtrl::OnConfirm() {
  // When no change can be built nothing is queued, yet the panel still closes.
  if (auto change = SuitePieceChange(HomeModule::Instance(), m_furnitureSn, m_furnitureId))
    ConnectAPI::QueuePacket(std::move(change));
  ClosePanel();
}

// ---------------------------------------------------------------------------------------- a level's row

void HomeLevelView::Bind(const BasePanel& view, const std::string& suffix) {
  // The suffix lets one panel hold several rows: "Cur" finds "txtLevelCur", while an empty suffix
  // finds plain "txtLevel".
  imgIcon = view.FindWidget<engine::ui::Image>("imgIcon" + suffix);
  txtLevel = view.FindWidget<engine::ui::Text>("txtLevel" + suffix);
  txtHp = view.FindWidget<engine::ui::Text>("txtHp" + suffix);
}

bool HomeLevelView::Show(std::int32_t level) const {
  const auto row = ConfHomeLevel::Get(level);
  // Leaving before the first write means a level without a row keeps whatever the widgets showed
  // before.
  if (!row) return false;
  widgets::LoadSprite(imgIcon, row->icon());
  SetText(txtLevel, std::to_string(row->sn()));
  SetText(txtHp, HpBonusText(row->addHp()));
  return true;
}

// ------------------------------------------------------------------------------------ the property sheet

void PropertyPanel::OnInit() {
  BasePanel::OnInit();
  level.Bind(*this, "");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  goRequire = FindObject("goRequire");
  txtRequire = FindWidget<engine::ui::Text>("txtRequire");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  btnUpgrade = FindWidget<engine::ui::Button>("btnUpgrade");
  txtUpgrade = FindWidget<engine::ui::Text>("txtUpgrade");
  rpUpgrade = screen_parts::DotOn(FindObject("rpUpgrade"));
  screen_parts::BindDot(rpUpgrade, RedPointType::HomeProp);
  m_clicks.Add(BindClick(btnUpgrade, this, [] { widgets::OpenScreen("Home.UpgradeHouseComparisonPanel"); }));
}

void PropertyPanel::OnDeInit() {
  m_clicks.Clear();
  // The dot bound in OnInit is released here, before the base teardown.
  if (rpUpgrade) rpUpgrade->DeInit();
  BasePanel::OnDeInit();
}

void PropertyCtrl::Init() {
  m_panel = static_cast<PropertyPanel*>(Panel);
  BaseCtrl::Init();
}

void PropertyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const std::int32_t homeLv = HomeLevel();
  // The requirement and the price are read from the row of the current level, not from the next
  // one.
  const auto row = ConfHomeLevel::Get(homeLv);
  m_panel->level.Show(homeLv);
  SetText(m_panel->txtName, row ? row->name() : std::string());
  SetText(m_panel->txtDesc, row ? row->desc() : std::string());
  // Reaching needLv is enough: with needLv 10 a player of level 9 sees the line and one of level
  // 10 doesn't. A missing row counts as no requirement.
  const bool below = row && PlayerLevel() < row->needLv();
  SetShown(m_panel->goRequire, below);
  if (below)
    SetText(m_panel->txtRequire, LocText::GetLocString("Code_Home_1", std::to_string(row->needLv())));
  if (row) {
    if (const auto item = ConfItem::Get(row->needItemSn()))
      widgets::LoadSpriteAsync(m_panel->imgCost, item->icon());
    SetText(m_panel->txtCost, std::to_string(row->needItemNum()));
  }
  // A missing row is labelled like level 0, in line with HomeLevel returning 0 when there is no
  // info.
  const bool noHome = !row || row->sn() == 0;
  SetText(m_panel->txtUpgrade, LocText::GetLocString(noHome ? "Code_Home_2" : "Code_Home_3"));
  // The button's state is taken at this moment only; a later change shows when the sheet is next
  // opened.
  CommonUtils::SetButtonEnable(m_panel->btnUpgrade, HomeModule::Instance().HomeCanUpgrade());
}

// ------------------------------------------------------------------------------------- the comparison

void UpgradeHouseComparisonPanel::OnInit() {
  BasePanel::OnInit();
  current.Bind(*this, "Cur");
  next.Bind(*this, "Next");
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  const auto ctrl = [this] { return static_cast<UpgradeHouseComparisonCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnConfirm, this, [ctrl] { ctrl()->OnConfirm(); }));
}

void UpgradeHouseComparisonPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void UpgradeHouseComparisonCtrl::Init() {
  m_panel = static_cast<UpgradeHouseComparisonPanel*>(Panel);
  BaseCtrl::Init();
}

void UpgradeHouseComparisonCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const std::int32_t homeLv = HomeLevel();
  m_panel->current.Show(homeLv);
  // At level 3 this asks for row 4. Past the end of the table Show returns false and the next
  // column is left as it was.
  m_panel->next.Show(homeLv + 1);
}

void UpgradeHouseComparisonCtrl::OnConfirm() {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeAddLv>());
  ClosePanel();
  // The sheet reads its values only when shown, so leaving it open would keep the old level on
  // screen after the upgrade.
  PanelManager::Instance().Close<PropertyPanel>();
}

// ------------------------------------------------------------------------------------------ the result

void UpgradeHouseResultPanel::OnInit() {
  BasePanel::OnInit();
  level.Bind(*this, "");
}

void UpgradeHouseResultCtrl::Init() {
  m_panel = static_cast<UpgradeHouseResultPanel*>(Panel);
  BaseCtrl::Init();
}

void UpgradeHouseResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The level comes from HomeModule and not from the panel's data, so the home info must already
  // hold the new level when this panel opens.
  m_panel->level.Show(HomeLevel());
}

void UpgradeHouseResultCtrl::OnPanelHide() {
  // Opening the sheet anew makes PropertyCtrl read the level, price and button state again after
  // the upgrade.
  widgets::OpenScreen("Home.PropertyPanel");
  BaseCtrl::OnPanelHide();
}

}  // namespace game::Home
