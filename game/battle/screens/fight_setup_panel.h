// The fight setup screen, shown while the deploy staging holds the stage's monsters on display; opened with
// the pair (stage sn, ECardDeploy kind). An arena opens with arena1 and has a page per stage: the kind in use
// is the opened kind plus the page index.
//
//   shown                 the affix, the race badge "card_series_" + race, the stage buff, the star
//                         conditions (home challenge), the union boss door, the title (chapter stages), a
//                         badge per monster (badge 6 - slot), and the deploy groups: the own one and, when
//                         shown, the partner's (the activity partner, the arena page's read-only opponent)
//   slot k                open by ModBroDeploy order k (the partner's by its own unlocks); a closed slot is
//                         hidden and its lock button shows the unlock hint
//   a change in a group   both groups saved: each sent (CSCardDeploy) when it differs from the stored one;
//   the
//                         server's confirmation (Player_TeamInfoChange) redoes the groups, hidden or not
//   challenge             no open slot left empty (tip 32003, arena: every page's team), then the stage
//                         type's mode starts the fight; none for the place fight and the bounty
//   quick deploy          the recommended deploy of the stage
//   close, back key       the staging stops (its cancel) and the screen closes
//   activity challenge    asks for the activity partner first (CSActivityFightDeploy) and waits for it
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/battle/screens/stage_buff_block.h"
#include "game/player/card_module.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/weapon_records.msg.h"

namespace pb {
class DBro;
}

namespace game {

class CardGroup;
class ConfStage;
class FightSetupMonsterInfo;
class RoleHeadInfo;
class UIList;

class FightSetupPanel final : public engine::Cloneable<FightSetupPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FightSetupPanel";

  engine::ui::Text* m_stageFixLb = nullptr;
  CardGroup* m_selfCardGroup = nullptr;
  std::vector<engine::ui::Button*> m_selfCardsLockBtns;
  RoleHeadInfo* teammateHead = nullptr;
  engine::GameObject* m_teammateDeployGo = nullptr;
  CardGroup* m_teammateCardGroup = nullptr;
  std::vector<engine::ui::Button*> m_teammateCardsLockBtns;
  engine::ui::Button* m_challengeBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* m_quickDeplayBtn2 = nullptr;
  engine::GameObject* goTips = nullptr;
  engine::ui::Button* btnCloseTips = nullptr;
  engine::ui::Button* btnRaceTips = nullptr;
  engine::ui::Image* imgRace = nullptr;
  StageBuffBlock buff;
  UIList* lstConditions = nullptr;
  engine::Transform* m_monsterInfoRootTrans = nullptr;
  std::vector<FightSetupMonsterInfo*> m_monsterInfos;
  engine::GameObject* goUnionBoss = nullptr;
  engine::ui::Text* txtBossName = nullptr;
  engine::ui::Text* txtBossPro = nullptr;
  engine::ui::Image* imgBossPro = nullptr;
  engine::ui::Image* imgBossIcon = nullptr;
  engine::ui::Button* btnMemberList = nullptr;
  engine::GameObject* m_pageGo = nullptr;
  std::vector<engine::ui::Toggle*> m_pageToggles;
  std::vector<engine::GameObject*> m_undeployStatusGo;
  engine::GameObject* m_titleGo = nullptr;
  engine::ui::Text* m_titleLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FightSetupCtrl final : public BaseCtrl {
 public:
  using SelfWeapons = std::vector<std::shared_ptr<pb::DWeaponInfo>>;
  using TeammateWeapons = std::vector<std::shared_ptr<pb::DWeaponDeployInfo>>;

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override { OnCloseClick(); }

  pb::ECardDeploy DeployType() const;
  bool IsArena() const { return m_deployType == pb::ECardDeploy::arena1; }
  std::shared_ptr<pb::DCardDeploy> GetBroDeploy() const;
  int PageIndex() const { return m_pageIndex; }

  // The panel's widgets call these.
  void OnChallengeClick();
  void OnCloseClick();
  void OnQuickDeployClick();
  void OnPageChange(bool isOn);
  void ShowLockTips(std::int32_t order) const;

 private:
  void InitPage();
  void RefreshInfo();
  void ShowUnionBoss();
  void InitMonsterInfos();
  void ShowDeploy();
  void SetTeammateChoices();
  void MarkArenaTeams();
  void SaveDeploy();
  void SaveSelfDeploy();
  void SaveTeammateDeploy();
  bool VerifyDeploy() const;
  bool ShowTeammate() const;
  int StageNum() const;
  std::shared_ptr<pb::DBro> TeammateBro() const;

  FightSetupPanel* m_panel = nullptr;
  std::shared_ptr<const ConfStage> m_cfgStage;
  pb::ECardDeploy m_deployType = pb::ECardDeploy::ECD_EMPTY;
  std::int32_t m_pageIndex = 0;
  bool m_ignorePageChange = false;
  SelfWeapons m_selfWeaponDatas;
  // The card lists are shared with the card groups and the card picker they open.
  std::shared_ptr<CardModule::ItemDatas> m_selfCardDatas;
  TeammateWeapons m_teammateWeaponDatas;
  std::shared_ptr<CardModule::ItemDatas> m_teammateCardDatas;
};

}  // namespace game
