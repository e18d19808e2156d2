// The equipment screen: the ten slots around a turnable preview of the player, the sorted bag as a grid of at
// least 60 cells, the equipment share of health, attack and defence, the two half-sets' suit levels, and the
// dismantle-all buttons; and the suit tips it opens.
//
//   shown                 bag scrolled to the top; a new preview (the player's model, m_animCtrlName with its
//                         sex variant) turned by m_rotate once loaded; the banners off; RefreshBody
//   Equip_BodyUpdate      RefreshBody: slots from the worn pieces; a worn piece with a pending refine (the
//                         first old extra of value 1 or more, within both lists) opens ChangePropResultPanel;
//                         half-set suits (odd and even parts) by their lowest level of a group of three or
//                         more; CSHumanProp; then RefreshBag
//   Equip_BagUpdate       RefreshBag: a cell per bag piece in the bag order, empty ones up to 60; during
//   guide
//                         4 only row 0's tutorial button is on
//   btnBlue / btnPurple   without a piece of that quality tip 10527; blue sends CSEquipDecompose at once,
//                         purple after the dialog of 10516 / 10515; the reply (one registration at a time)
//                         opens EquipSplitResultPanel with its lines
//   btnSuit1 / btnSuit2   the suit tips of the third piece of a suit among odd / even parts; else tip 10543
//   1612                  the put-on banner
//   1140                  the equipment share: HpMax, Atk, Def, each "0" first
//   1616                  for a worn piece: same level, the failure banner; else the bonus change on the
//                         success banner, the level written, Equip_BodyUpdate then Equip_BagUpdate
//   1626                  ret false tip 10514; else the attribute change on the transfer banner
//   1618                  ret true: ChangePropResultPanel with the reply
//
// The registrations last as long as the controller, so announcements redraw the screen while it is hidden.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/hook_inventory.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_model_preview.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/item_records.msg.h"

namespace pb {
class SCEquipDecompose;
class SCEquipIntensify;
class SCEquipTransfer;
class SCHumanPropChange;
}  // namespace pb

namespace game {

class ConfItem;
class DragRotate;
class EquipItem;
class RenderImage;
class UIShowEntity;

// What the screens ask of the tutorial, which is built above them; empty hooks read "no guide runs".
struct GearHooks {
  // The current guide's ConfGuide sn while a guide runs; none otherwise.
  std::function<std::optional<std::int32_t>()> runningGuide;
  // Switches a bag row's tutorial button, when the row has one.
  std::function<void(engine::GameObject& row, bool enabled)> enableGuideButton;

  static GearHooks& Get();
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(runningGuide);
    CLIENT_HOOK(enableGuideButton);
  }
};

class EquipMainPanel final : public engine::Cloneable<EquipMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "EquipMainPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstAllEquips = nullptr;
  engine::ui::ScrollRect* slvEquipPackage = nullptr;
  engine::GameObject* equips = nullptr;
  engine::ui::Button* btnBlue = nullptr;
  engine::ui::Button* btnPurple = nullptr;
  engine::ui::Button* btnSuit1 = nullptr;
  engine::ui::Button* btnSuit2 = nullptr;
  engine::ui::Text* txtSuit1 = nullptr;
  engine::ui::Text* txtSuit2 = nullptr;
  engine::ui::Text* txtHP = nullptr;
  engine::ui::Text* txtAtk = nullptr;
  engine::ui::Text* txtDef = nullptr;
  engine::GameObject* goEquiped = nullptr;
  engine::GameObject* goStrengthenSuccess = nullptr;
  engine::GameObject* goStrengthenFail = nullptr;
  engine::GameObject* goTransProp = nullptr;
  engine::ui::Text* txtStrengthenAttrName = nullptr;
  engine::ui::Text* txtStrengthenAttrOldVal = nullptr;
  engine::ui::Text* txtStrengthenAttrNewVal = nullptr;
  engine::ui::Text* txtTransAttrName = nullptr;
  engine::ui::Text* txtTransAttrOldVal = nullptr;
  engine::ui::Text* txtTransAttrNewVal = nullptr;
  RenderImage* imgModel = nullptr;
  std::string m_animCtrlName;
  DragRotate* m_rotate = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class EquipMainCtrl final : public BaseCtrl {
 public:
  static constexpr std::int32_t kBagCells = 60;
  static constexpr std::int32_t kGuideOfTheBag = 4;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void DeInit() override;

  void RefreshBody();
  void RefreshBag();
  void OnEquipItemClick(const std::any& data);
  void OnSuitClick(std::int32_t modFlag);
  void OnBlueClick();
  void OnPurpleClick();
  void OnComfirmPurple();
  bool HasQuality(std::int32_t quality) const;
  std::shared_ptr<pb::DItem> GetSuitItem(std::int32_t modFlag) const;

  const std::vector<EquipItem*>& bodyEquipItems() const { return m_lstBodyEquipItems; }
  const std::shared_ptr<UIShowEntity>& previewEntity() const { return m_preview.entity(); }

 private:
  void SendDecompose(std::int32_t quality);
  void OnSCEquipDecompose(const pb::SCEquipDecompose& reply);
  void OnSCHumanPropChange(const pb::SCHumanPropChange& reply);
  void OnSCEquipIntensify(const pb::SCEquipIntensify& reply);
  void OnSCEquipTransfer(const pb::SCEquipTransfer& reply);
  void Prepare();
  // Switches a banner on, its tweens played from the start.
  static void ShowBanner(engine::GameObject* banner);

  EquipMainPanel* m_panel = nullptr;
  bool m_prepared = false;
  std::vector<EquipItem*> m_lstBodyEquipItems;
  UIModelPreview m_preview;
  engine::ScopedConnection m_decomposeReply;
  std::vector<engine::ScopedConnection> m_bannerEnds;
};

class SuitTipsPanel final : public engine::Cloneable<SuitTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "SuitTipsPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstEquips = nullptr;
  engine::ui::Text* labTitle = nullptr;
  engine::ui::Text* labDesc3 = nullptr;
  engine::ui::Text* labDesc5 = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

// The suit of a worn piece: its pieces, and the three- and five-piece bonuses activated at the third and
// fifth highest suit level among the pieces worn.
class SuitTipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void ShowSuit();

 private:
  SuitTipsPanel* m_panel = nullptr;
  std::shared_ptr<pb::DItem> m_item;
  std::shared_ptr<const ConfItem> m_cfgItem;
};

}  // namespace game
