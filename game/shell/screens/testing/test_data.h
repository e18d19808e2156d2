// Test support of the screens: rows of a config table of the game's schema, written from a JSON source and
// read into the table's class as a loaded config bundle would leave them, and the player's own character as
// the game server's login delivers it to the player module.
//
//   LoadConfRows<ConfMessage>("Message", R"([{"sn": 1, "maxTimes": 3}])");
//   SendOwnHumanData(1001, 501, "Bob");
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/testing/build_paths.h"
#include "game/player/player_module.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game::testing {

template <class Table>
void LoadConfRows(std::string_view table, std::string_view json) {
  auto schema =
      configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
  ASSERT_TRUE(schema) << schema.error();
  const configgen::Table* found = schema.value().FindTable(table);
  ASSERT_NE(found, nullptr) << table;
  auto bytes = configgen::WriteTable(*found, json);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto read = Table::ReadBytes(bytes.value());
  ASSERT_TRUE(read) << read.error();
}

// The player module (initialised first) gets the character's data.
inline void SendOwnHumanData(std::int64_t humanId, std::int64_t accountId, const std::string& name) {
  PlayerModule::Instance().Init();
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setAccountId(accountId);
  base->setName(name);
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(base);
  auto data = std::make_shared<pb::SCHumanData>();
  data->setDHuman(human);
  MsgHandler::Call(pb::MsgDef::SCHumanData, data);
}

}  // namespace game::testing
