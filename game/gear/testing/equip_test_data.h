// Test support of the equipment store: a small equipment catalogue and pieces built in a line.
//
//   LoadEquipTables();
//   EquipModule::Instance().AddEquipItem(Piece("w1", kBlade, pb::EContainer::Body, 50, {3, 9}, 2));
//
// Items: blades of part 1 (kBlade quality 3 lvNeed 20, kHighBlade lvNeed 40, kPurpleBlade quality 4,
// kOldBlade lvNeed 1, kOrangeBlade quality 6), helms of part 3 (quality 3, lvNeed 10), PartPiece(p) of every
// part (quality 2, lvNeed 1), a stone of the card store (type 1) and a letter of nobody's kind (5).
// Strengthen levels 1 (quality 2, lvNeed 10; bonus 11 and 12 for parts 1 and 2 only), 2 (quality 4, lvNeed
// 20; 21, 22) and 3 (quality 4, lvNeed 30; 31, 32), level 3 the top. Refine rows of sn 20 for levels 1 to 99
// (hp 7 %, atk 9 %, def 50 %, refine 300, transfer 500) and sn 1 (hp 10 %); none of sn 10, so the helms have
// no degree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_item.h"
#include "game/config/testing/load_table.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/item_records.msg.h"

namespace game::testing {

constexpr std::int32_t kBlade = 10;
constexpr std::int32_t kHighBlade = 11;
constexpr std::int32_t kPurpleBlade = 12;
constexpr std::int32_t kOldBlade = 13;
constexpr std::int32_t kOrangeBlade = 14;
constexpr std::int32_t kHelm = 30;
constexpr std::int32_t kHelm2 = 31;
constexpr std::int32_t kStone = 4001;
constexpr std::int32_t kLetter = 5001;
constexpr std::int32_t kBladePart = 1;
constexpr std::int32_t kHelmPart = 3;

constexpr std::int32_t PartPiece(std::int32_t part) { return 100 + part; }

inline void LoadEquipTables() {
  std::string items = R"([
    {"sn": 10, "type": 2, "equipPart": 1, "quality": 3, "lvNeed": 20, "name": "Blade", "icon": "icon_1"},
    {"sn": 11, "type": 2, "equipPart": 1, "quality": 3, "lvNeed": 40, "name": "High blade", "icon": "icon_1"},
    {"sn": 12, "type": 2, "equipPart": 1, "quality": 4, "lvNeed": 20, "name": "Purple blade", "icon": "icon_2"},
    {"sn": 13, "type": 2, "equipPart": 1, "quality": 3, "lvNeed": 1, "name": "Old blade", "icon": "icon_1"},
    {"sn": 14, "type": 2, "equipPart": 1, "quality": 6, "lvNeed": 20, "name": "Orange blade", "icon": "icon_2"},
    {"sn": 30, "type": 2, "equipPart": 3, "quality": 3, "lvNeed": 10, "name": "Helm", "icon": "icon_3"},
    {"sn": 31, "type": 2, "equipPart": 3, "quality": 3, "lvNeed": 10, "name": "Helm II", "icon": "icon_3"},
    {"sn": 4001, "type": 1, "quality": 1, "name": "Stone"},
    {"sn": 5001, "type": 5, "quality": 1, "name": "Letter"})";
  for (std::int32_t part = 1; part <= 10; ++part) {
    items += R"(, {"sn": )" + std::to_string(PartPiece(part)) + R"(, "type": 2, "equipPart": )" +
             std::to_string(part) + R"(, "quality": 2, "lvNeed": 1, "name": "Piece )" + std::to_string(part) +
             R"("})";
  }
  LoadTable<ConfItem>("Item", items + "]");
  LoadTable<ConfEquipIntensify>("EquipIntensify", R"([
    {"sn": 1, "costQuality": 2, "costEquipLevel": 10,
     "confEquipIntensifysub": [{"intensifyValue": 11}, {"intensifyValue": 12}]},
    {"sn": 2, "costQuality": 4, "costEquipLevel": 20,
     "confEquipIntensifysub": [{"intensifyValue": 21}, {"intensifyValue": 22}]},
    {"sn": 3, "costQuality": 4, "costEquipLevel": 30,
     "confEquipIntensifysub": [{"intensifyValue": 31}, {"intensifyValue": 32}]}])");
  LoadTable<ConfEquipRefine>("EquipRefine", R"([
    {"sn": 20, "minLevel": 1, "maxLevel": 99, "costMoney": 300, "costMoneyTransfer": 500,
     "hpDegree": 7, "atkDegree": 9, "defDegree": 50},
    {"sn": 1, "minLevel": 1, "maxLevel": 99, "costMoney": 100, "costMoneyTransfer": 200,
     "hpDegree": 10, "atkDegree": 10, "defDegree": 10}])");
}

inline std::shared_ptr<pb::DPropValue> Prop(pb::EProp type, std::int32_t value) {
  auto prop = std::make_shared<pb::DPropValue>();
  prop->setType(type);
  prop->setValue(value);
  return prop;
}

// A piece of equipment: main attribute HpMax of `basic`, extras of Atk.
inline std::shared_ptr<pb::DItem> Piece(const std::string& id, std::int32_t sn, pb::EContainer container,
                                        std::int32_t basic, const std::vector<std::int32_t>& extras = {},
                                        std::int32_t intensifyLv = 0, bool locked = false) {
  auto equip = std::make_shared<pb::DEquip>();
  equip->setContainer(container);
  equip->setIsLock(locked);
  equip->basicProp().push_back(Prop(pb::EProp::HpMax, basic));
  for (std::int32_t extra : extras) equip->plusPropList().push_back(Prop(pb::EProp::Atk, extra));
  equip->setIntensifyLv(intensifyLv);
  auto item = std::make_shared<pb::DItem>();
  item->setItemId(id);
  item->setItemSn(sn);
  item->setNum(1);
  item->setDEquip(equip);
  return item;
}

}  // namespace game::testing
