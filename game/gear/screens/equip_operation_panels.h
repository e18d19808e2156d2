// The equipment operations' own screens: the refine result (keep the new value or pay to take the old one
// back), the dismantle result (revealed row by row, then the gains to the reward overlay), and the
// strengthen, refine and transfer screens of two pieces side by side.
//
//   ChangePropResultPanel  an SCEquipRefine: the piece found among the worn ones, else in the bag; a worse
//                          new value shows the take-back group ("recoverGold") and puts the close button at
//                          x 191, else at x 0; close keeps (CSEquipRefineRegain false), btnRev takes back
//                          (true)
//   EquipSplitResultPanel  a DDecompose list: all but the last 30 at once, then one row every second frame
//                          while shown, the newest kept in view; the close button after the last; closing
//                          opens GetBootyPanel with every gain (sn and count paired within both lists), in
//                          order
//   EquipStrengthenPanel   [piece, material]: the piece and its +1 preview; OK without material tip 10508,
//                          else CSEquipIntensify under the wait indicator; the reply for the piece writes a
//                          new level (10 then 9, "UI_EquipStrengthen_4") or not ("UI_EquipStrengthen_5") and
//                          closes; a reply for another piece is logged and ignored
//   EquipChangePropPanel   [piece, material]: extras with empty rows up to six, the first empty (or the
//                          smallest) preselected; refine sends CSEquipRefine at the selected row; ret true
//                          closes 0.1 s of game time later, ret false leaves only the close button
//   EquipTransPropPanel    [worn, material]: locked 10512; coin short of the refine row's transfer price (or
//                          no row) 5001; else CSEquipTransfer; ret true swaps the sides, tip 10513 and
//                          closes; false tip 10514
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/gear/screens/equip_widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DDecompose;
class SCEquipIntensify;
class SCEquipRefine;
class SCEquipTransfer;
}  // namespace pb

namespace game {

class ConfItem;

class ChangePropResultPanel final : public engine::Cloneable<ChangePropResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ChangePropResultPanel";
  static constexpr float kCloseXWithTakeBack = 191;

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* btnRev = nullptr;
  EquipProp* equipProp = nullptr;
  EquipProp* newEquipProp = nullptr;
  engine::ui::Text* labJade = nullptr;
  engine::GameObject* layRev = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ChangePropResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnCloseClick();
  void OnRevClick();

 private:
  void Settle(bool isRegain);

  ChangePropResultPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCEquipRefine> m_data;
};

class EquipSplitResultItem final : public engine::Cloneable<EquipSplitResultItem, UIListItem> {
 public:
  EquipSplitResultItem() = default;
  EquipSplitResultItem(const EquipSplitResultItem& other) : Cloneable(other) {}
  // Takes a shared DDecompose.
  void UpdateData(const std::any& data) override;
};

class EquipSplitResultPanel final : public engine::Cloneable<EquipSplitResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipSplitResultPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstResult = nullptr;
  engine::ui::ScrollRect* slvItems = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipSplitResultCtrl final : public BaseCtrl {
 public:
  static constexpr std::size_t kRevealed = 30;

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  void OnCloseClick();

  std::size_t shownRows() const { return m_Idx; }

 private:
  void ShowRowsUpTo(std::size_t count);
  void KeepNewestInView();

  EquipSplitResultPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<pb::DDecompose>> m_data;
  std::size_t m_Idx = 0;
  std::int32_t m_PauseCount = 0;
  std::int32_t m_PauseSet = 1;
};

class EquipStrengthenPanel final : public engine::Cloneable<EquipStrengthenPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipStrengthenPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* m_closeBtn2 = nullptr;
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Text* labLeftName = nullptr;
  engine::ui::Text* labRightName = nullptr;
  EquipItem* leftEquipItem = nullptr;
  EquipItem* rightEquipItem = nullptr;
  EquipItem* addEquipItem = nullptr;
  EquipProp* leftEquip = nullptr;
  EquipProp* RightEquip = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipStrengthenCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void DeInit() override;
  void OnAddItem(const std::shared_ptr<pb::DItem>& material);
  void OnOKClick();

 private:
  void ShowInfo();
  void OnSCEquipIntensify(const pb::SCEquipIntensify& reply);

  EquipStrengthenPanel* m_panel = nullptr;
  std::shared_ptr<pb::DItem> m_item;
  std::shared_ptr<pb::DItem> m_addItem;
  std::shared_ptr<const ConfItem> m_cfgItem;
  engine::ScopedConnection m_reply;
};

// The two pieces of the refine and transfer screens: names, cells, main attributes and extra rows.
struct PairViews {
  engine::ui::Text* labLeftName = nullptr;
  engine::ui::Text* labRightName = nullptr;
  EquipItem* leftEquip = nullptr;
  EquipItem* rightEquip = nullptr;
  EquipProp* leftProb = nullptr;
  EquipProp* rightProb = nullptr;
  UIList* lstLeftProps = nullptr;
  UIList* lstRightProps = nullptr;
  engine::ui::Text* labShell = nullptr;

  void Bind(const BasePanel& panel);
};

class EquipChangePropPanel final : public engine::Cloneable<EquipChangePropPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipChangePropPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* m_closeBtn2 = nullptr;
  engine::ui::Button* btnRefine = nullptr;
  PairViews views;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipChangePropCtrl final : public BaseCtrl {
 public:
  static constexpr float kCloseDelay = 0.1f;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void DeInit() override;
  std::int32_t GetSelectIdx() const;
  void OnRefineClick();

  std::int32_t emptyIdx() const { return m_emptyIdx; }

 private:
  void ShowResult(const std::shared_ptr<pb::SCEquipRefine>& reply);
  void OnCloseLater(const Quillon::UserData&);
  void SetResponding(bool closeToo, bool refineToo);

  EquipChangePropPanel* m_panel = nullptr;
  std::shared_ptr<pb::DItem> leftItem;
  std::shared_ptr<pb::DItem> rightItem;
  std::int32_t m_emptyIdx = -1;
  std::shared_ptr<pb::SCEquipRefine> m_resp;
};

class EquipTransPropPanel final : public engine::Cloneable<EquipTransPropPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipTransPropPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* m_closeBtn2 = nullptr;
  engine::ui::Button* btnTrans = nullptr;
  PairViews views;
  engine::ui::Text* labLeftLv = nullptr;
  engine::ui::Text* labRightLv = nullptr;
  engine::ui::Text* labLeftSuitName = nullptr;
  engine::ui::Text* labLeftSuitLv = nullptr;
  engine::ui::Text* labRightSuitName = nullptr;
  engine::ui::Text* labRightSuitLv = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipTransPropCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnTransClick();

  bool isShellOK() const { return m_isShellOK; }

 private:
  void OnSCEquipTransfer(const pb::SCEquipTransfer& reply);

  EquipTransPropPanel* m_panel = nullptr;
  std::shared_ptr<pb::DItem> leftItem;
  std::shared_ptr<pb::DItem> rightItem;
  std::vector<std::any> lstLeft;
  std::vector<std::any> lstRight;
  bool m_isShellOK = false;
};

}  // namespace game
