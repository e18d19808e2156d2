/*
 * Turns a scene module's live objects into map markers and sends the player to the one tapped.
 * SmallMapCtrl::OnPanelShow collects the scene items and harvestable pieces, hands them to the two
 * lists as std::any, and then starts the map widget with OnScaleChange as its callback. Rows hold
 * weak references, because the objects belong to the scene and can vanish while the map is open.
 * Marker positions are set only in OnScaleChange, so filling a list does not place its rows.
 */
#include "game/home/screens/small_map_panel.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/small_map.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_item_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"

namespace game::Home {

namespace {

// Row handlers have no pointer to their panel, so the map is looked up by class name and closed
// through the manager.
void CloseMap() {
  if (PanelType type = PanelRegistry::Find(SmallMapPanel::kClassName))
    PanelManager::Instance().Close(type, true);
}

// The scene item kind a guide points at on the map; other guides leave the markers' guide buttons alone.
std::optional<SceneItemType> GuideTarget(std::int32_t guideSn) {
  // Matched by exact number: guide 10 gives HomeCommerceOrder, while guide 8 gives nullopt and
  // UpdateData then leaves the guide buttons untouched.
  static constexpr std::pair<std::int32_t, SceneItemType> kTargets[] = {
      {7, SceneItemType::HomeNormalOrder},
      {10, SceneItemType::HomeCommerceOrder},
      {13, SceneItemType::HomeActivity}};
  for (const auto& [sn, type] : kTargets) {
    if (sn == guideSn) return type;
  }
  return std::nullopt;
}

// Converts a world position to map coordinates through the map, so it has to be called again
// whenever the scale changes. A row without a RectTransform, or a missing map, is left where it
// is.
void Place(engine::Component* row, SmallMap* map, engine::Vector3 world) {
  auto* rect = row ? engine::ui::RectTransform::Of(row->gameObject()) : nullptr;
  if (rect && map) rect->setAnchoredPosition(map->CalcPositionInMap(world));
}

}  // namespace

void RegisterSmallMapScreen() {
  PanelRegistry::Register<SmallMapPanel, SmallMapCtrl>({WidgetField{"m_closeBtn", "button", "Close"}});
}

// ------------------------------------------------------------------------------------------------- rows

void SmallMapSceneItem::Bind() {
  // UpdateData calls this on every fill, and the flag limits lookup and click binding to the
  // first. The copy constructor passes on only the base, so a cloned row starts unbound and finds
  // its own widgets instead of the template's.
  if (m_bound) return;
  m_bound = true;
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  goRed = screen_parts::DotOn(FindNamed(transform(), "goRed"));
  btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
  m_click = BindClick(btnItem, this, [this] {
    // The item is resolved at tap time because it may have gone since the row was filled. In that
    // case, or before setModule has run, the tap does nothing and the map stays open.
    SceneItem* item = m_item.Get();
    if (!item || !m_module) return;
    m_module->MoveToSceneItem(item);
    // Touches wait behind the guide's blocker while the player walks there.
    if (GuideManager& guide = GuideManager::Instance(); guide.isInGuide()) guide.HideGuide(true);
    CloseMap();
  });
}

void SmallMapSceneItem::UpdateData(const std::any& data) {
  // Binding comes first, since the icon and red point used below are found there.
  Bind();
  const auto* item = std::any_cast<SceneItem*>(&data);
  // Data of another type clears the reference, so a reused row cannot walk the player to its
  // previous item.
  m_item = item ? *item : nullptr;
  SceneItem* shown = m_item.Get();
  if (!shown) return;
  // The icon is borrowed from the item's name plate in the scene. Without a plate or plate image
  // the row keeps the sprite it has.
  if (SceneItemName* plate = shown->ItemName(); plate && plate->normalIconImg() && imgIcon)
    imgIcon->setSprite(plate->normalIconImg()->sprite());
  SceneItemName::InitRedPoint(goRed, shown->type);
  if (const auto target = GuideTarget(GuideManager::Instance().runningGuideSn()))
    EnableGuideButtons(gameObject(), shown->type == *target);
}

void SmallMapSceneItem::OnRemove() {
  // The red point set up by InitRedPoint in UpdateData is released before the base class removes
  // the row.
  if (goRed) goRed->DeInit();
  UIListItem::OnRemove();
}

// The lock lasts only for this call, so the returned pointer does not keep the piece alive. Use it
// at once and do not store it; it is null once the piece is gone.
Furniture* SmallMapProceedsFurnitureItem::furniture() const { return m_furniture.lock().get(); }

void SmallMapProceedsFurnitureItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
  m_click = BindClick(btnItem, this, [this] {
    // The lock keeps the piece alive during the call. Unlike a scene item row, this one closes the
    // map even when the piece no longer exists.
    if (const auto piece = m_furniture.lock()) HomeModule::Instance().MoveToFurniture(piece.get());
    CloseMap();
  });
}

void SmallMapProceedsFurnitureItem::UpdateData(const std::any& data) {
  Bind();
  const auto* piece = std::any_cast<std::shared_ptr<Furniture>>(&data);
  m_furniture = piece ? *piece : nullptr;
  const auto shown = m_furniture.lock();
  // A piece that is gone or has no config leaves the old icon in place.
  if (!shown || !shown->CfgFurniture()) return;
  // The marker shows the icon of the item named by the piece's addItemSn, not a picture of the
  // furniture itself.
  if (const auto item = ConfItem::Get(shown->CfgFurniture()->addItemSn()))
    widgets::LoadSprite(imgIcon, item->icon());
}

