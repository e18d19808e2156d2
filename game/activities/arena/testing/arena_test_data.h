// Test support of the arena: its tables and messages built in a line.
//
//   LoadArenaTables();
//   MsgHandler::Call(pb::MsgDef::SCArenaInfo, Info(3, 37));
//
// Arenas 1 (one stage, 101), 2 (two: 201, 202), 3 (three: 301, 302, 303), each with a pass reward of item
// 10020 × sn; partner row 900 "Trainer"; "arenaRankMaxNum" 500, "arenaRankPageNum" 10, the copy hour 5,
// "gotoCardLotteryValue" 20, "gotoAssistantOrderValue" 30.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/config/conf_arena.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/arena.msg.h"

namespace game::testing {

// Loads the three tables from JSON written in place. In each arena row stageNum equals the number
// of confArenasub entries; keep the two in step when a row is changed, since the tests take stage
// counts from this data.
inline void LoadArenaTables() {
  LoadTable<ConfArena>("Arena", R"([
    {"sn": 1, "showTitle": "Bronze", "showContent": "First", "showImage": "arena_1", "stageNum": 1,
     "confArenasubItem": [{"itemSn": 10020, "itemNum": 1}], "confArenasub": [{"stageSn": 101}]},
    {"sn": 2, "showTitle": "Silver", "showContent": "Second", "showImage": "arena_2", "stageNum": 2,
     "confArenasubItem": [{"itemSn": 10020, "itemNum": 2}], "confArenasub": [{"stageSn": 201}, {"stageSn": 202}]},
    {"sn": 3, "showTitle": "Gold", "showContent": "Third", "showImage": "arena_3", "stageNum": 3,
     "confArenasubItem": [{"itemSn": 10020, "itemNum": 3}],
     "confArenasub": [{"stageSn": 301}, {"stageSn": 302}, {"stageSn": 303}]}])");
  LoadTable<ConfNpc>("Npc", R"([{"sn": 900, "name": "Trainer"}])");
  // The values are strings even where they are numbers; the reader picks the type, as with "500",
  // which becomes the text "500+." for a row outside the ranking.
  LoadTable<ConfParam>("Param", R"([{"sn": "arenaRankMaxNum", "value": "500"},
    {"sn": "arenaRankPageNum", "value": "10"}, {"sn": "arenaCreateRankCopyHour", "value": "5"},
    {"sn": "gotoCardLotteryValue", "value": "20"}, {"sn": "gotoAssistantOrderValue", "value": "30"}])");
}

// Builds a ranking entry. Without a humanId it holds the rank alone and no DArenaHuman, which is
// enough for the player's own rank. With one it also gets a player record whose name follows from
// the id, such as "Player 1002".
inline std::shared_ptr<pb::DArenaRank> Rank(std::int32_t rank, std::int64_t humanId = 0) {
  auto entry = std::make_shared<pb::DArenaRank>();
  entry->setRank(rank);
  if (humanId != 0) {
    auto base = std::make_shared<pb::DHumanBase>();
    base->setHumanId(humanId);
    base->setName("Player " + std::to_string(humanId));
    auto human = std::make_shared<pb::DArenaHuman>();
    human->setDHumanBase(base);
    entry->setDArenaHuman(human);
  }
  return entry;
}

// Builds the arena state with the same rank today and in yesterday's copy. The two are separate
// entries, so a test can replace the copy through setSelfRankCopy and leave today's rank as it is.
inline std::shared_ptr<pb::SCArenaInfo> Info(std::int32_t nowArenaSn, std::int32_t rank,
                                             bool isAwarded = false, std::int64_t timeSettlement = 0) {
  auto info = std::make_shared<pb::SCArenaInfo>();
  info->setNowArenaSn(nowArenaSn);
  info->setSelfRank(Rank(rank));
  info->setSelfRankCopy(Rank(rank));
  info->setIsAwarded(isAwarded);
  // Stays 0 unless the test cares about the time left; a small value such as 1000 lies long in the
  // past.
  info->setTimeSettlement(timeSettlement);
  return info;
}

// Builds the message for entering a stage. stageIdx counts from 0, so Entered(3, 2) is the final
// stage of arena 3 and Entered(1, 0) the one stage of arena 1. The index is not checked against
// the table.
inline std::shared_ptr<pb::SCArenaFightEnter> Entered(std::int32_t arenaSn, std::int32_t stageIdx,
                                                      std::int32_t resultCode = 0) {
  auto msg = std::make_shared<pb::SCArenaFightEnter>();
  msg->setResultCode(resultCode);
  msg->setArenaSn(arenaSn);
  msg->setStageIdx(stageIdx);
  return msg;
}

}  // namespace game::testing
