// The member's own reward times, opened with (team times, own reward times), with a preview of the team
// times, both costs and the free digs they use.
//
//   steps        decrease while own > 0; increase and maximum while team < the level's maxTimes; both move
//                together
//   shown        team times with its bar (empty for a level without a maximum) and maximum mark; own
//                times; coin cost of the team times (0 in help mode, free digs first) and gold cost of the
//                own times, each red when the player holds less; the free digs used
//   Player_MoneyChange  (shown) the costs again
//   OK           short of coins: dialog 41006 (shortfall; OK opens AddCoinPanel); else short of gold: 41007
//                (shortfall; OK opens BankPanel); else CSTeamMemberTimes and the screen closes
#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "engine/callback.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class TreasureHuntRewardTimesSettingPanel final
    : public engine::Cloneable<TreasureHuntRewardTimesSettingPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntRewardTimesSettingPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_teamTimesLb = nullptr;
  engine::ui::Slider* m_teamTimesProgress = nullptr;
  engine::GameObject* m_maxTeamTimesGo = nullptr;
  engine::ui::Text* m_myTimesLb = nullptr;
  engine::ui::Button* m_decBtn = nullptr;
  engine::ui::Button* m_incBtn = nullptr;
  engine::ui::Button* m_maxBtn = nullptr;
  engine::ui::Text* m_costCoinLb = nullptr;
  engine::ui::Text* m_costGoldLb = nullptr;
  engine::GameObject* m_freeNumGo = nullptr;
  engine::ui::Text* m_freeNumLb = nullptr;
  engine::ui::Button* m_okBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntRewardTimesSettingCtrl final : public BaseCtrl {
 public:
  using Opening = std::pair<std::int32_t, std::int32_t>;  // team times, own reward times

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnDecClick();
  void OnIncClick();
  void OnMaxClick();
  void OnOkClick();

  std::int32_t TeamTimes() const { return m_choice ? m_choice->teamTimes() : 0; }
  std::int32_t MyTimes() const { return m_choice ? m_choice->myTimes() : 0; }

 private:
  void Redraw();
  void RedrawCosts();

  TreasureHuntRewardTimesSettingPanel* m_panel = nullptr;
  std::optional<RewardTimesChoice> m_choice;
};

}  // namespace game
