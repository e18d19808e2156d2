// The reward hall's overlay: empty but for a close button, hidden whenever the overlay shows; the back key
// leaves the hall alone (the main screen's tabs leave it).
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class RewardHallPanel final : public engine::Cloneable<RewardHallPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RewardHallPanel";

  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RewardHallCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override {}
  void OnCloseClick() { ClosePanel(); }

 private:
  RewardHallPanel* m_panel = nullptr;
};

}  // namespace game
