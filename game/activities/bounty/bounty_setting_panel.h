// The member's fight count and reward multiple, within the bounty's limits and the player's money.
//
//   opened         the counts of the member record (a member without fights starts at the least multiple,
//                  1 + the month card's free ones); set as SetTimes sets them
//   SetTimes(f, r) the costs of (f, r) paid from what the player holds: stored and shown; else the old
//                  numbers and texts stay and the shortage tip shows, action points first (5003), then gold
//                  (5002)
//   steps          fights 0 to the most (with the month card's extra ones), multiples 1 to maxMultiple; the
//                  two maximum buttons walk down from the top to the first choice the player can pay
//   m_okBtn        CSTeamBountyTimes with both counts, and the screen closes; the record changes with the
//                  server's answer
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class ConfBounty;

class BountySettingPanel final : public engine::Cloneable<BountySettingPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountySettingPanel";

  engine::ui::Button* m_closeBtn2 = nullptr;
  engine::ui::Text* m_fightTimesLb = nullptr;
  engine::ui::Button* m_fightTimesIncBtn = nullptr;
  engine::ui::Button* m_fightTimesDecBtn = nullptr;
  engine::ui::Text* m_rewardTimesLb = nullptr;
  engine::ui::Button* m_rewardTimesIncBtn = nullptr;
  engine::ui::Button* m_rewardTimesDecBtn = nullptr;
  engine::ui::Text* m_consumeActLb = nullptr;
  engine::ui::Text* m_consumeGoldLb = nullptr;
  engine::ui::Button* m_okBtn = nullptr;
  engine::ui::Button* btnMaxFightTimes = nullptr;
  engine::ui::Button* btnMaxRewardTimes = nullptr;
  engine::ui::Button* btnAddAct = nullptr;
  engine::ui::Button* btnAddGold = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountySettingCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  void SetTimes(std::int32_t fightTimes, std::int32_t rewardTimes);
  void OnFightTimesIncClick();
  void OnFightTimesDecClick();
  void OnRewardTimesIncClick();
  void OnRewardTimesDecClick();
  void OnMaxFightTimesClick();
  void OnMaxRewardTimesClick();
  void OnOkClick();

  std::int32_t FightTimes() const { return m_fightTimes; }
  std::int32_t RewardTimes() const { return m_rewardTimes; }

 private:
  bool CanPay(std::int32_t fightTimes, std::int32_t rewardTimes) const;

  BountySettingPanel* m_panel = nullptr;
  std::int32_t m_fightTimes = 0;
  std::int32_t m_rewardTimes = 0;
  std::shared_ptr<const ConfBounty> m_cfgBounty;
};

}  // namespace game
