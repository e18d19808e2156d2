// The area selection that role creation opens with the pair (area list, selected area): the account
// centre's areas in its order, the given area's row switched on; OK announces the area whose row is on
// first (Start_SelectArea with the retAread), or the given one when none is, and closes. With an empty list
// (its request failed) the screen shows no rows and OK announces the given area again.
#pragma once

#include <any>
#include <utility>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class SelectServerAreaPanel final : public engine::Cloneable<SelectServerAreaPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SelectServerAreaPanel";

  UIList* lstAllAreas = nullptr;
  engine::ui::Button* btnOK = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SelectServerAreaCtrl final : public BaseCtrl {
 public:
  // What the screen opens with: the area list and the selected area.
  using OpenData = std::pair<retGetArea, retAread>;

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnOkClick();

  const retGetArea& retAreas() const { return m_retAreas; }
  const retAread& selectedArea() const { return m_selectedArea; }

 private:
  SelectServerAreaPanel* m_panel = nullptr;
  retGetArea m_retAreas;
  retAread m_selectedArea;
};

}  // namespace game