// ------------------------------------------------------------------------------------------------ screen

void SmallMapPanel::OnInit() {
  BasePanel::OnInit();
  imgBg = FindWidget<engine::ui::Image>("imgBg");
  if (engine::GameObject* holder = FindObject("smallMap")) {
    smallMap = holder->GetComponent<SmallMap>();
    // The references are wired only when the component is added here; a SmallMap already on the
    // object keeps its own setup.
    if (!smallMap) {
      smallMap = holder->AddComponent<SmallMap>();
      smallMap->m_scrollRect = holder->GetComponent<engine::ui::ScrollRect>();
      if (engine::GameObject* content = FindObject("mapContent"))
        smallMap->m_mapParentTrans = content->transform();
      if (engine::GameObject* map = FindObject("imgMap"))
        smallMap->m_mapTrans = engine::ui::RectTransform::Of(map);
      if (engine::GameObject* marker = FindObject("imgCurPos"))
        smallMap->m_currPosTrans = engine::ui::RectTransform::Of(marker);
    }
  }
  lstSceneItems = BindList<SmallMapSceneItem>(*this, "lstSceneItems");
  lstFurniture = BindList<SmallMapProceedsFurnitureItem>(*this, "lstFurniture");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void SmallMapPanel::OnDeInit() {
  // Handlers are disconnected before the base tears down, as they capture this panel.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SmallMapCtrl::Init() {
  // Assigned before the base Init, so whatever runs from there can already use the typed panel.
  m_panel = static_cast<SmallMapPanel*>(Panel);
  BaseCtrl::Init();
}

void SmallMapCtrl::ClearSceneItems() {
  if (m_panel->lstSceneItems) m_panel->lstSceneItems->Clear();
}

void SmallMapCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // When the data carries no module, the one from the previous show is used again; with none so
  // far, nothing is filled.
  if (const auto* module = std::any_cast<InteractiveSceneModule*>(&data)) m_module = *module;
  if (!m_module) return;
  ClearSceneItems();
  std::vector<std::any> items;
  for (const auto& held : m_module->SceneItemList()) {
    // Skips references whose item is gone and items whose object is switched off, so a marker
    // stands for something present in the scene when the map opened.
    if (SceneItem* item = held.Get(); item && item->gameObject()->activeSelf()) items.emplace_back(item);
  }
  ShowRows(m_panel->lstSceneItems, items);
  // UpdateData receives only the SceneItem, so the module is passed in a second pass once the rows
  // exist. Without it a tap on a marker is ignored.
  m_panel->lstSceneItems->Foreach<SmallMapSceneItem>(
      [this](SmallMapSceneItem* row) { row->setModule(m_module); });
  HomeModule& home = HomeModule::Instance();
  const bool isHome = m_module == &home;
  std::vector<std::any> pieces;
  if (isHome) {
    for (const auto& [id, placed] : home.CurrScenePlacedFurnitureDict()) {
      auto piece = std::dynamic_pointer_cast<Furniture>(placed);
      // The dictionary also holds other kinds of placed objects, which the cast turns into null. A
      // piece must then be the player's own, a fruit and ready to harvest, all checked once at
      // opening.
      if (piece && piece->IsSelf() && piece->IsFruit() && piece->CanHarvest()) pieces.emplace_back(piece);
    }
  }
  // Also called outside the home, with an empty vector, so the furniture list is given no pieces
  // from there.
  ShowRows(m_panel->lstFurniture, pieces);
  if (m_panel->imgBg) widgets::LoadSprite(m_panel->imgBg, isHome ? "homemap" : "FactionMainMap");
  // Started after both lists are filled, so the scale callback finds rows to place.
  if (m_panel->smallMap)
    m_panel->smallMap->OnShow(m_module->Player(), m_module->SmallCamera(), "", [this] { OnScaleChange(); });
}

void SmallMapCtrl::OnScaleChange() {
  SmallMap* map = m_panel->smallMap;
  if (!map) return;
  if (m_panel->lstSceneItems) {
    m_panel->lstSceneItems->Foreach<SmallMapSceneItem>([map](SmallMapSceneItem* row) {
      // Positions are read afresh on each call, so a marker also catches up with an item that has
      // moved. Rows whose item is gone stay put.
      if (SceneItem* item = row->Item()) Place(row, map, item->transform()->position());
    });
  }
  if (m_panel->lstFurniture) {
    m_panel->lstFurniture->Foreach<SmallMapProceedsFurnitureItem>([map](SmallMapProceedsFurnitureItem* row) {
      Furniture* piece = row->furniture();
      // A piece may have no model, and then there is no world position to place its row by.
      if (piece && piece->model()) Place(row, map, piece->model()->transform()->position());
    });
  }
}

void SmallMapCtrl::OnPanelHide() {
  if (m_panel->smallMap) m_panel->smallMap->OnHide();
  ClearSceneItems();
  BaseCtrl::OnPanelHide();
}

}  // namespace game::Home
