// Test support of the weapon store: a small weapon catalogue and weapons built in a line.
//
//   LoadWeaponTables();
//   WeaponModule::Instance() ... Weapon("b1", kSingleSR, 120)
//
// Weapons: kSingleR (single, quality 1), kSingleSR (single, 2, phase 1), kSingleSR2 (single, 2, phase 2),
// kSingleSSR (single, 3), kMultiSR (multi, 2); quality rows with maxima 100, 200, 300, 400. Ammo pages 1 to 3
// with six bands each (top value 60), 11 with two bands (no top), 3 the last page; a re-roll costs 2 gold
// (item 2, a currency), opening the next page 5 gold once the slots add up to 100. Honour promotion 0 caps
// parts at level 3, 1 at level 5; "weaponAmmoRedCount" is 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/config/conf_weapon_stunt.h"
#include "game/config/testing/load_table.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/core/weapon_records.msg.h"

namespace game::testing {

// These numbers are the sn keys of the WeaponBase rows built below, so a row and the weapons made
// from the same constant stay matched. kMultiSR is the one row with type 2; the store casts type
// to pb::EWeaponType, so the types here must stay values of that enum.
constexpr std::int32_t kSingleR = 1;
constexpr std::int32_t kSingleSR = 2;
constexpr std::int32_t kSingleSR2 = 3;
constexpr std::int32_t kSingleSSR = 4;
constexpr std::int32_t kMultiSR = 5;
constexpr std::int32_t kGold = 2;
// Equals the sixth band's qualityMax of pages 1 to 3. IsTopValue compares for equality, so this
// constant and the band list must change together.
constexpr std::int32_t kTopAmmo = 60;

// Call this before handing any weapon to the store: TypeOf reads ConfWeaponBase, and a worn weapon
// without its row has kind 0 and is not stored.
inline void LoadWeaponTables() {
  // GetQuality takes the first maximum strictly above a value, so with these rows 99 gives 1, 100
  // gives 2 and 400 gives 5.
  const std::string quality =
      R"("confWeaponBasesubQuality": [{"qualityMax": 100}, {"qualityMax": 200}, {"qualityMax": 300},
          {"qualityMax": 400}])";
  // Like the quality text, this is a run of keys and arrays without outer braces, since row
  // splices it into its object. It comes last there, so a trailing comma would break the JSON.
  const std::string parts =
      R"("confWeaponBasesubPart": [{"partName": "Barrel", "partIcon": "part_1"}, {"partName": "Grip",
          "partIcon": "part_2"}, {"partName": "Sight", "partIcon": "part_3"}],
         "confWeaponBasesubIntensify": [{"intensifyMin": 5, "intensifyMax": 9},
          {"intensifyMin": 10, "intensifyMax": 19}])";
  // The name goes into the JSON unescaped, so it must hold no quote or backslash.
  auto row = [&](int sn, int type, int qualityNum, int phase, const char* name) {
    return "{\"sn\": " + std::to_string(sn) + ", \"type\": " + std::to_string(type) +
           ", \"quality\": " + std::to_string(qualityNum) + ", \"phase\": " + std::to_string(phase) +
           ", \"name\": \"" + name + "\", \"icon\": \"weapon_" + std::to_string(sn) +
           "\", \"uiModel\": \"gun_" + std::to_string(sn) +
           "\", \"normal\": 901, \"thump\": 902, \"qualitySRAtkMin\": 1, " + "\"qualitySRAtkMax\": 4, " +
           quality + ", " + parts + "}";
  };
  // kSingleSR and kSingleSR2 share type and quality and differ in phase, so at equal scores
  // AllBagWeapons lists kSingleSR2 (phase 2) first.
  LoadTable<ConfWeaponBase>(
      "WeaponBase", "[" + row(kSingleR, 1, 1, 0, "Pistol") + ", " + row(kSingleSR, 1, 2, 1, "Rifle") + ", " +
                        row(kSingleSR2, 1, 2, 2, "Rifle II") + ", " + row(kSingleSSR, 1, 3, 0, "Cannon") +
                        ", " + row(kMultiSR, 2, 2, 0, "Shotgun") + "]");
  // The bands join without gaps from 1 to 60; an empty slot, value 0, lies below the first.
  const std::string six =
      R"("confWeaponAmmosub": [{"qualityMin": 1, "qualityMax": 10}, {"qualityMin": 11, "qualityMax": 20},
          {"qualityMin": 21, "qualityMax": 30}, {"qualityMin": 31, "qualityMax": 40},
          {"qualityMin": 41, "qualityMax": 50}, {"qualityMin": 51, "qualityMax": 60}])";
  std::string ammo = "[";
  // Each pass leaves a trailing comma, which is valid because row 11 is appended afterwards and
  // closes the array.
  for (int sn = 1; sn <= 3; ++sn) {
    ammo += "{\"sn\": " + std::to_string(sn) +
            R"(, "num": 3, "singleIcon": "bullet_s", "multiIcon": "bullet_m", "costSingleItemSn": 2,
                 "costMultiItemSn": 2, "costItemNum": 2, "needSumAtk": 100, "upgradeItemSn": 2,
                 "upgradeItemNum": 5, "singleAddPer": 500, "multiAddPer": 1000, )" +
            six + "}, ";
  }
  // With two bands IsTopValue is false for every value, even 60. As a top page, sn 11 also makes
  // the store ask in two steps, for 11 and then 1.
  ammo += R"({"sn": 11, "num": 3, "costSingleItemSn": 2, "costMultiItemSn": 2, "costItemNum": 2,
              "needSumAtk": 100, "upgradeItemSn": 2, "upgradeItemNum": 5,
              "confWeaponAmmosub": [{"qualityMin": 1, "qualityMax": 30}, {"qualityMin": 31, "qualityMax": 60}]}])";
  LoadTable<ConfWeaponAmmo>("WeaponAmmo", ammo);
  // sumPropValue is the total of propValueMax over the rows before: 0, then 50, 50 + 80 = 130, 130
  // + 100 = 230. Changing one maximum means changing the sums after it.
  LoadTable<ConfWeaponIntensify>("WeaponIntensify", R"([
    {"sn": 1, "quality": 1, "propValueMax": 50, "sumPropValue": 0},
    {"sn": 2, "quality": 1, "propValueMax": 80, "sumPropValue": 50},
    {"sn": 3, "quality": 2, "propValueMax": 100, "sumPropValue": 130},
    {"sn": 4, "quality": 2, "propValueMax": 100, "sumPropValue": 230}])");
  LoadTable<ConfWeaponStunt>("WeaponStunt", R"([
    {"sn": 7, "name": "Burst", "skillIcon": "stunt_7",
     "confWeaponStuntsub": [{"describe": "Burst I", "icon": "stunt_7_1"}, {"describe": "Burst II",
      "icon": "stunt_7_2"}]}])");
  // The cap is exclusive for the development dot: under promotion 0 a part at level 2 can light
  // it, a part at level 3 cannot.
  LoadTable<ConfHonourPromote>("HonourPromote", R"([
    {"sn": 0, "name": "Recruit", "weaponIntensifyMaxLv": 3},
    {"sn": 1, "name": "Sergeant", "weaponIntensifyMaxLv": 5}])");
  LoadTable<ConfItem>("Item", R"([{"sn": 2, "type": 0, "quality": 1, "name": "Gold", "icon": "icon_gold"}])");
  // With a re-roll cost of 2, a count of 3 lights a filled slot below the top from 6 gold on,
  // while an empty slot needs just 2.
  LoadTable<ConfParam>("Param", R"([{"sn": "weaponAmmoRedCount", "value": "3"},
    {"sn": "weaponAtkCDMin", "value": "1"}, {"sn": "weaponSkillCDMin", "value": "2"}])");
}

