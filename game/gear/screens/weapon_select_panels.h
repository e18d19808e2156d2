// The deploy editor's weapon picker and the weapon skill sheet.
//
//   WeaponSelectPanel     opened with a WeaponSelectCtrl::ShowData or a WeaponPickData: a WeaponItem per
//                         record (DWeaponInfo or DWeaponDeployInfo, as shared_ptr), detail taps off,
//                         goSelected on the cells of the current sn; a tap broadcasts Weapon_OnWeaponSelect
//                         with the tapped cell as a UIListItem* (listeners: MessengerCallback<UIListItem*>),
//                         then closes the picker
//   WeaponSkillInfoPanel  opened with a DWeaponInfo or a DWeaponDeployInfo (shared_ptr): the cell, the stunt
//                         and its level's description, the weapon's name, its normal and super skills with
//                         their descriptions formatted with F x hurtPCT / 10000 / 100 (single precision,
//                         shortest form, "%"), F = 10000 + the kind's top ammunition page's singleAddPer or
//                         multiAddPer; cool-down fills "weaponAtkCDMin" / CD and "weaponSkillCDMin" / CD,
//                         full for a CD of 0
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfSkill;
class WeaponItem;
class WeaponSuitItem;

class WeaponSelectPanel final : public engine::Cloneable<WeaponSelectPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponSelectPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstAllWeapons = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponSelectCtrl final : public BaseCtrl {
 public:
  struct ShowData {
    ShowData() = default;
    ShowData(std::vector<std::any> list, std::int32_t currentSn)
        : lstData(std::move(list)), weaponSn(currentSn) {}

    std::vector<std::any> lstData;  // shared_ptr of DWeaponInfo or DWeaponDeployInfo
    std::int32_t weaponSn = 0;      // the weapon chosen now
  };

  void Init() override;
  // Takes a ShowData.
  void OnPanelShow(const std::any& data) override;
  void OnItemClick(UIListItem* item);

 private:
  WeaponSelectPanel* m_panel = nullptr;
  ShowData m_data;
};

class WeaponSkillInfoPanel final : public engine::Cloneable<WeaponSkillInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponSkillInfoPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  WeaponItem* weaponItem = nullptr;
  engine::ui::Text* txtWeaponName = nullptr;
  engine::ui::Text* txtSkillName = nullptr;
  engine::ui::Text* txtSkillDesc = nullptr;
  engine::ui::Text* txtSuperSkillName = nullptr;
  engine::ui::Text* txtSuperSkillDesc = nullptr;
  engine::ui::Image* imgAtkCD = nullptr;
  engine::ui::Image* imgSkillCD = nullptr;
  engine::ui::Image* imgSkillIcon = nullptr;
  engine::ui::Image* imgSuperSkillIcon = nullptr;
  WeaponSuitItem* stuntItem = nullptr;
  engine::ui::Text* txtStuntDesc = nullptr;
  engine::GameObject* goStunt = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponSkillInfoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  // The skill's description with its damage share at the ammunition factor F (10000 for none).
  static std::string SkillDesc(const ConfSkill& skill, std::int32_t factor);
  // The fill of a cool-down bar: the least cool-down over the skill's own; full for a cool-down of 0.
  static float CoolDownFill(std::int32_t least, std::int32_t cd);

 private:
  WeaponSkillInfoPanel* m_panel = nullptr;
};

}  // namespace game
