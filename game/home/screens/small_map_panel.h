// The small map of a walkable scene (the home's shared scene, the union hall), opened with its scene module:
// the map widget following the module's player, a marker for every active scene item (a tap walks there
// and closes the map) and, for the home, for every ripe fruit piece of the player's (a tap walks there,
// harvests on arrival and closes the map); markers move with the map's scale.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/scene/interactive/scene_item.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class InteractiveSceneModule;
class RedPoint;
class SmallMap;

namespace Home {

class Furniture;

class SmallMapSceneItem final : public engine::Cloneable<SmallMapSceneItem, UIListItem> {
 public:
  SmallMapSceneItem() = default;
  SmallMapSceneItem(const SmallMapSceneItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  RedPoint* goRed = nullptr;
  engine::ui::Button* btnItem = nullptr;
  SceneItem* Item() const { return m_item.Get(); }
  InteractiveSceneModule* Module() const { return m_module; }
  void setModule(InteractiveSceneModule* module) { m_module = module; }

  // Takes a SceneItem*.
  void UpdateData(const std::any& data) override;
  void OnRemove() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  engine::WeakRef<SceneItem> m_item;
  InteractiveSceneModule* m_module = nullptr;
};

class SmallMapProceedsFurnitureItem final
    : public engine::Cloneable<SmallMapProceedsFurnitureItem, UIListItem> {
 public:
  SmallMapProceedsFurnitureItem() = default;
  SmallMapProceedsFurnitureItem(const SmallMapProceedsFurnitureItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Button* btnItem = nullptr;
  Furniture* furniture() const;

  // Takes a std::shared_ptr<Furniture>.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::weak_ptr<Furniture> m_furniture;
};

class SmallMapPanel final : public engine::Cloneable<SmallMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.SmallMapPanel";

  SmallMap* smallMap = nullptr;
  engine::ui::Image* imgBg = nullptr;
  UIList* lstSceneItems = nullptr;
  UIList* lstFurniture = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SmallMapCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnScaleChange();
  InteractiveSceneModule* module() const { return m_module; }

 private:
  void ClearSceneItems();

  SmallMapPanel* m_panel = nullptr;
  InteractiveSceneModule* m_module = nullptr;
};

void RegisterSmallMapScreen();

}  // namespace Home
}  // namespace game
