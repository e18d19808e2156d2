// The dig map's small map: the map widget following the team's leader, a mark for every site of the task
// (not dug / dug), and a tap on a site that sends the team there.
//
//   show            one cell per site of the module's registry, in its order; the map widget with the
//                   leader's entity, the dig map's camera and the hunt's map picture; each cell placed at its
//                   site whenever the widget sets its scale
//   cell            m_notDiggedGo until the site is dug, then m_diggedGo; m_gotoBtn: GotoDigPoint(site) on
//                   the module (which ignores it in a site or for a member who does not lead), map closed
//   hide            the widget hidden
#pragma once

#include <any>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class SmallMap;

class TreasureHuntSmallMapDigPointItem final
    : public engine::Cloneable<TreasureHuntSmallMapDigPointItem, UIListItem> {
 public:
  TreasureHuntSmallMapDigPointItem() = default;
  TreasureHuntSmallMapDigPointItem(const TreasureHuntSmallMapDigPointItem& other) : Cloneable(other) {}

  engine::GameObject* m_notDiggedGo = nullptr;
  engine::GameObject* m_diggedGo = nullptr;
  engine::ui::Button* m_gotoBtn = nullptr;
  int DigIndex() const { return m_index; }

  // Takes the site number (int).
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  bool m_bound = false;
  int m_index = -1;
  engine::ScopedConnection m_click;
};

class TreasureHuntSmallMapPanel final : public engine::Cloneable<TreasureHuntSmallMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntSmallMapPanel";

  SmallMap* m_smallMap = nullptr;
  UIList* m_digPointList = nullptr;

 protected:
  void OnInit() override;
};

class TreasureHuntSmallMapCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnScaleChange();

 private:
  TreasureHuntSmallMapPanel* m_panel = nullptr;
};

}  // namespace game
