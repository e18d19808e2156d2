// Test support of the player module: config tables written from JSON sources, and the server's messages
// about one player built in a line.
//
//   LoadTable<ConfStage>("Stage", R"([{"sn": 5, "stageChapterSn": 2}])");
//   MsgHandler::Call(pb::MsgDef::SCHumanData, Snapshot(1001));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "protocol/core/attributes.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game::testing {

// Replaces a table of the game's schema with the rows of a JSON source.
template <class Conf>
void LoadTable(std::string_view table, std::string_view json) {
  static const auto schema = configgen::ReadSchemaFile(PROJECT_SOURCE_DIR "/game/config/tables.schema");
  ASSERT_TRUE(schema) << schema.error();
  const configgen::Table* found = schema.value().FindTable(table);
  ASSERT_NE(found, nullptr) << table;
  const auto bytes = configgen::WriteTable(*found, json);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto read = Conf::ReadBytes(bytes.value());
  ASSERT_TRUE(read) << read.error();
}

inline std::shared_ptr<pb::DHumanBase> HumanBase(std::int64_t humanId, std::int32_t level = 1) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setLevel(level);
  return base;
}

// The player data of a login: the role, its level, 7 gold.
inline std::shared_ptr<pb::SCHumanData> Snapshot(std::int64_t humanId, std::int32_t level = 1) {
  auto money = std::make_shared<pb::DMoney>();
  money->setGold(7);
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(HumanBase(humanId, level));
  human->setMoney(money);
  auto data = std::make_shared<pb::SCHumanData>();
  data->setDHuman(human);
  return data;
}

inline std::shared_ptr<pb::DModInfo> Step(pb::EMod mod, std::int32_t order) {
  auto step = std::make_shared<pb::DModInfo>();
  step->setSn(static_cast<std::int32_t>(mod));
  step->setOrder(order);
  return step;
}

inline std::shared_ptr<pb::SCModUnlockAll> UnlockAll(std::int64_t humanId,
                                                     std::initializer_list<std::pair<pb::EMod, int>> steps) {
  auto msg = std::make_shared<pb::SCModUnlockAll>();
  msg->setHumanId(humanId);
  for (const auto& [mod, order] : steps) msg->snList().push_back(Step(mod, order));
  return msg;
}

}  // namespace game::testing
