// The rewards of the current bounty, newest first, each with how long ago it arrived (the chat's words); the
// list is scrolled to its top 0.05 s after the opening.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class BountyAwardPanel final : public engine::Cloneable<BountyAwardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyAwardPanel";
  static constexpr float kScrollDelay = 0.05f;

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;
  engine::ui::ScrollRect* srAllAwards = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyAwardCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  BountyAwardPanel* m_panel = nullptr;
};

class BountyAwardItem final : public engine::Cloneable<BountyAwardItem, UIListItem> {
 public:
  BountyAwardItem() = default;
  BountyAwardItem(const BountyAwardItem& other) : Cloneable(other) {}

  engine::ui::Text* txtTime = nullptr;
  UIList* lstItems = nullptr;

  // Takes a BountyAwardData.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  bool m_bound = false;
};

}  // namespace game
