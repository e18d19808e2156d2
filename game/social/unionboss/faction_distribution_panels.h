// Giving out one clothing item of the union boss's pool.
//
//   FactionDistributionPanel  opened with a clothing sn: the piece, the regular members lacking it, the
//                             member pairs with their allot buttons and has marks; receive (a copy waits for
//                             the player, 1772), exchange (none in the pool and someone lacks it, 1767) and
//                             sell (nobody lacks it, 1775) for those who may allot. Refreshed on 153 and
//                             after each reply; receiving opens NewClothesPanel and announces 153, selling
//                             shows the union money gained. A member's allot button opens the confirmation
//   DistributionConfirmPanel  opened with (sn, member): OK sends 1769; 1770 0 opens the result and closes,
//                             a refusal leaves it open (the distribution screen shows the tip)
//   DistributionResultPanel   opened with (sn, member): the piece's and member's names, and a reminder for a
//                             member who is offline and not the player, while one may be sent
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union.msg.h"

namespace game {

class AllocationClothingItem;
class FCMButton;

// What the confirmation and result screens are opened with.
using DistributionPair = std::pair<std::int32_t, std::shared_ptr<pb::DUnionMember>>;

class FactionDistributionPanel final : public engine::Cloneable<FactionDistributionPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionDistributionPanel";

  AllocationClothingItem* item = nullptr;
  engine::ui::Button* btnRecv = nullptr;
  engine::GameObject* goExchange = nullptr;
  engine::ui::Button* btnExchange = nullptr;
  engine::ui::Text* txtExchangePrice = nullptr;
  engine::ui::Text* txtNeed = nullptr;
  UIList* lstMembers = nullptr;
  engine::GameObject* goSell = nullptr;
  engine::ui::Button* btnSell = nullptr;
  engine::ui::Text* txtSellPrice = nullptr;
  engine::ui::Image* imgMoney1 = nullptr;
  engine::ui::Image* imgMoney2 = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionDistributionCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void ShowInfo();
  void OnRecvClick();
  void OnExchangeClick();
  void OnSellClick();
  void OnMemberClick(UIListItem* row);
  int getCurNum() const;

 private:
  FactionDistributionPanel* m_panel = nullptr;
  std::int32_t m_clothingSn = 0;
};

class DistributionConfirmPanel final : public engine::Cloneable<DistributionConfirmPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "DistributionConfirmPanel";
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Text* txtClothing = nullptr;
  engine::ui::Text* txtMember = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class DistributionConfirmCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnOKClick();

 private:
  DistributionConfirmPanel* m_panel = nullptr;
  std::shared_ptr<pb::DUnionMember> m_member;
  std::int32_t m_clothingSn = 0;
};

class DistributionResultPanel final : public engine::Cloneable<DistributionResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "DistributionResultPanel";
  engine::ui::Text* txtClothing = nullptr;
  engine::ui::Text* txtMember = nullptr;
  FCMButton* btnRemind = nullptr;

 protected:
  void OnInit() override;
};

class DistributionResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  DistributionResultPanel* m_panel = nullptr;
};

}  // namespace game
