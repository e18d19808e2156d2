// The screens of an arena run: the ladder (ArenaMainPanel), the fight-start banner, the stage result and the
// final win.
//
//   ArenaMainPanel         asks for the state (opens at once once one is held); refreshed on show and on
//                          Arena_InfoChange: the time to the settlement (never below 0, each frame), the
//                          ladder c + 10 down to max(1, c - 10) with arena c centred, today's and yesterday's
//                          rank ("Code_Arena_1"); buttons to the rankings, first passes, introduction
//   ArenaItem              title, text, picture; the featured player and count, or neither; the pass reward
//                          (arenas from c on), the fight button (c: CSArenaFightDeploy), the passed mark (<c)
//   ArenaFightStartPanel   the stage's banner (the last for the final stage), closed after 3 s of real time;
//                          a single-stage arena closes it at once
//   ArenaFightResultPanel  the track of the arena's stages up to the one just won; the next fight (under the
//                          mask: the next stage) or, after the last, the reward; the back key does nothing
//   ArenaFightFinalWinPanel  the pass reward, the rank change, a shortcut; closing flies the rewards, then
//                          goes to the chosen shortcut (the fight stopped) or back to the hall's arena
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DArenaProgress;
class DProduce;
}  // namespace pb

namespace game {

class RedPoint;
class RoleHeadInfo;

class ArenaMainPanel final : public engine::Cloneable<ArenaMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaMainPanel";

  engine::ui::Text* m_leftTimeLb = nullptr;
  engine::ui::Button* m_introduceBtn = nullptr;
  UIList* m_arenaList = nullptr;
  engine::ui::Button* m_arenaRankBtn = nullptr;
  engine::ui::Text* m_arenaRankLb = nullptr;
  engine::ui::Button* m_arenaRankCopyBtn = nullptr;
  engine::ui::Text* m_arenaRankCopyLb = nullptr;
  engine::ui::Button* m_firstPassBtn = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;
  RedPoint* m_rewardRpt = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ArenaMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;

  void Refresh();

 private:
  void RefreshTime();
  void RefreshList();
  void RefreshRanks();
  void CentreCurrent();

  ArenaMainPanel* m_panel = nullptr;
};

class ArenaItem final : public engine::Cloneable<ArenaItem, UIListItem> {
 public:
  ArenaItem() = default;
  ArenaItem(const ArenaItem& other) : Cloneable(other) {}

  engine::ui::Text* m_titleLb = nullptr;
  engine::ui::Text* m_contentLb = nullptr;
  engine::ui::Image* m_icon = nullptr;
  RoleHeadInfo* m_roleInfo = nullptr;
  engine::ui::Text* m_playerCountLb = nullptr;
  engine::GameObject* m_playersGo = nullptr;
  engine::ui::Button* m_playersBtn = nullptr;
  UIList* m_rewardList = nullptr;
  engine::ui::Button* m_fightBtn = nullptr;
  engine::GameObject* m_hasAttackedGo = nullptr;

  // Takes a std::shared_ptr<pb::DArenaProgress>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DArenaProgress>& Data() const { return m_dArenaProgress; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_clicks;
  std::shared_ptr<pb::DArenaProgress> m_dArenaProgress;
};

class ArenaFightStartPanel final : public engine::Cloneable<ArenaFightStartPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaFightStartPanel";

  std::vector<engine::GameObject*> m_fightGo;
  float m_autoCloseTime = 3;

 protected:
  void OnInit() override;
};

class ArenaFightStartCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  float closeTime() const { return m_closeTime; }

 private:
  ArenaFightStartPanel* m_panel = nullptr;
  float m_closeTime = 0;
};

class ArenaFightResultPanel final : public engine::Cloneable<ArenaFightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaFightResultPanel";

  std::vector<engine::ui::Toggle*> m_toggles;
  std::vector<engine::GameObject*> m_fightedFlagGo;
  std::vector<engine::GameObject*> m_animFightedFlagGo;
  std::vector<engine::GameObject*> m_linesGo;
  engine::ui::Button* m_nextFightBtn = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ArenaFightResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override {}

  void OnNextFightClick();
  void OnRewardClick();

 private:
  ArenaFightResultPanel* m_panel = nullptr;
};

class ArenaFightFinalWinPanel final : public engine::Cloneable<ArenaFightFinalWinPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaFightFinalWinPanel";

  UIList* m_rewardList = nullptr;
  engine::GameObject* m_notInRankGo = nullptr;
  engine::ui::Text* m_notInRankLb = nullptr;
  engine::GameObject* m_unchangeGo = nullptr;
  engine::ui::Text* m_unchangeLb = nullptr;
  engine::GameObject* m_changeGo = nullptr;
  engine::ui::Text* m_changeFromLb = nullptr;
  engine::ui::Text* m_changeToLb = nullptr;
  engine::ui::Button* m_gotoLotteryBtn = nullptr;
  engine::ui::Button* m_gotoAssistantOrderBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ArenaFightFinalWinCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { Close(); }

  void Close();
  void GotoLottery();
  void GotoAssistantOrder();

 private:
  void NextStep();

  ArenaFightFinalWinPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DProduce>> m_produceList;
  bool m_gotoLottery = false;
  bool m_gotoAssistantOrder = false;
  engine::ScopedConnection m_bootyEnd;
};

}  // namespace game
