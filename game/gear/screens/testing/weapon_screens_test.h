// Test fixture of the weapon development and ammunition screens: the equipment screens' fixture with the
// weapon catalogue of weapon_test_data.h, the weapon store initialised, and the store's pushes delivered as
// the server sends them.
//
//   class AmmoTest : public game::testing::WeaponScreensTest {};
//   TEST_F(AmmoTest, ...) { Hold({Weapon("w", kSingleSR, 10, true)}); OpenAndShow("WeaponAmmoPanel"); ... }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/gear/testing/weapon_test_data.h"
#include "game/gear/weapon_module.h"
#include "protocol/core/weapon.msg.h"

namespace game::testing {

class WeaponScreensTest : public GearScreensTest {
 protected:
  explicit WeaponScreensTest(const std::vector<std::string>& standIns = {}) : GearScreensTest(standIns) {
    LoadWeaponTables();
    weapons.Init();
  }
  ~WeaponScreensTest() override { weapons.DeInit(); }

  void Hold(const std::vector<std::shared_ptr<pb::DWeaponInfo>>& list) { Deliver(WeaponInfo(list)); }
  void Developed(const std::vector<std::shared_ptr<pb::DWeaponDevelopInfo>>& list) {
    Deliver(DevelopInfo(list));
  }
  void Tops(const std::vector<std::shared_ptr<pb::DWeaponAmmoTopInfo>>& list) { Deliver(AmmoInfo(list)); }
  void Pages(const std::vector<std::shared_ptr<pb::DWeaponAmmoInfo>>& list) { Deliver(AmmoPages(list)); }
  void UnlockWeapons() {
    Deliver(UnlockAll(
        kPlayerId,
        {{pb::EMod::ModWeapon, 0}, {pb::EMod::ModWeaponAmmo, 0}, {pb::EMod::ModWeaponIntensify, 0}}));
  }
  void SetGold(std::int64_t gold) {
    player.humanInfo()->money()->setGold(gold);
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
  }
  static bool On(const engine::Component* widget) {
    return widget && widget->gameObject()->activeInHierarchy();
  }
  static bool On(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

  WeaponModule& weapons = WeaponModule::Instance();
};

}  // namespace game::testing
