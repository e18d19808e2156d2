// The union boss's fight counts and results.
//
//   RescueTownBuyFightTimesPanel   the next purchase's price (purchase buyTimes + 1 of the ladder) and the
//                                  purchases left; buy disabled and greyed at the most purchases. 1758 0:
//                                  the counts into the boss state, the fights dot, event 151
//   RescueTownExchangeRewardsPanel the fights left (again on 151); exchange sends 1755, buy opens the buy
//                                  screen. 1756 0: closes, no fights left, event 151. A 1761 that is an
//                                  exchange opens the fight-over screen (a fight's own result is the
//                                  battle's to open, so it opens once)
//   RescueTownFightOverPanel       opened with an SCUnionBossFightResult: the win, fail or exchange group,
//                                  the door's progress and what the fight added, the drops then items 11
//                                  and 12. Closing shows the drops' overlay first and, after its end
//                                  (event 116), returns to the hall's raid screen, except after an exchange
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

class RescueTownBuyFightTimesPanel final : public engine::Cloneable<RescueTownBuyFightTimesPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownBuyFightTimesPanel";
  engine::ui::Button* btnBuy = nullptr;
  engine::ui::Image* imgCost = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Text* txtLeft = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownBuyFightTimesCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnBuyClick();
  void OnSCUnionBossBuyTimes(const pb::SCUnionBossBuyTimes& message);

 private:
  void ShowOffer();

  RescueTownBuyFightTimesPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCUnionBossInfo> m_info;
};

class RescueTownExchangeRewardsPanel final
    : public engine::Cloneable<RescueTownExchangeRewardsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownExchangeRewardsPanel";
  engine::ui::Button* btnExchange = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::ui::Text* txtTimes = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownExchangeRewardsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnBossInfoChange();
  void OnExchangeClick();
  void OnBuyTimesClick();
  void OnSCUnionBossExchange(const pb::SCUnionBossExchange& message);
  void OnSCUnionBossFightResult(const std::shared_ptr<pb::SCUnionBossFightResult>& message);

 private:
  RescueTownExchangeRewardsPanel* m_panel = nullptr;
  bool m_exchangeAsked = false;  // an exchange was sent and its rewards have not come
};

class RescueTownFightOverPanel final : public engine::Cloneable<RescueTownFightOverPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownFightOverPanel";
  engine::GameObject* goWin = nullptr;
  engine::GameObject* goFail = nullptr;
  engine::GameObject* goExchange = nullptr;
  engine::ui::Text* txtDoorName = nullptr;
  engine::ui::Image* imgDoor = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::ui::Text* txtAddPro = nullptr;
  UIList* lstRewards = nullptr;
  engine::ui::Button* btnClose = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownFightOverCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { OnCloseClick(); }
  void OnCloseClick();
  void NextStep();
  void OnGetBooty_OnShowEnd();

 private:
  RescueTownFightOverPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCUnionBossFightResult> m_msgResult;
  engine::ScopedConnection m_bootyEnd;
};

}  // namespace game
