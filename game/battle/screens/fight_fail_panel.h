// The fight fail screen ("Fightlost", DesktopSec), opened 1.5 s after a lost challenge with a bool: the fight
// ended by timeout.
//
//   show(timeout)   the timeout banner, which gives way to the defeat banner after m_timeoutAnimTime seconds
//                   of game time (the banner's tween's duration, when it has one); otherwise the defeat
//                   banner at once. The timeout slogan exactly when timeout, the defeat slogan otherwise. The
//                   links of FightFailLinks, chosen now; the link area only with one
//   a link          21 sets the stage up again by stage type: 101 to 104 the deploy staging (mainChallenge),
//                   110 CSArenaFightDeploy for the current arena, 401 the deploy staging (activChallenge),
//                   any other nothing. Any other link: StopFight, then the row's resource link (index 1)
//   close, back     by stage type: 401 the home's activity page, 110 the reward hall's arena, any other the
//                   place fight; the screen stays until that navigation leaves the fight
//   hide            both banners hidden, a pending switch dropped
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfFightFailLink;
class FightFailCtrl;

class FightFailLinkItem final : public engine::Cloneable<FightFailLinkItem, UIListItem> {
 public:
  FightFailLinkItem() = default;
  FightFailLinkItem(const FightFailLinkItem& other) : Cloneable(other) {}

  engine::ui::Text* m_contentLb = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;

  // Takes a std::shared_ptr<const ConfFightFailLink>; anything else shows nothing.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<const ConfFightFailLink>& CfgFightFailLink() const { return m_cfgFightFailLink; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfFightFailLink> m_cfgFightFailLink;
};

class FightFailPanel final : public engine::Cloneable<FightFailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FightFailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* m_timeoutGo = nullptr;
  engine::GameObject* m_failGo = nullptr;
  engine::GameObject* m_timeoutSloganGo = nullptr;
  engine::GameObject* m_failSloganGo = nullptr;
  engine::GameObject* m_linkGo = nullptr;
  UIList* m_linkList = nullptr;
  float m_timeoutAnimTime = 0;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  FightFailCtrl* Ctrl() const;

  PanelConnections m_clicks;
};

class FightFailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override { OnCloseClick(); }

  void OnCloseClick();
  void OnLinkItemClick(UIListItem* item);

 private:
  void RefreshLinkList();
  void OnBattleDeployClick();
  void ShowFailBanner(const Quillon::UserData& userData);
  Quillon::ScheduledCallback BannerCallback();
  void CancelBannerSwitch();

  FightFailPanel* m_panel = nullptr;
};

}  // namespace game
