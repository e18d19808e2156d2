// The assistant orders' board and reward screens.
//
//   Home.AssistantOrderListPanel   the board: the home's orders in the server's order (while one is finished
//                                  only finished rows open, the others tip 34002), the renew button only on
//                                  an empty board with its price, the wish list's slots, the suites button.
//                                  98 rebuilds rows and renew, 29 the renew, 95/96/97 the wish list, each
//                                  while shown. Renew: an empty wish slot tips 34003; too little order
//                                  currency asks 34011, whose confirm opens the purchase; else
//                                  CSHomeOrderChange
//   AssistantOrderItem             name in its quality's colour, desc, icon, stars, the reward piece, the
//                                  reward cells, the ready mark; an open row opens the detail with its order
//   Home.AssistantOrderRewardPanel (a list of DProduce) the first furniture entry as a tile with its name and
//                                  desc, the other entries as cells; claim opens GetBootyPanel with all of
//                                  them and closes
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/home/screens/assistant_order_rules.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
}

namespace game {

class RedPoint;

namespace Home {

class AssistantOrderItem final : public engine::Cloneable<AssistantOrderItem, UIListItem> {
 public:
  struct ItemData {
    AssistantOrder orderInfo;
    bool enable = true;
  };

  AssistantOrderItem() = default;
  AssistantOrderItem(const AssistantOrderItem& other) : Cloneable(other) {}

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* goStars = nullptr;
  engine::GameObject* furnitureItem = nullptr;
  UIList* lstAward = nullptr;
  engine::GameObject* goReady = nullptr;
  engine::ui::Button* btnOrder = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

class AssistantOrderListPanel final : public engine::Cloneable<AssistantOrderListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.AssistantOrderListPanel";

  UIList* lstOrders = nullptr;
  UIList* lstWish = nullptr;
  engine::ui::Button* btnRenew = nullptr;
  engine::ui::Text* txtRenewCost = nullptr;
  engine::ui::Image* imgRenewCost = nullptr;
  engine::ui::Button* btnSuite = nullptr;
  RedPoint* rpSuite = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AssistantOrderListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void RefreshOrders();
  void RefreshRenew();
  void RefreshWishList();
  void OnRenew();

 private:
  bool Shown() const;

  AssistantOrderListPanel* m_panel = nullptr;
};

class AssistantOrderRewardPanel final : public engine::Cloneable<AssistantOrderRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.AssistantOrderRewardPanel";

  engine::GameObject* furnitureItem = nullptr;
  engine::ui::Text* txtFurnitureName = nullptr;
  engine::ui::Text* txtFurnitureDesc = nullptr;
  UIList* lstItems = nullptr;
  engine::ui::Button* btnClaim = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AssistantOrderRewardCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: a std::vector<std::shared_ptr<pb::DProduce>>.
  void OnPanelShow(const std::any& data) override;
  void OnClaim();

 private:
  AssistantOrderRewardPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DProduce>> m_produces;
};

}  // namespace Home
}  // namespace game
