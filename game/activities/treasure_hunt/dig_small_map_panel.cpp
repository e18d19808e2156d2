/*
 * Shows the hunt's map with a mark for each dig site and passes a tap on a mark to the hunt
 * module. The panel finds or builds the map widget; on show the controller fills the cells, then
 * starts the widget with a scale callback. That callback, not the filling, places the marks, so
 * they are placed anew at each scale report. Dug flags are read from the module when a cell is
 * filled.
 */
#include "game/activities/treasure_hunt/dig_small_map_panel.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/activities/treasure_hunt/dig_map_config.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/scene/interactive/small_map.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

namespace {

// The widget's positions are from the map's centre.
void CentreAnchored(engine::ui::RectTransform* rect) {
  if (!rect) return;
  // With anchors and pivot all at the middle, an anchored position of (0, 0) lies on the parent's
  // centre whatever the template set before.
  rect->setAnchorMin({0.5f, 0.5f});
  rect->setAnchorMax({0.5f, 0.5f});
  rect->setPivot({0.5f, 0.5f});
}

}  // namespace

void TreasureHuntSmallMapDigPointItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_notDiggedGo = FindNamed(root, "m_notDiggedGo");
  m_diggedGo = FindNamed(root, "m_diggedGo");
  m_gotoBtn = FindNamedWidget<engine::ui::Button>(root, "m_gotoBtn");
  // The handler reads m_index when the tap comes, so one binding stays right when the cell is
  // filled again for another site.
  m_click = BindClick(m_gotoBtn, this, [this] {
    TreasureHuntModule::Instance().GotoDigPoint(m_index);
    if (PanelType type = PanelRegistry::Find(TreasureHuntSmallMapPanel::kClassName))
      PanelManager::Instance().Close(type, true);
  });
}

void TreasureHuntSmallMapDigPointItem::UpdateData(const std::any& data) {
  Bind();
  // The cast matches exactly int; other data leaves the cell with its former site and marks.
  const auto* site = std::any_cast<int>(&data);
  if (!site) return;
  m_index = *site;
  const bool dug = TreasureHuntModule::Instance().HasDigged(m_index);
  SetShown(m_notDiggedGo, !dug);
  SetShown(m_diggedGo, dug);
}

void TreasureHuntSmallMapPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* holder = FindObject("m_smallMap")) {
    m_smallMap = holder->GetComponent<SmallMap>();
    // Only a widget added here is wired by hand; one already on the holder keeps its own
    // references.
    if (!m_smallMap) {
      // A template that only lays the widget's parts out gets the widget wired to them.
      m_smallMap = holder->AddComponent<SmallMap>();
      m_smallMap->m_scrollRect = holder->GetComponent<engine::ui::ScrollRect>();
      if (engine::GameObject* content = FindObject("mapContent"))
        m_smallMap->m_mapParentTrans = content->transform();
      if (engine::GameObject* marker = FindObject("imgCurPos")) {
        auto* rect = engine::ui::RectTransform::Of(marker);
        CentreAnchored(rect);
        m_smallMap->m_currPosTrans = rect;
      }
    }
  }
  m_digPointList = BindList<TreasureHuntSmallMapDigPointItem>(*this, "m_digPointList");
}

void TreasureHuntSmallMapCtrl::Init() {
  m_panel = static_cast<TreasureHuntSmallMapPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntSmallMapCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  std::vector<std::any> cells;
  // Stored as int, the one type the cell's UpdateData accepts.
  for (int site : hunt.SiteList()) cells.emplace_back(site);
  // Cells get their sites before the widget receives its callback, so a scale report during OnShow
  // already finds them to place.
  ShowRows(m_panel->m_digPointList, cells);
  if (!m_panel->m_smallMap) return;
  const TreasureHuntDigMapConfig* config = hunt.DigMapConfig();
  m_panel->m_smallMap->OnShow(hunt.Leader(), config ? config->m_smallMapCamera : nullptr,
                              hunt.CfgDig() ? hunt.CfgDig()->smallMapAsset() : std::string(),
                              [this] { OnScaleChange(); });
}

void TreasureHuntSmallMapCtrl::OnScaleChange() {
  SmallMap* map = m_panel->m_smallMap;
  if (!map || !m_panel->m_digPointList) return;
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  m_panel->m_digPointList->Foreach<TreasureHuntSmallMapDigPointItem>(
      [&](TreasureHuntSmallMapDigPointItem* cell) {
        auto* rect = engine::ui::RectTransform::Of(cell->gameObject());
        if (!rect) return;
        // The position counts from the anchors, so these are centred first.
        CentreAnchored(rect);
        rect->setAnchoredPosition(map->CalcPositionInMap(hunt.GetTreasurePosByIndex(cell->DigIndex())));
      });
}

void TreasureHuntSmallMapCtrl::OnPanelHide() {
  if (m_panel->m_smallMap) m_panel->m_smallMap->OnHide();
  BaseCtrl::OnPanelHide();
}

}  // namespace game