// sumScore is set 1000 above score, so a test can tell which of the two was read. The sn is not
// checked against the table.
inline std::shared_ptr<pb::DWeaponInfo> Weapon(const std::string& id, std::int32_t sn, std::int32_t score,
                                               bool worn = false, std::vector<std::int32_t> props = {10, 20},
                                               std::vector<std::int32_t> qualities = {1, 5}) {
  auto weapon = std::make_shared<pb::DWeaponInfo>();
  weapon->setWeaponId(id);
  weapon->setWeaponSn(sn);
  weapon->setScore(score);
  weapon->setSumScore(score + 1000);
  weapon->propValue() = std::move(props);
  weapon->eQualityValue() = std::move(qualities);
  if (worn) weapon->setIsBody(true);
  return weapon;
}

// The part number is cast to the enum unchecked.
inline std::shared_ptr<pb::DWeaponPartInfo> Part(std::int32_t part, std::int32_t level, std::int32_t plan) {
  auto info = std::make_shared<pb::DWeaponPartInfo>();
  info->setEWeaponPart(static_cast<pb::EWeaponPart>(part));
  info->setIntensifyLv(level);
  info->setPlan(plan);
  return info;
}

// The record shares the given parts, so a test that keeps a part's pointer can change its level
// after the push, and the store sees it.
inline std::shared_ptr<pb::DWeaponDevelopInfo> Develop(
    pb::EWeaponType type, std::vector<std::shared_ptr<pb::DWeaponPartInfo>> parts) {
  auto info = std::make_shared<pb::DWeaponDevelopInfo>();
  info->setEWeaponType(type);
  info->dWeaponPartInfo() = std::move(parts);
  return info;
}

