// The count-down shown while the role moves to another game server: ten seconds of real time from the
// showing, counted down once a frame and held at 0; the player module closes the screen when the first
// login on the new server completes.
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class MigratingDataPanel final : public engine::Cloneable<MigratingDataPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MigratingDataPanel";

  engine::ui::Text* txtCountDown = nullptr;

 protected:
  void OnInit() override;
};

class MigratingDataCtrl final : public BaseCtrl {
 public:
  static constexpr std::int32_t kSeconds = 10;

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  // The move is not the player's to cancel.
  void CancelPanel() override {}

  std::int32_t curNum() const { return m_curNum; }

 private:
  void ShowCount();

  MigratingDataPanel* m_panel = nullptr;
  std::int32_t m_curNum = 0;
  double m_ShowTime = 0;
};

}  // namespace game
