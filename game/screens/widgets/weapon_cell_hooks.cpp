/*
 * Forwards calls on a weapon cell to the installed hooks, and gives an empty record or does
 * nothing when the cell is null or the hook unset.
 */
#include "game/screens/widgets/weapon_cell_hooks.h"

#include <memory>

#include "engine/singleton.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

WeaponCellHooks& WeaponCellHooks::Get() { return engine::Singleton<WeaponCellHooks>::Instance(); }

std::any WeaponCellHooks::ShownRecord(const UIListItem* cell) {
  return cell && Get().shownRecord ? Get().shownRecord(cell) : std::any();
}

void WeaponCellHooks::SetShowDetail(UIListItem* cell, bool show) {
  if (cell && Get().setShowDetail) Get().setShowDetail(cell, show);
}

// The casts match the exact pointer type held; an empty any, another type or a null pointer gives
// 0.
std::int32_t WeaponCellHooks::WeaponSnOf(const std::any& record) {
  if (const auto* info = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&record))
    return *info ? (*info)->weaponSn() : 0;
  if (const auto* deploy = std::any_cast<std::shared_ptr<pb::DWeaponDeployInfo>>(&record))
    return *deploy ? (*deploy)->weaponSn() : 0;
  return 0;
}

}  // namespace game
