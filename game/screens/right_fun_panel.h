// The right function bar: a collapsible column of entries (role, cards, weapons, equipment, settings, bag),
// each with its dot, and a summary dot on the bar's show button; and FunItem, a single function entry.
//
//   shown                  without player data nothing; else collapsed; the first showing only sets the dots
//   an entry               CheckHasFun (role and settings need none): its screen, its dot hidden, collapsed
//   9, 10                  the equipment dot; 15, 20, 21, 26, 29 the cards and bag dots; 138-140 the summary
//   Player_ModUnlockChange shown again (collapsed)
//   FunItem touch          HasFun(sn, true) or the unlock tip; sn 1, 2, 3, 5 their screens, 6 the deploy of
//                          the current stage; then the list's item click
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfFunction;
class RedPoint;

class FunItem final : public engine::Cloneable<FunItem, UIListItem> {
 public:
  FunItem() = default;
  FunItem(const FunItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Button* btnIcon = nullptr;
  engine::GameObject* goRed = nullptr;

  // Takes a std::shared_ptr<const ConfFunction>.
  void UpdateData(const std::any& data) override;
  void ShowRed(bool hasRed);
  const std::shared_ptr<const ConfFunction>& cfg() const { return m_cfg; }

 private:
  void Bind();
  void OnTouch();

  bool m_bound = false;
  std::shared_ptr<const ConfFunction> m_cfg;
  engine::ScopedConnection m_click;
};

class RightFunPanel final : public engine::Cloneable<RightFunPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RightFunPanel";

  engine::ui::Button* btnShow = nullptr;
  engine::ui::Button* btnHide = nullptr;
  engine::GameObject* goDetail = nullptr;
  engine::GameObject* goFunRed = nullptr;
  engine::ui::Button* btnRole = nullptr;
  RedPoint* goRoleRed = nullptr;
  engine::ui::Button* btnCards = nullptr;
  engine::GameObject* goCardsRed = nullptr;
  engine::ui::Button* btnWeapons = nullptr;
  RedPoint* goWeaponsRed = nullptr;
  engine::ui::Button* btnEquips = nullptr;
  engine::GameObject* goEquipsRed = nullptr;
  engine::ui::Button* btnSetting = nullptr;
  engine::GameObject* goSettingRed = nullptr;
  engine::ui::Button* btnPackages = nullptr;
  engine::GameObject* goPackagesRed = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RightFunCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnShowClick();
  void OnHideClick();
  void OnRoleClick();
  void OnCardsClick();
  void OnWeaponsClick();
  void OnEquipsClick();
  void OnSettingClick();
  void OnPackagesClick();

 private:
  void Collapse();
  void RefreshEquipDot();
  void RefreshCardsAndBag();
  void RefreshSummary();

  RightFunPanel* m_panel = nullptr;
  bool m_shownOnce = false;
};

}  // namespace game
