// Test support of the season pass: a season of 50 levels and the state built in a line.
//
//   LoadPassTables();
//   MsgHandler::Call(pb::MsgDef::SCPermitInfo, PassInfo(Pass(5, 2)));
//
// Season kSeason 3 ("Spring", picture "permit_3", card 7, maxLv 50; contract rewards "1;2;100" and
// "2;7;1", special "3;8;1"). Levels 1 to 50: needValue 100 (level 12: 0), buyCostGold 10 × level, the free
// reward item 2 × level (level 4: a card, type 2), paid rewards item 2 × 2 level and card 7 (level 6: only
// the item).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/config/conf_permit.h"
#include "game/config/conf_permit_award.h"
#include "game/config/testing/load_table.h"
#include "protocol/cards/permit.msg.h"

namespace game::testing {

constexpr std::int32_t kSeason = 3;
constexpr std::int32_t kSeasonTop = 50;
constexpr std::int32_t kSeasonCard = 7;

inline void LoadPassTables() {
  LoadTable<ConfPermit>("Permit", R"([{"sn": 3, "name": "Spring", "maxLv": 50, "picture": "permit_3",
    "cardSn": 7, "cardDescribe": "A spring card", "contractAward": ["1;2;100", "2;7;1"],
    "specialContractAward": ["3;8;1"]}])");
  std::string levels = "[";
  for (int level = 1; level <= kSeasonTop; ++level) {
    const std::string l = std::to_string(level);
    levels +=
        "{\"sn\": 3, \"level\": " + l + ", \"needValue\": " + (level == 12 ? "0" : "100") +
        ", \"buyCostGold\": " + std::to_string(10 * level) +
        ", \"confPermitAwardsub1\": [{\"type\": " + (level == 4 ? "2" : "1") +
        ", \"awardSn\": 2, \"awardNum\": " + l +
        "}], \"confPermitAwardsub2\": [{\"specialType\": 1, \"specialAwardSn\": 2, \"specialAwardNum\": " +
        std::to_string(2 * level) + "}" +
        (level == 6 ? "" : ", {\"specialType\": 2, \"specialAwardSn\": 7, \"specialAwardNum\": 1}") + "]},";
  }
  levels.back() = ']';
  LoadTable<ConfPermitAward>("PermitAward", levels);
}

inline std::shared_ptr<pb::DPermitInfo> Pass(std::int32_t level, std::int32_t drawLevel,
                                             pb::EPermit kind = pb::EPermit::EPNone,
                                             std::int32_t specialDrawLevel = 0, std::int32_t exp = 0,
                                             std::int64_t endTime = 0) {
  auto info = std::make_shared<pb::DPermitInfo>();
  info->setSn(kSeason);
  info->setLevel(level);
  info->setDrawLevel(drawLevel);
  info->setEPermit(kind);
  info->setSpecialDrawLevel(specialDrawLevel);
  info->setExp(exp);
  info->setEndTime(endTime);
  return info;
}

inline std::shared_ptr<pb::SCPermitInfo> PassInfo(std::shared_ptr<pb::DPermitInfo> info) {
  auto msg = std::make_shared<pb::SCPermitInfo>();
  msg->setInfo(std::move(info));
  return msg;
}

}  // namespace game::testing