// Slots decide the dots: {60, 40, 0} adds up to the 100 needed for the next page. The store's
// questions do not read the re-rolled values.
inline std::shared_ptr<pb::DWeaponAmmoInfo> Page(pb::EWeaponType type, std::int32_t sn,
                                                 std::vector<std::int32_t> slots,
                                                 std::vector<std::int32_t> rerolled = {}) {
  auto page = std::make_shared<pb::DWeaponAmmoInfo>();
  page->setEWeaponType(type);
  page->setAmmoSn(sn);
  page->propValue() = std::move(slots);
  page->newPropValue() = std::move(rerolled);
  return page;
}

// maxSn selects the top page. The sum is carried in the record only; IsWeaponsAmmoRed adds up the
// page's slots itself.
inline std::shared_ptr<pb::DWeaponAmmoTopInfo> Top(pb::EWeaponType type, std::int32_t maxSn,
                                                   std::int32_t sum = 0) {
  auto top = std::make_shared<pb::DWeaponAmmoTopInfo>();
  top->setEWeaponType(type);
  top->setMaxAmmoSn(maxSn);
  top->setAmmoSumProp(sum);
  return top;
}

// The store's pushes as the server sends them.
inline std::shared_ptr<pb::SCWeaponInfo> WeaponInfo(std::vector<std::shared_ptr<pb::DWeaponInfo>> list) {
  auto msg = std::make_shared<pb::SCWeaponInfo>();
  msg->dWeaponInfo() = std::move(list);
  return msg;
}
inline std::shared_ptr<pb::SCWeaponDevelopInfo> DevelopInfo(
    std::vector<std::shared_ptr<pb::DWeaponDevelopInfo>> list) {
  auto msg = std::make_shared<pb::SCWeaponDevelopInfo>();
  msg->dWeaponDevelopInfo() = std::move(list);
  return msg;
}
// Pushing a summary whose top page is not stored makes the store queue page requests. Push
// AmmoPages first to avoid them.
inline std::shared_ptr<pb::SCWeaponAmmoInfo> AmmoInfo(
    std::vector<std::shared_ptr<pb::DWeaponAmmoTopInfo>> list) {
  auto msg = std::make_shared<pb::SCWeaponAmmoInfo>();
  msg->dWeaponAmmoTopInfo() = std::move(list);
  return msg;
}
// A page with a known kind and sn replaces the stored one at its old position.
inline std::shared_ptr<pb::SCWeaponAmmoPage> AmmoPages(
    std::vector<std::shared_ptr<pb::DWeaponAmmoInfo>> list) {
  auto msg = std::make_shared<pb::SCWeaponAmmoPage>();
  msg->dWeaponAmmoInfo() = std::move(list);
  return msg;
}

}  // namespace game::testing
