/*
 * Runs the home design screen, which keeps the home in edit mode while it is open and lists the
 * furniture the player can place. DesignPanel finds the widgets and forwards clicks and toggles to
 * DesignCtrl, which filters and sorts the player's own records into ItemData rows; each DesignItem
 * then draws one row. Opening builds just the fruit list; the decorations follow from the first
 * ShowView, whose reselected toggles lead through OnTabChange and OnSubtypeChange to
 * BuildDecorations. m_resetSelectToggle carries that pending first selection from OnPanelShow to
 * OnTabChange. Ripening countdowns are driven by the controller's Update, which ticks the fruit
 * rows.
 */
#include "game/home/screens/design_panel.h"

#include <algorithm>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/home/core/furniture_tips_data.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/furniture_edit_panel.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_rules.h"

namespace game::Home {

namespace {

// A record whose template is missing counts as no fruit, so FruitRows leaves it out just as
// DecorationRows does.
bool IsFruitRow(const pb::DHomeFurniture& record) {
  const auto row = ConfHomeFurniture::Get(record.furnitureSn());
  return row && row->type() == HomeModule::kFruitFurnitureType;
}

void SortRows(std::vector<DesignItem::ItemData>& rows) {
  const HomeModule& home = HomeModule::Instance();
  const auto isNew = [&home](const DesignItem::ItemData& row) {
    // The placed test comes first: a flagged piece that already stands in the home is not treated
    // as new, matching the marker UpdateData shows.
    return !row.isPlaced && home.FurnitureIsNew(row.dHomeFurniture->furnitureId());
  };
  const auto order = [](const DesignItem::ItemData& row) {
    const auto conf = ConfHomeFurniture::Get(row.dHomeFurniture->furnitureSn());
    // A row without a template sorts as order 0, ahead of positive orders in its group.
    return conf ? conf->order() : 0;
  };
  // Three keys are compared in turn: new, not placed, table order. With an unflagged free rug
  // (10), a flagged free vase (20) and a placed lamp (30), the result is vase, rug, lamp. The
  // stable sort keeps rows with equal keys, such as the several rows of one fruit record, in the
  // order they were collected.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    if (isNew(a) != isNew(b)) return isNew(a);
    if (a.isPlaced != b.isPlaced) return !a.isPlaced;
    return order(a) < order(b);
  });
}

// Parentheses: braces would make a list of two rows holding the iterators.
std::vector<std::any> AsRows(const std::vector<DesignItem::ItemData>& rows) {
  return std::vector<std::any>(rows.begin(), rows.end());
}

engine::Connection OnToggleChange(engine::ui::Toggle* toggle, const void* owner,
                                  std::function<void(bool)> action) {
  // A layout may lack the toggle; the empty connection lets callers add the result without
  // checking.
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

// Off and on again, so that its listeners run even when it was on.
void Reselect(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  toggle->setIsOn(false);
  toggle->setIsOn(true);
}

}  // namespace

void RegisterDesignScreens() {
  // The panel and controller types paired here must match the static_casts in OnInit and Init of
  // both screens, which do not check the type.
  PanelRegistry::Register<DesignPanel, DesignCtrl>({WidgetField{"btnShowView", "button", "Furniture"},
                                                    WidgetField{"btnHideView", "button", "Hide"},
                                                    WidgetField{"goView", "node", ""}});
  PanelRegistry::Register<FurnitureEditPanel, FurnitureEditCtrl>(
      {WidgetField{"txtName", "text", ""}, WidgetField{"btnRotate", "button", "Rotate"},
       WidgetField{"btnPack", "button", "Pack"}, WidgetField{"btnExchange", "button", "Exchange"},
       WidgetField{"btnOk", "button", "OK"}});
}

// ------------------------------------------------------------------------------------------------- a row

void DesignItem::Bind() {
  // Called from every UpdateData, but the lookups run once per row object. Copying a DesignItem
  // does not copy its widget pointers or this flag, so a clone finds the widgets under its own
  // transform instead of using those of its source.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  goPlaced = FindNamed(root, "goPlaced");
  goNew = FindNamed(root, "goNew");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  goReadyBg = FindNamed(root, "goReadyBg");
  goReady = FindNamed(root, "goReady");
  goTime = FindNamed(root, "goTime");
  txtTime = FindNamedWidget<engine::ui::Text>(root, "txtTime");
  imgProduce = FindNamedWidget<engine::ui::Image>(root, "imgProduce");
  txtNum = FindNamedWidget<engine::ui::Text>(root, "txtNum");
  // The handler reads m_data when the tap comes, not when it is bound, so a row that has been
  // given another record opens the tips for the current one.
  m_click = BindClick(btnItem, this, [this] {
    if (!m_data.dHomeFurniture) return;
    FurnitureTipsData tips;
    tips.dHomeFurniture = m_data.dHomeFurniture;
    tips.isPlace = true;
    widgets::OpenScreen("Home.FurnitureTipsPanel", tips);
  });
}

void DesignItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for another type instead of throwing; the row then
  // keeps what it showed before.
  const auto* row = std::any_cast<ItemData>(&data);
  if (!row || !row->dHomeFurniture) return;
  m_data = *row;
  // Guide buttons are touched just while the design guide runs: on for index 0, off for the other
  // rows. With no guide or another one they stay as they are.
  if (GuideManager::Instance().runningGuideSn() == kDesignGuideSn) EnableGuideButtons(gameObject(), idx == 0);
  const auto conf = ConfHomeFurniture::Get(m_data.dHomeFurniture->furnitureSn());
  if (conf) widgets::LoadSprite(imgIcon, conf->icon());
  SetShown(goPlaced, m_data.isPlaced);
  SetShown(goNew,
           !m_data.isPlaced && HomeModule::Instance().FurnitureIsNew(m_data.dHomeFurniture->furnitureId()));
  // Cleared before the type is known, because this row may have shown a planted fruit before;
  // otherwise Tick would go on drawing a countdown over the new record.
  m_needUpdateTime = false;
  const bool fruit = conf && conf->type() == HomeModule::kFruitFurnitureType;
  SetShown(imgProduce, fruit);
  SetShown(txtNum, fruit);
  if (!fruit) {
    for (engine::GameObject* object : {goReadyBg, goReady, goTime}) SetShown(object, false);
    return;
  }
  // conf needs no check from here on, since fruit is true only when the template was found.
  if (const auto item = ConfItem::Get(conf->addItemSn())) widgets::LoadSprite(imgProduce, item->icon());
  SetText(txtNum, "+" + std::to_string(conf->addItemNum()));
  for (engine::GameObject* object : {goReadyBg, goReady, goTime}) SetShown(object, false);
  // An unplanted fruit keeps all three markers hidden. A planted one is refreshed at once, so it
  // does not wait for the next Tick to show its state.
  if (pb::IsPlanted(*m_data.dHomeFurniture)) {
    m_needUpdateTime = true;
    RefreshTime();
  }
}

void DesignItem::Tick() {
  if (m_needUpdateTime) RefreshTime();
}

void DesignItem::RefreshTime() {
  // Counted against server time, not the device clock. With 1 left the countdown still shows; at 0
  // or below the ready markers replace it. m_needUpdateTime stays set after ripening, so the state
  // is worked out again on each Tick.
  const std::int64_t left = pb::RipeningLeft(*m_data.dHomeFurniture, TimeManager::Instance().ServerTime());
  const bool ready = left < 1;
  SetShown(goReadyBg, ready);
  SetShown(goReady, ready);
  SetShown(goTime, !ready);
  if (!ready) SetText(txtTime, CommonUtils::TimeToDisplay(left, true));
}

// ---------------------------------------------------------------------------------------------- the screen

