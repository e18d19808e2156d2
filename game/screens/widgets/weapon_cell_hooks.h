// How screens outside the weapon room drive a weapon cell (WeaponItem) and open the weapon picker
// (WeaponSelectPanel), both of which the weapon screens own: the cell is the UIListItem on the template
// object, its UpdateData takes a std::shared_ptr of pb::DWeaponInfo or pb::DWeaponDeployInfo, and the picker
// broadcasts Weapon_OnWeaponSelect (13) with the clicked cell as a UIListItem*. The weapon screens fill the
// hooks when they install; empty hooks read no record and change no detail display.
//
//   shownRecord(cell)          the cell's Info record, else its DeployInfo record, else nothing
//   setShowDetail(cell, show)  the cell's detail display on or off
//   WeaponPickData             what the picker is opened with: the weapons offered and the current one's sn
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/hook_inventory.h"

namespace game {

class UIListItem;

struct WeaponCellHooks {
  std::function<std::any(const UIListItem* cell)> shownRecord;
  std::function<void(UIListItem* cell, bool show)> setShowDetail;

  static WeaponCellHooks& Get();
  static std::any ShownRecord(const UIListItem* cell);
  static void SetShowDetail(UIListItem* cell, bool show);
  // The weapon sn of a record that shownRecord gives (0 for nothing).
  static std::int32_t WeaponSnOf(const std::any& record);
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(shownRecord);
    CLIENT_HOOK(setShowDetail);
  }
};

struct WeaponPickData {
  std::vector<std::any> weaponDatas;  // std::shared_ptr of pb::DWeaponInfo or pb::DWeaponDeployInfo
  std::int32_t currentWeaponSn = 0;
};

}  // namespace game
