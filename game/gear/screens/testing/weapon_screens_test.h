// Test fixture of the weapon screens: the equipment screens' fixture with the weapon catalogue of
// weapon_test_data.h (and two weapon skills, 901 with a cool-down of 3 and 902 with none), the weapon store
// initialised, and the store's pushes delivered as the server sends them.
//
//   class AmmoTest : public game::testing::WeaponScreensTest {};
//   TEST_F(AmmoTest, ...) { Hold({Weapon("w", kSingleSR, 10, true)}); OpenAndShow("WeaponAmmoPanel"); ... }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/conf_skill.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/gear/testing/weapon_test_data.h"
#include "game/gear/weapon_module.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "protocol/core/weapon.msg.h"

namespace game::testing {

class WeaponScreensTest : public GearScreensTest {
 protected:
  static constexpr int kLowerValueDialog = 16001;

  explicit WeaponScreensTest(const std::vector<std::string>& standIns = {}) : GearScreensTest(standIns) {
    LoadWeaponTables();
    LoadTable<ConfSkill>("Skill", R"([
      {"sn": 901, "name": "Shot", "desc": "Hits for {0}", "CD": 3, "icon": "skill_901",
       "confSkillsub": [{"hurtPCT": 15000}]},
      {"sn": 902, "name": "Blast", "desc": "Blasts for {0}", "CD": 0, "icon": "skill_902",
       "confSkillsub": [{"hurtPCT": 333}]}])");
    weapons.Init();
    // The dialog that confirms taking the lower ammunition value.
    SysMsgRows::Add({{kLowerValueDialog, {"Notice", "Take the lower value?", 2, {"OK", "Cancel"}}}});
  }
  ~WeaponScreensTest() override { weapons.DeInit(); }

  void Hold(const std::vector<std::shared_ptr<pb::DWeaponInfo>>& list) { Deliver(WeaponInfo(list)); }
  void Developed(const std::vector<std::shared_ptr<pb::DWeaponDevelopInfo>>& list) {
    Deliver(DevelopInfo(list));
  }
  void Tops(const std::vector<std::shared_ptr<pb::DWeaponAmmoTopInfo>>& list) { Deliver(AmmoInfo(list)); }
  void Pages(const std::vector<std::shared_ptr<pb::DWeaponAmmoInfo>>& list) { Deliver(AmmoPages(list)); }
  // Summaries, then their (empty) top pages, whose arrival is what the screens hear.
  void Ammunition(const std::vector<std::shared_ptr<pb::DWeaponAmmoTopInfo>>& tops) {
    Tops(tops);
    std::vector<std::shared_ptr<pb::DWeaponAmmoInfo>> pages;
    for (const auto& top : tops) pages.push_back(Page(top->eWeaponType(), top->maxAmmoSn(), {}));
    Pages(pages);
  }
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

  static std::shared_ptr<pb::DWeaponInfo> WithSkills(std::shared_ptr<pb::DWeaponInfo> weapon,
                                                     std::vector<std::int32_t> skills,
                                                     std::vector<std::int32_t> levels) {
    weapon->skillSn() = std::move(skills);
    weapon->skillLv() = std::move(levels);
    return weapon;
  }

  WeaponModule& weapons = WeaponModule::Instance();
};

}  // namespace game::testing
