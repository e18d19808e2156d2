/*
 * Lets a member choose fights and reward multiple and shows what they cost. The panel finds its
 * widgets and passes clicks to the controller, which holds the two counts and the bounty row
 * fetched at each opening. The steps and the maximum buttons all end in SetTimes, which stores a
 * payable choice and writes the texts. No counts are sent until OK.
 */
#include "game/activities/bounty/bounty_setting_panel.h"

#include <algorithm>
#include <string>

#include "game/activities/bounty/bounty_module.h"
#include "game/activities/bounty/bounty_rules.h"
#include "game/config/conf_bounty.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/bounty.msg.h"

namespace game {

void BountySettingPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn2 = FindWidget<engine::ui::Button>("m_closeBtn2");
  m_fightTimesLb = FindWidget<engine::ui::Text>("m_fightTimesLb");
  m_fightTimesIncBtn = FindWidget<engine::ui::Button>("m_fightTimesIncBtn");
  m_fightTimesDecBtn = FindWidget<engine::ui::Button>("m_fightTimesDecBtn");
  m_rewardTimesLb = FindWidget<engine::ui::Text>("m_rewardTimesLb");
  m_rewardTimesIncBtn = FindWidget<engine::ui::Button>("m_rewardTimesIncBtn");
  m_rewardTimesDecBtn = FindWidget<engine::ui::Button>("m_rewardTimesDecBtn");
  m_consumeActLb = FindWidget<engine::ui::Text>("m_consumeActLb");
  m_consumeGoldLb = FindWidget<engine::ui::Text>("m_consumeGoldLb");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  btnMaxFightTimes = FindWidget<engine::ui::Button>("btnMaxFightTimes");
  btnMaxRewardTimes = FindWidget<engine::ui::Button>("btnMaxRewardTimes");
  btnAddAct = FindWidget<engine::ui::Button>("btnAddAct");
  btnAddGold = FindWidget<engine::ui::Button>("btnAddGold");
  auto* setting = static_cast<BountySettingCtrl*>(ctrl());
  // Binds a button to a controller method; the connection goes into m_clicks, which OnDeInit
  // clears.
  const auto on = [this, setting](engine::ui::Button* button, void (BountySettingCtrl::*action)()) {
    m_clicks.Add(BindClick(button, this, [setting, action] { (setting->*action)(); }));
  };
  on(m_fightTimesIncBtn, &BountySettingCtrl::OnFightTimesIncClick);
  on(m_fightTimesDecBtn, &BountySettingCtrl::OnFightTimesDecClick);
  on(m_rewardTimesIncBtn, &BountySettingCtrl::OnRewardTimesIncClick);
  on(m_rewardTimesDecBtn, &BountySettingCtrl::OnRewardTimesDecClick);
  on(btnMaxFightTimes, &BountySettingCtrl::OnMaxFightTimesClick);
  on(btnMaxRewardTimes, &BountySettingCtrl::OnMaxRewardTimesClick);
  on(m_okBtn, &BountySettingCtrl::OnOkClick);
  m_clicks.Add(BindClick(m_closeBtn2, this, [setting] { setting->ClosePanel(); }));
  m_clicks.Add(
      BindClick(btnAddAct, this, [] { PanelManager::Instance().Open(PanelRegistry::Find("AddActPanel")); }));
  m_clicks.Add(
      BindClick(btnAddGold, this, [] { PanelManager::Instance().Open(PanelRegistry::Find("BankPanel")); }));
}

void BountySettingPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountySettingCtrl::Init() {
  m_panel = static_cast<BountySettingPanel*>(Panel);
  BaseCtrl::Init();
}

void BountySettingCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_cfgBounty = BountyRules::CurrentBounty();
  std::int32_t fight = 0, reward = 0;
  // Outside the team both counts come back as 0, so the result needs no check: the choice then
  // starts at 0 fights and the least multiple.
  BountyModule::Instance().GetPlayerFightTimes(fight, reward);
  const std::int32_t least = BountyRules::MinRewardTimes();
  // A member who already has fights keeps the recorded multiple, even one below the least.
  if (fight == 0 && reward < least) reward = least;
  // The controller holds the record's counts even when the opening cannot show them.
  m_fightTimes = fight;
  m_rewardTimes = reward;
  SetTimes(fight, reward);
}

