// The screens that bring a player into a union and shape its public settings.
//
//   FactionlistPanel     shown: create and quick join only outside a union, the applied-to unions (again on
//                        Union_InfoChange), a search at once. btnSearch: CSUnionQuery with the name as typed
//                        (1704 replaces the rows); btnQuickJoin: CSUnionJoin 0; btnCreate: the founding
//                        screen. 1710 0: CSUnionInfo, and when already in a union the list closes for the
//                        union tab
//   JoinFactionPanel     opened with a DUnion: CSUnionMember for it, shown once its list came (only lists of
//                        that union are kept). Texts, the member pairs; join (not yours, unlocked, in none)
//                        and withdraw (an application pending). 1710 0: CSUnionInfo, then the withdraw button
//                        while the application waits, else closed for the union tab; 1712 0: closed
//   FactionEstablishPanel  emptied when shown; create: union_requests::Founding; 1706 0 closes the list and
//                        itself for the union tab
//   FactionEDITPanel     MyUnion's settings; confirm: union_requests::Settings; 1716 0 closes it
//   FactionSlogonPanel   one row per "Code_Faction_Slogon" piece; confirm closes it and announces the last
//                        chosen (or the empty text) as Union_SlogonSelected, which every founding and
//                        settings screen puts into its proclamation
// A refusal is the tip of its system message (the checks before sending: their localised tip) and keeps the
// fields as they are.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union.msg.h"

namespace game {

class SwitchBox;

namespace faction_screens {

// The main screen on the union tab, once the player is in a union.
void OpenUnionTab();
// A left/right selector over the join-type texts, made on the template's object and its children
// "txtContent", "btnPre" and "btnNext"; null without the object.
SwitchBox* JoinTypeSelector(BasePanel& view, std::string_view name, PanelConnections& clicks);

}  // namespace faction_screens

class FactionlistPanel final : public engine::Cloneable<FactionlistPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionlistPanel";

  engine::ui::InputField* inputName = nullptr;
  engine::ui::Button* btnSearch = nullptr;
  engine::ui::Button* btnQuickJoin = nullptr;
  engine::ui::Button* btnCreate = nullptr;
  UIList* lstUnions = nullptr;
  engine::GameObject* goApplied = nullptr;
  UIList* lstApplied = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionlistCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnSearchClick();
  void OnQuickJoinClick();
  const std::vector<std::shared_ptr<pb::DUnion>>& AllUnions() const { return m_AllUnions; }

 private:
  void ShowApplied();
  void ShowUnions();

  FactionlistPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DUnion>> m_AllUnions;
};

class JoinFactionPanel final : public engine::Cloneable<JoinFactionPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "JoinFactionPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::ui::Text* txtMinCombat = nullptr;
  engine::ui::Text* txtProclaim = nullptr;
  engine::ui::Text* txtJoinType = nullptr;
  engine::ui::Button* btnJoin = nullptr;
  engine::ui::Button* btnWithdraw = nullptr;
  UIList* lstMembers = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class JoinFactionCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_allMembers != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnJoinClick();
  void OnWithdrawClick();

 private:
  void ShowUnion();

  JoinFactionPanel* m_panel = nullptr;
  std::shared_ptr<pb::DUnion> m_dUnion;
  std::shared_ptr<std::vector<std::shared_ptr<pb::DUnionMember>>> m_allMembers;
};

class FactionEstablishPanel final : public engine::Cloneable<FactionEstablishPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionEstablishPanel";

  engine::ui::InputField* inputName = nullptr;
  engine::ui::InputField* inputProclaim = nullptr;
  engine::ui::InputField* inputMinCombat = nullptr;
  SwitchBox* switchJoinType = nullptr;
  engine::ui::Button* btnSlogan = nullptr;
  engine::ui::Button* btnCreate = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionEstablishCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnCreateClick();

 private:
  FactionEstablishPanel* m_panel = nullptr;
};

class FactionEDITPanel final : public engine::Cloneable<FactionEDITPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionEDITPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::InputField* inputProclaim = nullptr;
  engine::ui::InputField* inputMinCombat = nullptr;
  SwitchBox* switchJoinType = nullptr;
  engine::ui::Button* btnSlogan = nullptr;
  engine::ui::Button* btnConfirm = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionEDITCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnConfirmClick();

 private:
  FactionEDITPanel* m_panel = nullptr;
};

class FactionSlogonItem final : public engine::Cloneable<FactionSlogonItem, UIListItem> {
 public:
  FactionSlogonItem() = default;
  FactionSlogonItem(const FactionSlogonItem& other) : Cloneable(other) {}

  engine::ui::Text* txtSlogan = nullptr;
  engine::ui::Toggle* tglChoose = nullptr;

  void UpdateData(const std::any& data) override;
  const std::string& slogan() const { return m_slogan; }

 private:
  std::string m_slogan;
};

class FactionSlogonPanel final : public engine::Cloneable<FactionSlogonPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FactionSlogonPanel";

  UIList* lstSlogans = nullptr;
  engine::ui::Button* btnConfirm = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FactionSlogonCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnConfirmClick();

 private:
  FactionSlogonPanel* m_panel = nullptr;
};

}  // namespace game
