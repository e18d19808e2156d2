// Weapon development: the overview of a kind's parts and the part screen that feeds bag weapons into one.
//
//   WeaponIntensifyPanel   opened with a kind (1 single, else multi) or nothing: then single when its develop
//                          dot is set, else multi when its dot is set, else single. btnLeft (shown while
//                          multi is chosen) picks single, btnRight multi; the kind's icon, the worn weapon's
//                          name and icon, "+" and the sum of the parts' bonuses, a part row per attribute
//                          line (their entry animation replayed after a show or a switch), the two models;
//                          rpS, rpM the kinds' develop dots; Weapon_DevUpdate refreshes
//   GunUpgerDetailPanel    opened with (kind, position): a tab per attribute line, the one at the position
//                          switched off and on; a tab's click chooses its part: the part's row, its bonus at
//                          once in txtAddVal, the materials (bag weapons of the kind above quality 1, fewest
//                          top-band lines first) as GunUpgerItem rows; Weapon_Update rebuilds
//   GunUpgerItem           the weapon, its name, for SSR the count K of top-band lines and the K-th intensify
//                          range (nothing for K 0 or past the rows), else the SR range, each number in its
//                          band's colour; a click below the honour cap shows goKeep and plays "PlayScale",
//                          whose end hides goKeep and sends CSWeaponIntensify (kind, position + 1,
//                          [weaponId])
//   SCWeaponIntensify      sysMsg: its tip. For the shown kind and part: txtAddVal counts on by addPlan, a
//                          copy of txtAni "+addPlan" (the material's band colour) floats for its tween's
//                          time (0.3 s without one), goLvUp for a level gained until aniLvUp ends
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/gear/screens/weapon_intensify_part_item.h"
#include "game/gear/screens/weapon_screen_parts.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/weapon_records.msg.h"

namespace pb {
class SCWeaponIntensify;
}

namespace game {

class DragRotate;
class NumberScroll;
class RedPoint;
class RenderImage;
class GunUpgerDetailPanel;
class WeaponItem;

class WeaponIntensifyPanel final : public engine::Cloneable<WeaponIntensifyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponIntensifyPanel";

  engine::ui::Button* btnLeft = nullptr;
  engine::ui::Button* btnRight = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgTypeIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtAttrVal = nullptr;
  UIList* lstAllParts = nullptr;
  RedPoint* rpS = nullptr;
  RedPoint* rpM = nullptr;
  RenderImage* imgModel = nullptr;
  RenderImage* imgModel2 = nullptr;
  DragRotate* m_rotate = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponIntensifyCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Select(bool single);

  bool singleSelected() const { return m_singleSelected; }
  const std::shared_ptr<pb::DWeaponInfo>& selectedWeapon() const { return m_selectedWeapon; }
  const gear::WeaponModels& models() const { return m_models; }

 private:
  void Refresh();
  pb::EWeaponType Kind() const;

  WeaponIntensifyPanel* m_panel = nullptr;
  bool m_singleSelected = true;
  std::shared_ptr<pb::DWeaponInfo> m_selectedWeapon;
  gear::WeaponModels m_models;
  bool m_PlayAni = true;
};

class GunUpgerItem final : public engine::Cloneable<GunUpgerItem, UIListItem> {
 public:
  static constexpr const char* kClickTween = "PlayScale";

  struct ItemData {
    std::shared_ptr<pb::DWeaponInfo> info;
    std::int32_t idx = 0;  // the part's position
  };

  GunUpgerItem() = default;
  GunUpgerItem(const GunUpgerItem& other) : Cloneable(other) {}

  WeaponItem* item = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::ui::Text* txtMin = nullptr;
  engine::ui::Text* txtMax = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goAni = nullptr;
  GunUpgerDetailPanel* parentPanel = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void OnItemClick();

  const std::shared_ptr<pb::DWeaponInfo>& info() const { return m_info; }

 protected:
  void Awake() override;

 private:
  void Bind();
  void OnClickShown();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  engine::ScopedConnection m_aniEnd;
  std::shared_ptr<pb::DWeaponInfo> m_info;
  std::int32_t m_idx = 0;
  engine::ui::TweenAnimation* m_Ani = nullptr;
};

class GunUpgerDetailPanel final : public engine::Cloneable<GunUpgerDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "GunUpgerDetailPanel";

  WeaponIntensifyPartItem* partItem = nullptr;
  UIList* lstAllWeapons = nullptr;
  UIList* lstAllToggles = nullptr;
  engine::ui::Text* txtAni = nullptr;
  NumberScroll* txtAddVal = nullptr;
  engine::ui::TweenAnimation* aniLvUp = nullptr;
  engine::GameObject* goLvUp = nullptr;
  engine::GameObject* goKeep = nullptr;

  void SetMaterialSn(std::int32_t weaponSn);

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class GunUpgerDetailCtrl final : public BaseCtrl {
 public:
  static constexpr float kFloatWithoutTween = 0.3f;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnTabClick(std::int32_t position);
  void OnMaterialClick(const GunUpgerItem& row);

  pb::EWeaponType weaponType() const { return m_WeaponType; }
  std::int32_t position() const { return m_idx; }
  std::int32_t materialSn() const { return m_MaterialSn; }
  void setMaterialSn(std::int32_t weaponSn) { m_MaterialSn = weaponSn; }

 private:
  void Rebuild();
  void OnSCWeaponIntensify(const pb::SCWeaponIntensify& reply);
  std::vector<std::any> PartRows() const;

  GunUpgerDetailPanel* m_panel = nullptr;
  pb::EWeaponType m_WeaponType = pb::EWeaponType::eWeaponSingle;
  std::int32_t m_idx = 0;
  std::int32_t m_MaterialSn = 0;
  bool m_tabRaised = false;
};

}  // namespace game
