// The system-message table of a test, which SysMsgManager reads as the client reads the game's: rows a
// fixture names, over (for screens that show many numbers) every number reading "msg <sn>". Each call
// reloads the table with all the rows given since the singletons were last reset, so a derived fixture
// adds its own rows to its base's.
//
//   SysMsgRows::Numbered(2, {"Yes", "No"});   // any number: the two-button dialog "msg <sn>"
//   SysMsgRows::Add({{28, {"", "OK", 0, {}}}, {42, {"Bind", "Bind this account?", 0, {"Log out", "Bind"}}}});
//
// Texts are keys of Languages, as in the game's table: they read as they stand without a Languages row, and
// through the Languages loaded at the last call with one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "game/config/conf_sys_msg.h"
#include "game/shell/text/sys_msg_manager.h"
#include "tools/configgen/table_bytes.h"

namespace game::testing {

class SysMsgRows {
 public:
  // From -1, the number of "no message" (a tip of it is logged), to above every number the screens show.
  static constexpr std::int32_t kFirstNumbered = -1;
  static constexpr std::int32_t kLastNumbered = 49999;

  // Every number from kFirstNumbered to kLastNumbered without a row of its own reads "msg <sn>", of this
  // kind and with these button names.
  static void Numbered(std::int32_t btnType = 0, std::vector<std::string> btnName = {}) {
    Rows& rows = Current();
    rows.numbered = SysMsgRow{"", "", btnType, std::move(btnName)};
    Load(rows);
  }
  // These rows, over those of the same numbers given before.
  static void Add(const std::vector<std::pair<std::int32_t, SysMsgRow>>& named) {
    Rows& rows = Current();
    for (const auto& [sn, row] : named) rows.named.insert_or_assign(sn, row);
    Load(rows);
  }

 private:
  struct Rows {
    std::optional<SysMsgRow> numbered;
    std::map<std::int32_t, SysMsgRow> named;
  };
  static Rows& Current() { return engine::Singleton<Rows>::Instance(); }

  // The rows in the table's columns: sn, title, data, btnType, btnName (one text, "|" between names),
  // maxWidth; the named ones first.
  static void Load(const Rows& rows) {
    configgen::TableBytes body;
    std::int32_t count = 0;
    auto write = [&body, &count](std::int32_t sn, const SysMsgRow& row, const std::string& data) {
      std::string names;
      for (std::size_t i = 0; i < row.btnName.size(); ++i) names += (i ? "|" : "") + row.btnName[i];
      body.Int32(sn).String(row.title).String(data).Int32(row.btnType).String(names).Int32(0);
      ++count;
    };
    for (const auto& [sn, row] : rows.named) write(sn, row, row.data);
    if (rows.numbered) {
      for (std::int32_t sn = kFirstNumbered; sn <= kLastNumbered; ++sn) {
        if (!rows.named.contains(sn)) write(sn, *rows.numbered, "msg " + std::to_string(sn));
      }
    }
    configgen::TableBytes table;
    table.Int32(count).Raw(std::move(body.bytes()));
    const auto read = ConfSysMsg::ReadBytes(table);
    ASSERT_TRUE(read) << read.error();
  }
};

}  // namespace game::testing