// Silent test for the maximum walks; SetTimes would show a shortage tip for each choice it
// refused.
bool BountySettingCtrl::CanPay(std::int32_t fightTimes, std::int32_t rewardTimes) const {
  return m_cfgBounty && BountyRules::CanPay(BountyRules::CostOf(*m_cfgBounty, fightTimes, rewardTimes));
}

void BountySettingCtrl::SetTimes(std::int32_t fightTimes, std::int32_t rewardTimes) {
  if (!m_cfgBounty) return;
  const BountyCost cost = BountyRules::CostOf(*m_cfgBounty, fightTimes, rewardTimes);
  if (CommonUtils::GetMoney(pb::EMoney::Act) < cost.act) {
    CommonUtils::ShowMoneyNotEnough(pb::EMoney::Act);
    return;
  }
  if (CommonUtils::GetMoney(pb::EMoney::Gold) < cost.gold) {
    CommonUtils::ShowMoneyNotEnough(pb::EMoney::Gold);
    return;
  }
  m_fightTimes = fightTimes;
  m_rewardTimes = rewardTimes;
  // The counts are stored even without a panel; only the texts need one.
  if (!m_panel) return;
  SetText(m_panel->m_fightTimesLb, std::to_string(fightTimes));
  SetText(m_panel->m_consumeActLb, std::to_string(cost.act));
  SetText(m_panel->m_rewardTimesLb, std::to_string(rewardTimes));
  SetText(m_panel->m_consumeGoldLb, std::to_string(cost.gold));
}

void BountySettingCtrl::OnFightTimesIncClick() {
  // MaxFightTimes needs the row, so it is checked here before SetTimes makes its own check.
  if (m_cfgBounty)
    SetTimes(std::min(m_fightTimes + 1, BountyRules::MaxFightTimes(*m_cfgBounty)), m_rewardTimes);
}

void BountySettingCtrl::OnFightTimesDecClick() { SetTimes(std::max(m_fightTimes - 1, 0), m_rewardTimes); }

void BountySettingCtrl::OnRewardTimesIncClick() {
  if (m_cfgBounty) SetTimes(m_fightTimes, std::min(m_rewardTimes + 1, m_cfgBounty->maxMultiple()));
}

// The floor is 1 and not the least multiple: with a least multiple of 2, going from 2 to 1 saves
// no gold but halves the action points.
void BountySettingCtrl::OnRewardTimesDecClick() { SetTimes(m_fightTimes, std::max(m_rewardTimes - 1, 1)); }

void BountySettingCtrl::OnMaxFightTimesClick() {
  if (!m_cfgBounty) return;
  // Zero fights cost nothing, so the walk ends at 0 at the latest while no balance is negative.
  for (std::int32_t fight = BountyRules::MaxFightTimes(*m_cfgBounty); fight >= 0; --fight) {
    if (CanPay(fight, m_rewardTimes)) {
      SetTimes(fight, m_rewardTimes);
      return;
    }
  }
}

void BountySettingCtrl::OnMaxRewardTimesClick() {
  if (!m_cfgBounty) return;
  // With 2 fights, 10 action points each and 50 held, multiples 5, 4 and 3 cost 100, 80 and 60; 2
  // costs 40 but also gold for one paid multiple, so without gold the walk ends at 1. If even 1
  // cannot be paid, the counts stay and no tip appears.
  for (std::int32_t reward = m_cfgBounty->maxMultiple(); reward >= 1; --reward) {
    if (CanPay(m_fightTimes, reward)) {
      SetTimes(m_fightTimes, reward);
      return;
    }
  }
}

void BountySettingCtrl::OnOkClick() {
  auto msg = std::make_shared<pb::CSTeamBountyTimes>();
  msg->setFightTimes(m_fightTimes);
  msg->setRewardTimes(m_rewardTimes);
  // The screen closes without waiting for the answer, so a refusal appears as BountyModule's tip
  // and not here.
  ConnectAPI::QueuePacket(msg);
  ClosePanel();
}

}  // namespace game
