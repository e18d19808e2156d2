// The coin and action-point top-ups (templates "AddCoin", "AddAct"): what one exchange gives, its gold price
// or that it is free, and the free or paid exchanges left today. Either button sends one exchange; the
// server checks gold and limits and refuses with a system message, shown as a tip, or the rewards popup
// opens. Each screen refreshes when shown and on Player_DailyResetChange (the counters of 2002).
//
//   AddCoinCtrl   counter CoinBuyNum, PlayerModule's coin ladder, coins = the level's buyCoinAddValue;
//                 CSCoinBuy (1133), SCCoinBuy (1134): a popup of item 1 × the level's value at the reply
//   AddActCtrl    counter ActBuyNum, BountyModule's ladder, points = "bountyActBuyAddValue"; CSDailyActBuy
//                 (1131), SCDailyActBuy (1132): a popup of item 3. Also the recovery text (218 with the
//                 minutes per step and the points per step, 219 when none runs) and the time until full,
//                 counted each frame in 64-bit ms so that a far time is not wrapped
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "protocol/cards/daily.msg.h"

namespace game {

// What a top-up screen shows for the next exchange.
struct TopUpOffer {
  bool free = false;
  std::int32_t freeLeft = 0;
  std::int32_t buyLeft = 0;
  std::string cost;  // empty when the ladder has no price for it

  // used: exchanges made today; cost: the price of exchange used + 1 (none: no price, never free).
  static TopUpOffer Of(std::int32_t used, std::optional<std::int32_t> cost, std::int32_t freeTimes,
                       std::int32_t maxTimes);
};

// "hh:mm:ss" until the points are full; 00:00:00 once that time has passed. Hours are not capped at 24.
std::string RecoveryCountdown(std::int64_t fullTimeMs, std::int64_t serverTimeMs);

class TopUpPanel : public BasePanel {
 public:
  engine::ui::Button* btnFree = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::GameObject* goFreeTimes = nullptr;
  engine::GameObject* goBuyTimes = nullptr;
  engine::ui::Text* txtFreeTimes = nullptr;
  engine::ui::Text* txtBuyTimes = nullptr;
  engine::ui::Text* txtCost = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AddCoinPanel final : public engine::Cloneable<AddCoinPanel, TopUpPanel> {
 public:
  static constexpr const char* kClassName = "AddCoinPanel";

  engine::ui::Text* txtCoin = nullptr;

 protected:
  void OnInit() override;
};

class AddActPanel final : public engine::Cloneable<AddActPanel, TopUpPanel> {
 public:
  static constexpr const char* kClassName = "AddActPanel";

  engine::ui::Text* txtAct = nullptr;
  engine::ui::Text* m_recoveryDescLb = nullptr;
  engine::ui::Text* m_recoveryTimeLb = nullptr;

 protected:
  void OnInit() override;
};

// The refresh and the exchange of both screens; a kind gives its counter, ladder, amount and request.
class TopUpCtrl : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Refresh();
  virtual void SendExchange() = 0;

 protected:
  struct Ladder {
    std::optional<std::int32_t> cost;
    std::int32_t freeTimes = 0;
    std::int32_t maxTimes = 0;
  };
  virtual pb::EDailyResetType Counter() const = 0;
  virtual Ladder LadderFor(std::int32_t exchange) const = 0;
  virtual void ShowAmount() = 0;

  TopUpPanel* m_topUp = nullptr;
};

class AddCoinCtrl final : public TopUpCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void SendExchange() override;
  // Coins of one exchange at the player's level now.
  static std::int32_t CoinsPerExchange();

 private:
  pb::EDailyResetType Counter() const override { return pb::EDailyResetType::CoinBuyNum; }
  Ladder LadderFor(std::int32_t exchange) const override;
  void ShowAmount() override;

  AddCoinPanel* m_panel = nullptr;
};

class AddActCtrl final : public TopUpCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  void SendExchange() override;

 private:
  pb::EDailyResetType Counter() const override { return pb::EDailyResetType::ActBuyNum; }
  Ladder LadderFor(std::int32_t exchange) const override;
  void ShowAmount() override;
  void ShowRecovery();
  void ShowCountdown();

  AddActPanel* m_panel = nullptr;
};

}  // namespace game
