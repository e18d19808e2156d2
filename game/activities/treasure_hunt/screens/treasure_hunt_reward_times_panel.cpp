/*
 * Lets a team member pick how many reward times to take and previews the cost before anything is
 * sent. The panel finds its widgets and forwards clicks, while the controller keeps the pick in
 * m_choice, which is created on each show, so the button handlers do nothing before the first one.
 * A step that changes m_choice redraws the whole screen, whereas a change of money redraws just
 * the costs. OK compares both costs with the money held at that moment, then either opens a dialog
 * and leaves the screen up, or sends the own times and closes.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_reward_times_panel.h"

#include <string>
#include <utility>

#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/team.msg.h"

namespace game {

namespace {

constexpr int kShortOfCoins = 41006;
constexpr int kShortOfGold = 41007;

}  // namespace

void TreasureHuntRewardTimesSettingPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_teamTimesLb = FindWidget<engine::ui::Text>("m_teamTimesLb");
  m_teamTimesProgress = FindWidget<engine::ui::Slider>("m_teamTimesProgress");
  m_maxTeamTimesGo = FindObject("m_maxTeamTimesGo");
  m_myTimesLb = FindWidget<engine::ui::Text>("m_myTimesLb");
  m_decBtn = FindWidget<engine::ui::Button>("m_decBtn");
  m_incBtn = FindWidget<engine::ui::Button>("m_incBtn");
  m_maxBtn = FindWidget<engine::ui::Button>("m_maxBtn");
  m_costCoinLb = FindWidget<engine::ui::Text>("m_costCoinLb");
  m_costGoldLb = FindWidget<engine::ui::Text>("m_costGoldLb");
  m_freeNumGo = FindObject("m_freeNumGo");
  m_freeNumLb = FindWidget<engine::ui::Text>("m_freeNumLb");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  // The click handlers capture this raw pointer, so the controller must be attached before OnInit
  // runs and must stay alive as long as the connections in m_clicks.
  auto* setting = static_cast<TreasureHuntRewardTimesSettingCtrl*>(ctrl());
  const auto on = [this, setting](engine::ui::Button* button,
                                  void (TreasureHuntRewardTimesSettingCtrl::*action)()) {
    m_clicks.Add(BindClick(button, this, [setting, action] { (setting->*action)(); }));
  };
  on(m_decBtn, &TreasureHuntRewardTimesSettingCtrl::OnDecClick);
  on(m_incBtn, &TreasureHuntRewardTimesSettingCtrl::OnIncClick);
  on(m_maxBtn, &TreasureHuntRewardTimesSettingCtrl::OnMaxClick);
  on(m_okBtn, &TreasureHuntRewardTimesSettingCtrl::OnOkClick);
  m_clicks.Add(BindClick(m_closeBtn, this, [setting] { setting->ClosePanel(); }));
}

void TreasureHuntRewardTimesSettingPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntRewardTimesSettingCtrl::Init() {
  m_panel = static_cast<TreasureHuntRewardTimesSettingPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntRewardTimesSettingCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Player_MoneyChange, MessengerCallback<>::Bind(this, [this] {
                      // A hidden panel can skip this, because OnPanelShow redraws everything,
                      // costs included, the next time it opens.
                      if (m_panel && m_panel->Visible()) RedrawCosts();
                    }));
}

void TreasureHuntRewardTimesSettingCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for an empty any or for any type other than Opening,
  // and both counts then start at 0 instead of throwing.
  const auto* opening = std::any_cast<Opening>(&data);
  m_choice.emplace(opening ? opening->first : 0, opening ? opening->second : 0, hunt_screens::MaxTimes());
  Redraw();
}

void TreasureHuntRewardTimesSettingCtrl::OnDecClick() {
  // A refused step returns false and leaves the screen as it is, for example when the own times
  // are already 0.
  if (m_choice && m_choice->Decrease()) Redraw();
}

void TreasureHuntRewardTimesSettingCtrl::OnIncClick() {
  if (m_choice && m_choice->Increase()) Redraw();
}

void TreasureHuntRewardTimesSettingCtrl::OnMaxClick() {
  if (m_choice && m_choice->Maximum()) Redraw();
}

void TreasureHuntRewardTimesSettingCtrl::Redraw() {
  if (!m_panel || !m_choice) return;
  SetText(m_panel->m_teamTimesLb, std::to_string(m_choice->teamTimes()));
  if (m_panel->m_teamTimesProgress) m_panel->m_teamTimesProgress->setValue(m_choice->Fill());
  SetShown(m_panel->m_maxTeamTimesGo, m_choice->AtMax());
  SetText(m_panel->m_myTimesLb, std::to_string(m_choice->myTimes()));
  RedrawCosts();
  // Depends on the team times and not on the own ones: at 4 digs a time, 3 team times need 12
  // digs, so 10 free digs left are all used and 2 digs remain to be paid in coins.
  const std::int32_t freeDigs =
      FreeDigsUsed(hunt_screens::DigNum(), m_choice->teamTimes(), hunt_screens::FreeDigsLeft());
  SetShown(m_panel->m_freeNumGo, freeDigs > 0);
  SetText(m_panel->m_freeNumLb, std::to_string(freeDigs));
}

void TreasureHuntRewardTimesSettingCtrl::RedrawCosts() {
  // Repeats the check made in Redraw because the money event calls this method directly.
  if (!m_panel || !m_choice) return;
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  SetText(m_panel->m_costCoinLb,
          hunt_screens::CostText(hunt.GetCostCoin(m_choice->teamTimes()), pb::EMoney::Coin));
  SetText(m_panel->m_costGoldLb,
          hunt_screens::CostText(hunt.GetCostGold(m_choice->myTimes()), pb::EMoney::Gold));
}

void TreasureHuntRewardTimesSettingCtrl::OnOkClick() {
  if (!m_choice) return;
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  // Costs and money are read again here rather than taken from the labels, so OK judges the
  // current amounts.
  const std::int64_t coinCost = hunt.GetCostCoin(m_choice->teamTimes());
  const std::int64_t goldCost = hunt.GetCostGold(m_choice->myTimes());
  const std::int64_t coins = CommonUtils::GetMoney(pb::EMoney::Coin);
  const std::int64_t gold = CommonUtils::GetMoney(pb::EMoney::Gold);
  // Reports one shortage at a time, coins first. With 50 coins against a cost of 120 the dialog
  // gets 70, even if gold is short as well; the gold dialog can appear on a later press, once the
  // coins suffice.
  switch (FirstShortage(coins, coinCost, gold, goldCost)) {
    case Shortage::Coin:
      PopupManager::ShowDialog(kShortOfCoins, [] { hunt_screens::Open("AddCoinPanel"); }, nullptr,
                               {std::to_string(coinCost - coins)});
      return;
    case Shortage::Gold:
      PopupManager::ShowDialog(kShortOfGold, [] { hunt_screens::Open("BankPanel"); }, nullptr,
                               {std::to_string(goldCost - gold)});
      return;
    case Shortage::None:
      break;
  }
  auto times = std::make_shared<pb::CSTeamMemberTimes>();
  // Just the own times go into the message; the team times in m_choice serve the preview and the
  // coin check.
  times->setRewardTimes(m_choice->myTimes());
  hunt_screens::Send(times);
  ClosePanel();
}

}  // namespace game
