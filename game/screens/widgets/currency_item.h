// A counter of one money kind or item with an add button, placed directly on screen templates (kind
// "currency" with money= or item=), which fills itself when it wakes while the game runs.
//
//   shown thing        ConfItem(moneyType) when moneyType >= 1, else ConfItem(itemSn)
//   heard              Card_OnItemUpdate; money also Player_MoneyChange, UI_ChangeLanguage,
//                      Player_DailyResetChange, and Money13 Union_InfoChange
//   money text         the amount; Money13 the union's funds (kept text without a union); Money14 "/" the
//                      appointment cap; Act "/" actMax, the counter shown only with ModBuyAct and actMax > 0
//   dots (goRed)       Coin: ModBuyCoin and (a value-2 item held, or free purchases left today); Act:
//                      ModBuyAct and (actMax > 0, Act <= 19 and a stamina item held, or free purchases left);
//                      Money14: free appointment purchases left
//   add button         Coin AddCoinPanel, Gold BankPanel (with ModRecharge), Act AddActPanel, Money14
//                      AddAssistantOrderCurrencyPanel, Money8 to 10 the item tips {item, 0, not owned, count}
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace game {

class ConfItem;

class CurrencyItem final : public engine::Cloneable<CurrencyItem> {
 public:
  static constexpr std::int64_t kLowStamina = 19;

  CurrencyItem() = default;
  CurrencyItem(const CurrencyItem& other)
      : Cloneable(other), moneyType(other.moneyType), itemSn(other.itemSn) {}

  std::int32_t moneyType = 0;  // EMoney, 0 for an item counter
  std::int32_t itemSn = 0;

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Button* btnAdd = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goRed = nullptr;

  void Refresh();
  // Reloads the icon and the money text.
  void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshMoney();
  void RefreshItem();
  void CheckDaily();
  void ShowCoinDot();
  void ShowActDot();
  void ShowAppointDot();
  void OnAdd();

  std::shared_ptr<const ConfItem> m_item;
  std::vector<engine::ScopedConnection> m_listeners;
  engine::ScopedConnection m_addClick;
  engine::ScopedConnection m_itemClick;
};

}  // namespace game
