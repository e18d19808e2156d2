// The weapon detail: a worn weapon alone on the first card, or a bag weapon (or a reward preview, a record
// with only weaponSn) on a second card beside the worn weapon of its kind; the second card is background's
// second child, else a copy of the first named like it with "1" appended, and it is destroyed when a worn
// weapon is shown.
//
//   WeaponTips.Show(info)  marks: goTransformRed = it beats the worn one, goIsBody, goAllBtn (not worn),
//                          goStrengthenRed (no goTransformRed and SSR); the name in the quality's colour, the
//                          scores; the cell without goStatus; a line per value (its eQualityValue entry, 0
//                          past that list's end; a worn weapon's lines gain their part's bonus); the
//                          ammunition line (worn and above 0); the skills and the stunt badge; goSkillUp /
//                          goScoreUp when the worn weapon of its kind has a lower stunt level / score
//   Clear()                the first card without a worn weapon of the kind: nothing shown, no marks
//   btnStrengthen          Weapon_CloseDetail, then WeaponIntensifyPanel with the kind (a std::int32_t)
//   btnSplit               Weapon_CloseDetail, CSWeaponResolve of the weapon; each reply (1310, heard while
//   any
//                          is awaited) with lines shows the tip "UI_EquipDetail_11"
//   btnTransform           fewer lines than the worn weapon: tip "Code_WeaponTips_1"; else CSWeaponShift
//   1308                   the detail: sysMsg 0 closes it, another is shown as its tip (once per reply)
//   Weapon_CloseDetail     closes the detail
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
#include "protocol/core/weapon_records.msg.h"

namespace pb {
class SCWeaponResolve;
class SCWeaponShift;
}  // namespace pb

namespace game {

class StuntItem;
class WeaponItem;
class WeaponPropItem;
class WeaponSuitItem;

class WeaponTips final : public engine::Cloneable<WeaponTips> {
 public:
  WeaponTips() = default;
  // A clone finds its own widgets and hears its own buttons.
  WeaponTips(const WeaponTips& other) : Cloneable(other) {}

  WeaponItem* weaponItem = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtScore = nullptr;
  engine::ui::Text* txtTTLScore = nullptr;
  engine::ui::Button* btnScore = nullptr;
  UIList* lstAllAttrs = nullptr;
  engine::GameObject* goAmmo = nullptr;
  WeaponPropItem* AmmoProp = nullptr;
  engine::GameObject* goIsBody = nullptr;
  engine::GameObject* goAllBtn = nullptr;
  engine::ui::Button* btnStrengthen = nullptr;
  engine::GameObject* goStrengthenRed = nullptr;
  engine::ui::Button* btnSplit = nullptr;
  engine::ui::Button* btnTransform = nullptr;
  engine::GameObject* goTransformRed = nullptr;
  engine::GameObject* goSkillUp = nullptr;
  engine::GameObject* goScoreUp = nullptr;
  std::vector<StuntItem*> stuntItems;
  WeaponSuitItem* skillItem = nullptr;

  void Show(std::shared_ptr<pb::DWeaponInfo> info);
  void Clear();
  void OnStrengthenClick();
  void OnSplitClick();
  void OnTransformClick();

  const std::shared_ptr<pb::DWeaponInfo>& info() const { return m_info; }

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override;

 private:
  void Bind();
  void OnSCWeaponResolve(const pb::SCWeaponResolve& reply);

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_clicks;
  engine::ScopedConnection m_resolveReply;
  std::int32_t m_awaitedResolves = 0;
  std::shared_ptr<pb::DWeaponInfo> m_info;
};

class WeaponDetailPanel final : public engine::Cloneable<WeaponDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* background = nullptr;
  WeaponTips* weaponTips = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  // Takes a shared_ptr of DWeaponInfo; without one the cards stay as they are.
  void OnPanelShow(const std::any& data) override;

  WeaponTips* rightTips() const { return m_rightTips; }

 private:
  void OnSCWeaponShift(const pb::SCWeaponShift& reply);

  WeaponDetailPanel* m_panel = nullptr;
  WeaponTips* m_rightTips = nullptr;
};

}  // namespace game
