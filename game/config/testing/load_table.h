// A config table of the game's schema replaced, in a test, by the rows of a JSON source:
//
//   LoadTable<ConfLanguages>("Languages", R"([{"sn": "UI_Dialog_1", "enUS": "Notice"}])");
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/testing/build_paths.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game::testing {

template <class Conf>
void LoadTable(std::string_view table, std::string_view json) {
  static const auto schema =
      configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
  ASSERT_TRUE(schema) << schema.error();
  const configgen::Table* found = schema.value().FindTable(table);
  ASSERT_NE(found, nullptr) << table;
  const auto bytes = configgen::WriteTable(*found, json);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto read = Conf::ReadBytes(bytes.value());
  ASSERT_TRUE(read) << read.error();
}

}  // namespace game::testing
