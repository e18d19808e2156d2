// Test support of the clothing store: a small wardrobe catalogue and records built in a line.
//
//   LoadFashionTables();
//   Deliver(ClothingInfo({Clothing(kCap, true)}));
//
// Pieces (sn: part, suit, maxStarLv): kCap 11 (1, suit 1, 2), kCoat 12 (4, suit 1, 2), kHair 13 (2, 999, 0),
// kShoes 14 (7, 999, 1), kGlove 15 (5, none, 1), kCape 16 (8, none, 1); star texts "Star one" (#ffffff),
// "Star two" (#ff0000). Level rows: star 0 levels 0 to 2 (exp 100, 100, 20), star 1 levels 0 to 1 (exp 100),
// each adding 5 × (3 × star + level + 1) and costing 3 of gold (item 2); "clothingAddLvNum" is 10, so a
// level-up needs 30 gold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "protocol/core/clothing.msg.h"

namespace game::testing {

constexpr std::int32_t kCap = 11;
constexpr std::int32_t kCoat = 12;
constexpr std::int32_t kHair = 13;
constexpr std::int32_t kShoes = 14;
constexpr std::int32_t kGlove = 15;
constexpr std::int32_t kCape = 16;
// The tables below write this sn as a plain 2, in costItemSn and in the Item row, so a change here
// must be made there too.
constexpr std::int32_t kClothingGold = 2;

// Builds the JSON text of four tables and loads them. The texts are joined by hand, so a name
// containing a quote would break the parse.
inline void LoadFashionTables() {
  // Builds one piece with two looks: for kCap the names are "Cap" and "Cap II", the icons
  // "clothing_11" and "clothing_11_b". Both star texts are written whatever maxStar is, so kHair
  // has them too although its maxStarLv is 0.
  auto row = [](int sn, int part, int suit, int maxStar, const char* name) {
    const std::string n = std::to_string(sn);
    return "{\"sn\": " + n + ", \"part\": " + std::to_string(part) +
           ", \"titleType\": " + std::to_string(suit) + ", \"titleName\": \"Suit " + std::to_string(suit) +
           "\", \"quality\": 3, \"maxStarLv\": " + std::to_string(maxStar) +
           ", \"basePropValue\": 40, \"addCardSn\": [1, 2], " +
           "\"confClothingsubStar\": [{\"desc\": \"Star one\", \"color\": \"#ffffff\"}, {\"desc\": \"Star "
           "two\", " +
           "\"color\": \"#ff0000\"}], \"confClothingsub\": [{\"name\": \"" + name +
           "\", \"desc\": \"A fine piece\", \"icon\": \"clothing_" + n + "\", \"bodyPartSn\": " + n +
           "}, {\"name\": \"" + name + " II\", \"desc\": \"Another\", \"icon\": \"clothing_" + n +
           "_b\", \"bodyPartSn\": " + n + "}]}";
  };
  // The arguments are sn, part, suit, maximum star and name, so kCape's 8, 0, 1 means part 8, suit
  // 0 and one star.
  LoadTable<ConfClothing>("Clothing",
                          "[" + row(kCap, 1, 1, 2, "Cap") + ", " + row(kCoat, 4, 1, 2, "Coat") + ", " +
                              row(kHair, 2, 999, 0, "Hair") + ", " + row(kShoes, 7, 999, 1, "Shoes") + ", " +
                              row(kGlove, 5, 0, 1, "Glove") + ", " + row(kCape, 8, 0, 1, "Cape") + "]");
  std::string levels = "[";
  // The star is stored as sn, so several rows share an sn and are told apart by their level.
  for (const auto& [star, level, exp] : std::vector<std::tuple<int, int, int>>{
           {0, 0, 100}, {0, 1, 100}, {0, 2, 20}, {1, 0, 100}, {1, 1, 100}}) {
    // The bonus runs on across the stars: star 0 gives 5, 10 and 15, and star 1 continues with 5 ×
    // (3 + 0 + 1) = 20 and then 25.
    levels += "{\"sn\": " + std::to_string(star) + ", \"level\": " + std::to_string(level) +
              ", \"needEquipNum\": 1, \"addPropValue\": " + std::to_string(5 * (3 * star + level + 1)) +
              ", \"costItemSn\": 2, \"costItemNum\": 3, \"exp\": " + std::to_string(exp) +
              ", \"addExp\": 10},";
  }
  // Each row ends in a comma, and the last one is overwritten by the closing bracket. With an
  // empty row list this would overwrite the opening bracket instead.
  levels.back() = ']';
  LoadTable<ConfClothingLevel>("ClothingLevel", levels);
  LoadTable<ConfItem>("Item", R"([{"sn": 2, "type": 0, "quality": 1, "name": "Gold", "icon": "icon_gold"}])");
  LoadTable<ConfParam>("Param", R"([{"sn": "clothingAddLvNum", "value": "10"}])");
}

// The values are stored unchecked against the tables, so a test can also build a level or star
// that has no row.
inline std::shared_ptr<pb::DClothingInfo> Clothing(std::int32_t sn, bool worn = false, std::int32_t level = 0,
                                                   std::int32_t star = 0, std::int32_t exp = 0,
                                                   bool isNew = false) {
  auto record = std::make_shared<pb::DClothingInfo>();
  record->setSn(sn);
  record->setLevel(level);
  record->setStarLv(star);
  record->setExp(exp);
  // Equals the basePropValue of each Clothing row above; keep the two in step.
  record->setBasePropValue(40);
  record->setIsUse(worn);
  record->setIsNew(isNew);
  return record;
}

// The list holds shared pointers, so a record the caller keeps is the same object as the one in
// the message.
inline std::shared_ptr<pb::SCClothingBaseInfo> ClothingInfo(
    std::vector<std::shared_ptr<pb::DClothingInfo>> list) {
  auto msg = std::make_shared<pb::SCClothingBaseInfo>();
  msg->dClothingInfo() = std::move(list);
  return msg;
}

}  // namespace game::testing