void DesignPanel::OnInit() {
  BasePanel::OnInit();
  btnShowView = FindWidget<engine::ui::Button>("btnShowView");
  btnHideView = FindWidget<engine::ui::Button>("btnHideView");
  goView = FindObject("goView");
  tglIndoor = FindWidget<engine::ui::Toggle>("tglIndoor");
  tglOutdoor = FindWidget<engine::ui::Toggle>("tglOutdoor");
  tglDecorate = FindWidget<engine::ui::Toggle>("tglDecorate");
  tglFruit = FindWidget<engine::ui::Toggle>("tglFruit");
  goDecorate = FindObject("goDecorate");
  goFruit = FindObject("goFruit");
  scrDecorate = FindWidget<engine::ui::ScrollRect>("scrDecorate");
  scrFruit = FindWidget<engine::ui::ScrollRect>("scrFruit");
  tglSubtypes.clear();
  // Stops at the first missing toggle, so a toggle's index in the vector is also its subtype
  // number. With tglSubtype0 to tglSubtype3 present the vector holds four; if number 2 were
  // missing, number 3 would not be picked up either.
  for (int i = 0; i < DesignCtrl::kSubtypeToggles; ++i) {
    engine::ui::Toggle* subtype = FindWidget<engine::ui::Toggle>("tglSubtype" + std::to_string(i));
    if (!subtype) break;
    tglSubtypes.push_back(subtype);
  }
  lstDecorate = BindList<DesignItem>(*this, "lstDecorate");
  lstFruit = BindList<DesignItem>(*this, "lstFruit");
  rpDesign = screen_parts::DotOn(FindObject("rpDesign"));
  rpDecorate = screen_parts::DotOn(FindObject("rpDecorate"));
  rpFruit = screen_parts::DotOn(FindObject("rpFruit"));
  screen_parts::BindDot(rpDesign, RedPointType::HomeDesign);
  screen_parts::BindDot(rpDecorate, RedPointType::HomeDesignDecorate);
  screen_parts::BindDot(rpFruit, RedPointType::HomeDesignProceeds);
  // The controller is fetched when a callback runs rather than now, so binding does not depend on
  // it being set already.
  const auto ctrl = [this] { return static_cast<DesignCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnShowView, this, [ctrl] { ctrl()->ShowView(); }));
  m_clicks.Add(BindClick(btnHideView, this, [ctrl] { ctrl()->HideView(); }));
  // Both tabs share one handler, which works out the chosen tab from tglDecorate itself.
  m_clicks.Add(OnToggleChange(tglDecorate, this, [ctrl](bool on) { ctrl()->OnTabChange(on); }));
  m_clicks.Add(OnToggleChange(tglFruit, this, [ctrl](bool on) { ctrl()->OnTabChange(on); }));
  for (engine::ui::Toggle* subtype : tglSubtypes)
    m_clicks.Add(OnToggleChange(subtype, this, [ctrl](bool on) { ctrl()->OnSubtypeChange(on); }));
  m_clicks.Add(OnToggleChange(tglIndoor, this, [ctrl](bool on) { ctrl()->OnSceneToggle(false, on); }));
  m_clicks.Add(OnToggleChange(tglOutdoor, this, [ctrl](bool on) { ctrl()->OnSceneToggle(true, on); }));
}

