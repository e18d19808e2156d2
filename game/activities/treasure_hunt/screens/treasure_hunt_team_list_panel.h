// Finding a dig team on the task map: the list, the search screen and team creation or renaming.
//
// TreasureHuntTeamListPanel
//   opening          CSTeamList (ETP_Dig); shows once a 5252 has come, whatever its code (dropped on hide)
//   shown            the search cleared; create and quick join only without a team
//   5252             kept; the list redrawn when shown. Count: "Code_TreasureHunt_8"
//   search           a whole number typed: CSTeamSeek; anything else nothing. 5256 refused: its tip, the
//                    no-team view; found: the one team, until the search is cleared
//   join (a row)     no team: joined; the own team: 36007; another team: dialog 36006, whose OK holds the
//                    team and sends CSTeamLeave, and the dig play's next Team_Leave joins it
//   joining          an open team: CSTeamJoin {the team}; a locked one: the password dialog (a whole number
//                    up to "teamPWDLength"'s second value), empty: 41010
//   quick join       the first open team with fewer than four members; none: 41011
//   Team_TeamCreate  (shown) the team detail screen opens and the list closes
// TreasureHuntSearchTeamPanel: the search alone; its result row joins no one
// TreasureHuntTeamCreatePanel, opened with true (create) or false (rename)
//   create           "Code_TreasureHunt_5" with the player's name, no password
//   rename           the team's name and password (the leader's own screen is the only one that shows it)
//   OK               the name trimmed; width outside "teamNameLength": 41002; a bad word: 40000; else
//                    CSTeamCreate {ETP_Dig, the level, name, password as typed} or CSTeamName, and it closes
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DTeamInfo;
class SCTeamList;
class SCTeamSeek;
}  // namespace pb

namespace game {

class TreasureHuntTeamListItem;

class TreasureHuntTeamListPanel final : public engine::Cloneable<TreasureHuntTeamListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntTeamListPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* m_teamListGo = nullptr;
  engine::GameObject* m_noTeamGo = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Text* m_teamCountLb = nullptr;
  engine::ui::InputField* m_searchInput = nullptr;
  engine::ui::Button* m_searchBtn = nullptr;
  engine::ui::Button* m_clearSearchBtn = nullptr;
  engine::ui::Button* m_createTeamBtn = nullptr;
  engine::ui::Button* m_refreshBtn = nullptr;
  engine::ui::Button* m_quickJoinBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntTeamListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_teamListMsg != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnSearchClick();
  void OnClearSearchClick();
  void OnQuickJoinClick();
  void OnItemClick(UIListItem* item);
  void Join(const std::shared_ptr<pb::DTeamInfo>& team);

  const std::shared_ptr<pb::DTeamInfo>& JoinToTeamInfo() const { return m_joinToTeamInfo; }

 private:
  void ShowTeamList(bool show);
  void Redraw();
  void JoinTeam(const std::shared_ptr<pb::DTeamInfo>& team);
  std::vector<std::shared_ptr<pb::DTeamInfo>> Listed() const;

  TreasureHuntTeamListPanel* m_panel = nullptr;
  std::shared_ptr<const pb::SCTeamList> m_teamListMsg;
  std::shared_ptr<const pb::SCTeamSeek> m_teamSeekMsg;
  std::shared_ptr<pb::DTeamInfo> m_joinToTeamInfo;
};

class TreasureHuntSearchTeamPanel final : public engine::Cloneable<TreasureHuntSearchTeamPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntSearchTeamPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  TreasureHuntTeamListItem* m_teamItem = nullptr;
  engine::GameObject* m_noTeamGo = nullptr;
  engine::ui::InputField* m_teamIdInput = nullptr;
  engine::ui::Button* m_searchBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntSearchTeamCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnSearchClick();

 private:
  TreasureHuntSearchTeamPanel* m_panel = nullptr;
};

class TreasureHuntTeamCreatePanel final : public engine::Cloneable<TreasureHuntTeamCreatePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntTeamCreatePanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Text* m_titleLb = nullptr;
  engine::ui::InputField* m_nameInput = nullptr;
  engine::ui::InputField* m_passwordInput = nullptr;
  engine::ui::Button* m_okBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntTeamCreateCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Takes a bool: true to create, false to rename.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnOkClick();

 private:
  TreasureHuntTeamCreatePanel* m_panel = nullptr;
  bool m_isCreate = true;
};

}  // namespace game
