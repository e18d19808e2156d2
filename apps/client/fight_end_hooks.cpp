/*
 * Gives the fail screen's links three live answers from the equipment and weapon modules. The two
 * lists are built anew on each call, so they show the bag as it is at that moment.
 */
#include "apps/client/fight_end_hooks.h"

#include <cstdint>
#include <vector>

#include "game/battle/battle_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/gear/equip_module.h"
#include "game/gear/weapon_module.h"
#include "game/screens/guide_manager.h"

namespace client {

void InstallFightEndHooks() {
  auto& links = game::FightEndScreenHooks::Get().links;
  links.bagEquipItemSns = [] {
    std::vector<std::int32_t> sns;
    // Null entries are skipped, but items that share an sn stay in the list as duplicates.
    for (const auto& item : game::EquipModule::Instance().bagEquips())
      if (item) sns.push_back(item->itemSn());
    return sns;
  };
  links.bagWeaponSns = [] {
    std::vector<std::int32_t> sns;
    for (const auto& weapon : game::WeaponModule::Instance().AllBagWeapons())
      if (weapon) sns.push_back(weapon->weaponSn());
    return sns;
  };
  links.weaponAmmoCanMagazineTimes = [] {
    return game::WeaponModule::Instance().WeaponAmmoCanMagazineTimes();
  };
}

}  // namespace client
