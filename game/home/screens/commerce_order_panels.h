// The commerce orders' screens: the list, the paid attempt, the fight result and the reward.
//
//   Home.CommerceOrderListPanel    the kept orders sorted by the stored sort ("CommerceOrderOrderByIdx"); the
//                                  refresh countdown (full hours) only on an empty list; shown clears the new
//                                  flag 3. 100 rebuilds, 101 refreshes that order's row, while shown
//   CommerceOrderItem              names, stage, stars, progress, rewards, countdown and the buttons of
//                                  RowShowsOf; the partner calls through their push buttons. Attack: an
//                                  expired order tips 34008 and broadcasts 100, else it becomes the current
//                                  order and the deploy of kind 8 starts; claim sends CSHomeOrderReceive
//   Home.CommerceKeepOnAttackPanel (the order id) the price; confirm sends the paid attempt and closes
//   Home.CommerceFightResultPanel  (DesktopSec) shows once the current order's monster update came, or after
//                                  10 s without it closes at once; the bar runs from the last progress to the
//                                  current one in 0.3 s, the fight's share below; a status that follows the
//                                  report (101) shows its finished mark; hiding a shown result
//                                  brings the home back with the list
//   Home.CommerceOrderRewardPanel  (a list of DProduce) the cells; hiding opens GetBootyPanel with them
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/home/screens/commerce_order_rules.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class FCMButton;
class SelectList;

namespace Home {

// The widgets the row and the result show alike.
struct CommerceOrderHead {
  engine::ui::Text* txtOrderName = nullptr;
  engine::ui::Text* txtStageName = nullptr;
  engine::ui::Text* txtAffix = nullptr;
  engine::ui::Image* imgMonster = nullptr;
  engine::GameObject* goStars = nullptr;
  engine::GameObject* goFinished = nullptr;

  void Bind(const engine::Transform* root);
  void Show(const pb::DHomeOrderBusinessInfo& order) const;
};

class CommerceOrderItem final : public engine::Cloneable<CommerceOrderItem, UIListItem> {
 public:
  CommerceOrderItem() = default;
  CommerceOrderItem(const CommerceOrderItem& other) : Cloneable(other) {}

  CommerceOrderHead head;
  engine::ui::Slider* sldProgress = nullptr;
  engine::ui::Text* txtProgress = nullptr;
  UIList* lstAward = nullptr;
  engine::GameObject* goCountdown = nullptr;
  engine::ui::Text* txtCountdown = nullptr;
  engine::ui::Button* btnAttack = nullptr;
  engine::ui::Button* btnAttackAgain = nullptr;
  engine::ui::Button* btnClaim = nullptr;
  engine::GameObject* goClaimed = nullptr;
  FCMButton* btnCallAttack = nullptr;
  FCMButton* btnCallClaim = nullptr;

  // Takes a CommerceOrder.
  void UpdateData(const std::any& data) override;
  const CommerceOrder& Order() const { return m_order; }
  void Refresh();
  void Tick();
  void OnAttack() const;
  void OnClaim() const;

 protected:
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  bool m_countdown = false;
  PanelConnections m_clicks;
  CommerceOrder m_order;
};

class CommerceOrderListPanel final : public engine::Cloneable<CommerceOrderListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.CommerceOrderListPanel";

  UIList* lstOrders = nullptr;
  engine::ui::ScrollRect* scrOrders = nullptr;
  engine::GameObject* goRefresh = nullptr;
  engine::ui::Text* txtRefreshTime = nullptr;
  SelectList* lstOrderBy = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class CommerceOrderListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  void RefreshList();
  void OnOrderByChange();
  std::int32_t SortIdx() const { return m_sortIdx; }

 private:
  bool Shown() const;
  void RefreshCountdown();

  CommerceOrderListPanel* m_panel = nullptr;
  std::int32_t m_sortIdx = 0;
};

class CommerceKeepOnAttackPanel final : public engine::Cloneable<CommerceKeepOnAttackPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.CommerceKeepOnAttackPanel";

  engine::ui::Text* txtPrice = nullptr;
  engine::ui::Button* btnConfirm = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class CommerceKeepOnAttackCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: the order id (std::string).
  void OnPanelShow(const std::any& data) override;
  void OnConfirm();

 private:
  CommerceKeepOnAttackPanel* m_panel = nullptr;
  std::string m_orderId;
};

class CommerceFightResultPanel final : public engine::Cloneable<CommerceFightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.CommerceFightResultPanel";

  CommerceOrderHead head;
  engine::ui::Slider* sldProgress = nullptr;
  engine::ui::Text* txtProgress = nullptr;
  engine::ui::Text* txtShare = nullptr;
  engine::ui::Button* btnOK = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class CommerceFightResultCtrl final : public BaseCtrl {
 public:
  // How long the result waits for the monster update before it gives up and returns to the home.
  static constexpr float kWaitSeconds = 10.0f;
  static constexpr float kBarSeconds = 0.3f;

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Update() override;

 private:
  void ShowBar(float value) const;

  CommerceFightResultPanel* m_panel = nullptr;
  float m_askedAt = 0;
  bool m_timedOut = false;
  bool m_shown = false;
  float m_from = 0;
  float m_to = 0;
  float m_elapsed = 0;
  bool m_barRunning = false;
};

class CommerceOrderRewardPanel final : public engine::Cloneable<CommerceOrderRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.CommerceOrderRewardPanel";

  UIList* lstItems = nullptr;
  engine::ui::Button* btnOK = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class CommerceOrderRewardCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: a std::vector<std::shared_ptr<pb::DProduce>>.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  CommerceOrderRewardPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DProduce>> m_produces;
};

}  // namespace Home
}  // namespace game