void DesignPanel::OnDeInit() {
  // The callbacks capture this panel, so they are disconnected before anything else is torn down.
  m_clicks.Clear();
  for (RedPoint* dot : {rpDesign, rpDecorate, rpFruit}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

void DesignCtrl::Init() {
  // Set before the base Init, so that whatever runs from there can already use m_panel.
  m_panel = static_cast<DesignPanel*>(Panel);
  BaseCtrl::Init();
}

void DesignCtrl::RegMsgAndEvents() {
  // Changes that arrive while the panel is not visible are skipped. The next OnPanelShow fills the
  // fruit list afresh, and the first ShowView after it the decorations.
  const auto rebuild = [this] {
    if (m_panel->Visible()) Rebuild();
  };
  EHandler.RegEvent(GameEvent::Home_FurniturePlacedChange, MessengerCallback<>::Bind(this, rebuild));
  EHandler.RegEvent(GameEvent::Home_FurnitureInfoChange, MessengerCallback<>::Bind(this, rebuild));
  EHandler.RegEvent(GameEvent::Home_FurnitureStartEdit, MessengerCallback<>::Bind(this, [this] {
                      if (!m_panel->Visible()) return;
                      SetShown(m_panel->goView, false);
                      HomeModule::Instance().RemoveAllFurnitureNewFlag();
                    }));
}

void DesignCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_resetSelectToggle = true;
  SetShown(m_panel->goView, false);
  BuildFruit();
  // The ignore flag is the same member OnSceneToggle reads, so setting the toggles here does not
  // start a scene switch.
  SetSceneToggles(m_panel->tglIndoor, m_panel->tglOutdoor, m_ignoreIndoorChange);
  // Edit mode and the hidden desktop are undone in OnPanelHide; a change to one side needs its
  // counterpart there.
  HomeModule::Instance().setIsEditMode(true);
  PanelManager::Instance().ShowDesktop(false);
}

void DesignCtrl::OnPanelHide() {
  HomeModule::Instance().setIsEditMode(false);
  PanelManager::Instance().ShowDesktop(true);
  m_resetSelectToggle = false;
  BaseCtrl::OnPanelHide();
}

void DesignCtrl::Update() {
  if (m_panel->lstFruit) m_panel->lstFruit->Foreach<DesignItem>([](DesignItem* row) { row->Tick(); });
}

void DesignCtrl::ShowView() {
  SetShown(m_panel->goView, true);
  // Acts on the first showing after opening. Later showings keep the tab, subtype and scroll
  // position the player left.
  if (m_resetSelectToggle) Reselect(m_panel->tglDecorate);
}

void DesignCtrl::HideView() {
  SetShown(m_panel->goView, false);
  HomeModule::Instance().RemoveAllFurnitureNewFlag();
}

void DesignCtrl::OnTabChange(bool on) {
  // Changing tabs can report one toggle going off and the other on; acting on the latter alone
  // handles the change once.
  if (!on) return;
  const bool decorations = m_panel->tglDecorate && m_panel->tglDecorate->isOn();
  SetShown(m_panel->goDecorate, decorations);
  SetShown(m_panel->goFruit, !decorations);
  // Choosing the fruit tab leaves the reset pending. Once it is done, returning to decorations
  // merely shows the list again, without a rebuild.
  if (!decorations || !m_resetSelectToggle) return;
  if (!m_panel->tglSubtypes.empty()) {
    // Turning subtype 0 on again fires OnSubtypeChange, which builds the list. A layout without
    // subtype toggles has no such listener, so the other branch builds directly, and
    // SelectedSubtype then gives 0 for all.
    Reselect(m_panel->tglSubtypes[0]);
  } else {
    BuildDecorations();
  }
  for (engine::ui::ScrollRect* scroll : {m_panel->scrDecorate, m_panel->scrFruit}) {
    // In normalized scroll coordinates a vertical value of 1 is the top.
    if (scroll) scroll->setNormalizedPosition({0, 1});
  }
  m_resetSelectToggle = false;
}

void DesignCtrl::OnSubtypeChange(bool on) {
  if (on) BuildDecorations();
}

void DesignCtrl::OnSceneToggle(bool outdoor, bool on) {
  SwitchSceneByToggle(outdoor, on, m_ignoreIndoorChange);
}

int DesignCtrl::SelectedSubtype() const {
  // The first toggle that is on wins. With none on, or no toggles at all, the result is 0, which
  // DecorationRows takes as no subtype filter.
  for (std::size_t i = 0; i < m_panel->tglSubtypes.size(); ++i) {
    if (m_panel->tglSubtypes[i]->isOn()) return static_cast<int>(i);
  }
  return 0;
}

void DesignCtrl::Rebuild() {
  BuildDecorations();
  BuildFruit();
}

void DesignCtrl::BuildDecorations() {
  if (m_panel->lstDecorate) ShowRows(m_panel->lstDecorate, AsRows(DecorationRows(SelectedSubtype())));
}

void DesignCtrl::BuildFruit() {
  if (m_panel->lstFruit) ShowRows(m_panel->lstFruit, AsRows(FruitRows()));
}

std::vector<DesignItem::ItemData> DesignCtrl::DecorationRows(int subtype) {
  const HomeModule& home = HomeModule::Instance();
  std::vector<DesignItem::ItemData> rows;
  for (const auto& [id, record] : home.SelfAllFurnitureDict()) {
    const auto conf = ConfHomeFurniture::Get(record->furnitureSn());
    if (!conf || conf->type() == HomeModule::kFruitFurnitureType) continue;
    if (subtype != 0 && conf->subtype() != subtype) continue;
    // Relies on the quality values rising in rank: blue is dropped, while yellow and orange pass.
    if (!home.IsFurnitureIdInSuite(id) || record->quality() < pb::EQuality::QualityYellow) continue;
    // The row shares ownership of the record, so it stays valid for the row even if the home lets
    // go of it.
    rows.push_back({record, home.IsFurniturePlaced(id)});
  }
  if (!rows.empty()) SortRows(rows);
  return rows;
}

std::vector<DesignItem::ItemData> DesignCtrl::FruitRows() {
  const HomeModule& home = HomeModule::Instance();
  std::vector<DesignItem::ItemData> rows;
  for (const auto& [id, record] : home.SelfAllFurnitureDict()) {
    // Fruit is filtered by type alone; the suite and quality conditions for decorations do not
    // apply.
    if (!IsFruitRow(*record)) continue;
    // One row per piece held; a bad count cannot make the rows without end.
    const int count = std::clamp(record->num(), 0, 999);
    // A num of 3 gives three rows, -2 gives none and 5000 gives 999. The rows of one record share
    // the same pointer and the same placed state.
    for (int i = 0; i < count; ++i) rows.push_back({record, home.IsFurniturePlaced(id)});
  }
  if (!rows.empty()) SortRows(rows);
  return rows;
}

}  // namespace game::Home
