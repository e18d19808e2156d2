// One skill's tips, opened with its sn (std::int32_t) by the fight screen's monster icons and the setup
// screen's monster badges: the icon (loaded in the background), name, description and the cool-down line,
// system message 32004 with CD / 1000 whole seconds. A skill the tables lack shows nothing.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class SkillTipsPanel final : public engine::Cloneable<SkillTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SkillTipsPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Image* m_iconImg = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Text* m_cdLb = nullptr;
  engine::ui::Text* m_descLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SkillTipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  SkillTipsPanel* m_panel = nullptr;
};

}  // namespace game
