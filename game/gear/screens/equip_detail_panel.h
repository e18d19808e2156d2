// The equipment tips: one piece in detail, or a bag piece beside the piece worn at its part, with the
// operations on them, the recommended one highlighted 0.2 s of game time after the tips fill.
//
//   opened with an EquipShowData   types 1, 2, 3 and a bag piece with its part empty: one view; a bag piece
//   with
//                                  a worn one: the worn piece (with the bag piece as material) in view 0 and
//                                  the bag piece in view 1 (background's child 1, or a clone of child 0 named
//                                  child 0's name + "1"); a bag piece without an item row: the empty view,
//                                  logged
//   put on (btnEquip)              level below lvNeed tip 30; else CSEquipPutOn, closes
//   lock (btnLock)                 CSEquipLock with the opposite; the reply for this piece stores it and
//                                  announces the piece's store; another piece's reply is logged and dropped
//   dismantle (btnSplit)           locked 10529; a worn piece of the part at a lower strengthen level 10562;
//                                  quality 5 and up, or 4 with a tip, asks (10516 / 10536) first; the reply
//                                  closes, a non-empty one shows "UI_EquipDetail_11"
//   strengthen (btnStrengthen)     worn at the top level: closes, tip 10501; material's lvNeed below the next
//                                  level's 10539, its quality 10540, locked 10521, strengthened beyond the
//                                  worn piece 10560; else closes and sends CSEquipIntensify
//   refine (btnChangeProb)         CSEquipRefine at GetMinProbIdx, closes
//   transfer (btnTransform)        worn locked 10512; no refine row of the larger lvNeed, or too little coin,
//                                  5001; else CSEquipTransfer, closes
//   give (btnGive)                 quality 6 and up, a real partner within "itemDailyCPDonateHumanLvGap"
//                                  levels, and no put-on tip: the dialog "Code_Equip_Give_Confirm", then
//                                  CSItemCPDonate; its reply's sysMsg as a tip, or closes
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/gear/screens/equip_widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace pb {
class SCEquipDecompose;
class SCEquipLock;
class SCItemCPDonate;
}  // namespace pb

namespace game {

class ConfItem;
class EquipDetailCtrl;

class EquipTips final : public engine::Cloneable<EquipTips> {
 public:
  static constexpr float kHighlightDelay = 0.2f;
  static constexpr std::size_t kMaxExtras = 6;

  EquipTips() = default;
  // A clone finds its own widgets and hears its own buttons.
  EquipTips(const EquipTips& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Text* labName = nullptr;
  engine::ui::Text* labReqLv = nullptr;
  engine::GameObject* goStatus = nullptr;
  engine::ui::Button* btnLock = nullptr;
  EquipProp* baseEquipProb = nullptr;
  engine::GameObject* lstAllExProb = nullptr;
  engine::ui::Text* labJiPin = nullptr;
  engine::GameObject* suitName = nullptr;
  engine::GameObject* suitObj = nullptr;
  engine::ui::Text* labSuitName = nullptr;
  engine::ui::Text* labSuitStatus = nullptr;
  engine::ui::Text* labDesc3 = nullptr;
  engine::ui::Text* labDesc5 = nullptr;
  engine::GameObject* allBtn = nullptr;
  engine::GameObject* layBtnLeft = nullptr;
  engine::GameObject* layBtnRight = nullptr;
  engine::ui::Button* btnEquip = nullptr;
  engine::ui::Button* btnSplit = nullptr;
  engine::ui::Button* btnGive = nullptr;
  engine::ui::Button* btnStrengthen = nullptr;
  engine::ui::Button* btnChangeProb = nullptr;
  engine::ui::Button* btnTransform = nullptr;
  engine::GameObject* btnEffect = nullptr;

  void Init(const EquipShowData& data, EquipDetailCtrl* parentCtrl);
  void ShowSuit();
  void ShowButton();
  void ShowDegree(std::int32_t intensifyValue);
  void ShowSelectedProp();
  std::int32_t GetMinProbIdx() const;
  EquipProp* GetExEquipProb(std::int32_t idx);
  void SetLockStatus(bool SendEvent);
  void OnAddConfirm();

  void OnLockClick();
  void OnEquipClick();
  void OnSplitClick();
  void OnStrengthenClick();
  void OnChangeProbClick();
  void OnTransformClick();
  void OnGiveClick();

  const std::shared_ptr<pb::DItem>& item() const { return m_item; }
  const std::shared_ptr<pb::DItem>& selectedItem() const { return m_selectedItem; }
  // The button the highlight goes to, or none.
  engine::ui::Button* highlightTarget() const { return m_highlightTarget; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  void Close();
  void Highlight(engine::ui::Button* button);
  void OnHighlight(const Quillon::UserData&);
  void SendDecompose();
  void OnSCEquipLock(const pb::SCEquipLock& reply);
  void OnSCEquipDecompose(const pb::SCEquipDecompose& reply);
  void OnSCItemCPDonate(const pb::SCItemCPDonate& reply);

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_connections;
  engine::ScopedConnection m_lockReply;
  engine::ScopedConnection m_decomposeReply;
  std::shared_ptr<pb::DItem> m_item;
  std::shared_ptr<const ConfItem> m_cfgItem;
  std::shared_ptr<pb::DItem> m_selectedItem;
  EquipShowData m_data;
  EquipDetailCtrl* m_parentCtrl = nullptr;
  engine::ui::Button* m_highlightTarget = nullptr;
};

class EquipDetailPanel final : public engine::Cloneable<EquipDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* background = nullptr;
  EquipTips* equipTips = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  EquipTips* rightTips() const { return m_rightTips; }

 private:
  EquipDetailPanel* m_panel = nullptr;
  EquipTips* m_rightTips = nullptr;
};

}  // namespace game
