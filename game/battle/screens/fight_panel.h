// The overlay of a staged fight (layer Desktop): the stage title, its buff, the home challenge's star
// conditions, the teammate's head, the speed toggles, the union contest's damage counter, the quit button
// and the skill timeline. Everything is recomputed from the battle module on each show; in between only the
// game events below, the timeline and the time-limit condition rows change it.
//
//   game event                        what the screen does (also while hidden: registered once, at creation)
//   Battle_FighterDie                 the timeline drops the dead fighter's slot
//   Battle_UsingAngerSkill            timeline and speed toggles hidden while an anger skill pauses the fight
//   Battle_ClearBattleInfo            the timeline is cleared
//   Battle_SpeedUpTimesChange         the toggles show the module's gear, sending nothing
//   Battle_TotalHurtToMonsterChange   while shown: the damage counter counts up to the module's total (0.25
//   s)
//
//   the player                        request
//   turns a speed toggle on           CSFightSpeed: gear 1 when the first toggle is on, else gear 2
//   turns the last toggle on off      CSFightSpeed: gear 0
//   confirms quit (dialog 32006)      CSFightLeave when entered; then the mode's screen, or the place fight
//
// The counter shows whole bars of "unionContestHurtValuePerBar" damage and the rest as "{0}/{1}"; a bar
// size of 0 or less hides it (logged).
#pragma once

#include <any>
#include <array>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/battle/screens/stage_buff_block.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace engine::ui {
class Slider;
}

namespace game {

class FighterEntity;
class PlayerEntity;
class RoleHeadInfo;
class SkillTimeline;
class UIList;

class FightPanel final : public engine::Cloneable<FightPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FightPanel";

  engine::ui::Button* m_quitChallengeBtn = nullptr;
  engine::GameObject* m_playersGo = nullptr;
  engine::GameObject* m_teammateGo = nullptr;
  RoleHeadInfo* teammateHead = nullptr;
  StageBuffBlock stageBuff;  // btnBuff, imgBuff, txtBuffName, lstBuffs, goBuffDesc, btnCloseInfo
  UIList* lstConditions = nullptr;
  SkillTimeline* m_skillTimeline = nullptr;
  engine::GameObject* m_speedUpGo = nullptr;
  std::array<engine::ui::Toggle*, 2> m_speedUpToggles{};  // gear 1, gear 2
  engine::GameObject* m_unionContestGo = nullptr;
  engine::ui::Text* m_contestNameLb = nullptr;
  engine::GameObject* m_hurtCountGo = nullptr;
  engine::ui::Text* m_hurtCountLb = nullptr;
  engine::ui::Text* m_hurtProgressLb = nullptr;
  engine::ui::Slider* m_hurtProgressSld = nullptr;
  engine::GameObject* m_titleGo = nullptr;
  engine::ui::Text* m_titleLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_inputs;
};

class FightCtrl final : public BaseCtrl {
 public:
  static constexpr float kHurtCountSeconds = 0.25f;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnQuitChallengeClick();
  void OnSpeedUpChange(bool isOn);

  std::int64_t TotalHurt() const { return m_totalHurt; }

 private:
  void RefreshInfo();
  void RefreshTeammate(std::int32_t stageType);
  void RefreshSpeedToggles(std::int32_t stageType);
  void RefreshUnionContest(std::int32_t stageType);
  void ReflectSpeedGear();
  void OnFighterDie(FighterEntity* fighter);
  void OnUsingAngerSkill(PlayerEntity* player, bool isUsing);
  void OnClearBattleInfo();
  void OnBattle_TotalHurtToMonsterChange();
  void KillHurtCount();
  void RedrawHurt();

  FightPanel* m_panel = nullptr;
  bool m_dontSendSpeedUpMsg = false;
  std::int64_t m_totalHurt = 0;
  std::int64_t m_hurtPerBar = 0;  // the contest's bar size, read when the counter shows
  int m_totalHurtTweener = 0;     // the running count-up's tween id; 0 for none
};

}  // namespace game
