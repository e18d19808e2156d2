// The order currency purchase: a fixed amount a few times a day, the first ones free.
//
//   shown / 50     the amount; (left, used) of the daily counter HomeOrderAppointBuyNum; cost = GetCost(used
//                  + 1): 0 shows the free part with the free purchases left, else the paid part with left and
//                  the price; buy is enabled only while left > 0; the total line "Code_Home_35"
//   free / buy     CSHomeOrderAppointBuyNum; the reply (3852): a refusal is a tip, else GetBootyPanel with
//   the
//                  granted currency (item 14, "homeOrderAppointBuyAddValue")
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class AddAssistantOrderCurrencyPanel final
    : public engine::Cloneable<AddAssistantOrderCurrencyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AddAssistantOrderCurrencyPanel";

  engine::ui::Text* txtAmount = nullptr;
  engine::GameObject* goFree = nullptr;
  engine::ui::Text* txtFreeCount = nullptr;
  engine::ui::Button* btnFree = nullptr;
  engine::GameObject* goPaid = nullptr;
  engine::ui::Text* txtLeftCount = nullptr;
  engine::ui::Text* txtPrice = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::ui::Text* txtTotal = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AddAssistantOrderCurrencyCtrl final : public BaseCtrl {
 public:
  // The currency a purchase grants, as a reward entry.
  static constexpr std::int32_t kCurrencyItemSn = 14;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  // The price of purchase number useTime from "homeOrderBuyMoneyCost".
  static std::int32_t GetCost(std::int32_t useTime);
  void RefreshInfo();
  static void Buy();

 private:
  AddAssistantOrderCurrencyPanel* m_panel = nullptr;
};

}  // namespace game
