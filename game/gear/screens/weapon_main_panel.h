// The weapon screen: the player's model holding the worn weapons, the two worn weapons, the sorted bag, the
// total weapon bonus, and the entries to development, ammunition and the one-key dismantle.
//
//   shown                   an earlier model removed at once; a new UIPlayerEntity of the player's look with
//                           the worn weapons' sns, turned by m_rotate once loaded; Refresh
//   Weapon_Update / _DevUpdate / _AmmoUpdate
//                           Refresh: the bag, the worn single and multi weapons, ttlAttr "+" the sum of both
//                           ammunition summaries, both worn weapons' values and every part's bonus
//   Weapon_Shift (kind)     the model changes to the kind's worn weapon (only while a model is held)
//   hidden                  the model queued for removal
//   btnAmmo / btnIntensify  CheckHasFun(ModWeaponAmmo / ModWeaponIntensify): WeaponAmmoPanel /
//                           WeaponIntensifyPanel without data
//   btnSplit                nothing below SR in the bag: tip "Code_WeaponMain_1"; else CSWeaponResolve
//   one-key,
//                           whose reply (1310, heard only while one is awaited) opens EquipSplitResultPanel
//   rpIntensify, rpAmmo     the dots WeaponIntensify and WeaponAmmo
//
// The registrations last as long as the controller, so announcements redraw the screen while it is hidden.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class SCWeaponResolve;
}

namespace game {

class DragRotate;
class RedPoint;
class RenderImage;
class UIPlayerEntity;
class WeaponItem;

class WeaponMainPanel final : public engine::Cloneable<WeaponMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "WeaponMainPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* btnIntensify = nullptr;
  engine::ui::Button* btnAmmo = nullptr;
  engine::ui::Button* btnSplit = nullptr;
  UIList* lstAllWeapons = nullptr;
  WeaponItem* singleWeapon = nullptr;
  WeaponItem* multiWeapon = nullptr;
  RedPoint* rpIntensify = nullptr;
  RedPoint* rpAmmo = nullptr;
  engine::ui::Text* ttlAttr = nullptr;
  RenderImage* imgModel = nullptr;
  DragRotate* m_rotate = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class WeaponMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void DeInit() override;

  void Refresh();
  void OnWeaponShift(std::int32_t type);
  void OnAmmoClick();
  void OnIntensifyClick();
  void OnSplitClick();
  // The sum that ttlAttr shows.
  static std::int64_t TotalAttr();

  const std::shared_ptr<UIPlayerEntity>& playerEntity() const { return m_UIEntity; }

 private:
  void OnSCWeaponResolve(const pb::SCWeaponResolve& reply);
  void ReleaseEntity(bool immediately);

  WeaponMainPanel* m_panel = nullptr;
  std::shared_ptr<UIPlayerEntity> m_UIEntity;
  engine::ScopedConnection m_entityLoaded;
  engine::ScopedConnection m_resolveReply;
};

}  // namespace game
