// The storage and loading that every config table shares; each generated record class forwards its static
// members here. A table holds `array` (every record of the last load, in file order) and `dict` (the first
// record of each key); both are empty until the first load, and every load replaces both.
//
// What a load does:
//   asset missing, or not an individual asset   "text asset is null" on Asset; the table keeps its records
//   row count 0 or negative                     the table is empty
//   a key seen before                           "重复的Key:<key>" on the engine's error log; the record
//                                               stays in `array`, `Get` keeps the first
//   a malformed row                             the reading stops with the fault on Asset (table, row,
//                                               column, byte); the rows before it stay
// Records are shared in blocks of rows: one kept after a reload keeps the rest of its block with it. A
// record's localised texts are shared with their Languages rows in the same way, so a record keeps the
// Languages blocks it read from past a reload of Languages, and its texts stay those it was read with.
// Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/console.h"
#include "engine/result.h"
#include "engine/singleton.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/log.h"
#include "game/config/conf_value.h"
#include "game/config/config_reader.h"
#include "game/config/row_index.h"

namespace game {

inline constexpr std::string_view CONFIG_BUNDLE = "config.bundle";

namespace detail {

// "重复的Key:" and the key: an int32 key in decimal, a text key as it stands, a composite key as a tab, the
// column's name, ":" and its value for each key column.
template <class Key, std::size_t N>
std::string DescribeKey(const Key& key, const std::array<std::string_view, N>& columns) {
  if constexpr (std::is_same_v<Key, std::int32_t>) {
    return std::to_string(key);
  } else if constexpr (std::is_same_v<Key, std::string>) {
    return key;
  } else {
    std::string text;
    for (std::size_t i = 0; i < key.size(); ++i) {
      text += '\t';
      text += columns[i];
      text += ':';
      text += std::to_string(key[i]);
    }
    return text;
  }
}

}  // namespace detail

// Record provides: Key (int32, std::string or std::array<int32, 2 or 3>), key(), Read(reader), ASSET_NAME,
// KEY_COLUMNS and Properties().
template <class Record>
class ConfTable {
 public:
  using Key = typename Record::Key;
  using Ptr = std::shared_ptr<const Record>;

  static const std::vector<Ptr>& array() { return Instance().m_array; }
  // How often the table has been read; what is built from its rows rebuilds when this changes.
  static std::uint64_t loads() { return Instance().m_loads; }

  template <class Lookup>
  static Ptr Get(const Lookup& key) {
    const ConfTable& table = Instance();
    const std::size_t row = table.m_dict.Find(key, table.KeyOf());
    return row == RowIndex<Key>::kNone ? nullptr : table.m_array[row];
  }
  // The record of the key without sharing it, for a reader that is done with it before the table next
  // loads; null when the key is absent.
  template <class Lookup>
  static const Record* Find(const Lookup& key) {
    const ConfTable& table = Instance();
    const std::size_t row = table.m_dict.Find(key, table.KeyOf());
    return row == RowIndex<Key>::kNone ? nullptr : table.m_array[row].get();
  }

  static void LoadAsset() {
    OnLoadObject(
        {},
        Quillon::AssetLoader::LoadAsset(std::string(CONFIG_BUNDLE), std::string(Record::ASSET_NAME), false),
        nullptr);
  }

  static void LoadAssetAsync() {
    Quillon::AssetLoader::LoadAssetAsync(std::string(CONFIG_BUNDLE), std::string(Record::ASSET_NAME),
                                         Quillon::ObjectCallback(&OnLoadObject), nullptr, false);
  }

  static void OnLoadObject(const std::string&, const Quillon::AssetRef& obj, const Quillon::CallbackData&) {
    if (!obj || !obj->IsIndividualAsset() || !obj->asset()) {
      Quillon::Log::Asset().Error("text asset is null");
      return;
    }
    if (engine::Result<> read = ReadBytes(obj->asset()->bytes()); !read)
      Quillon::Log::Asset().Error("config table {0}: {1}", Record::ASSET_NAME, read.error());
  }

  // Replaces the table with the rows of a table asset's bytes.
  static engine::Result<> ReadBytes(std::span<const std::uint8_t> bytes) {
    ConfTable& table = Instance();
    ConfigReader reader(bytes);
    ++table.m_loads;
    table.m_array.clear();
    table.m_dict.Clear();
    const std::int32_t count = reader.ReadInt32("row count");
    if (reader.failed()) return engine::Error{reader.fault()};
    // A row takes at least one byte, so the data bound what is reserved; a count the rows may never fill
    // reserves no more than one full block, and the array and the index grow past it as rows arrive.
    const std::size_t rows =
        std::min({static_cast<std::size_t>(count > 0 ? count : 0), reader.remaining(), kRowsPerBlock});
    table.m_array.reserve(rows);
    table.m_dict.Reset(rows);
    // Records are made a block at a time and shared through their block, so that a table costs a few
    // allocations rather than one per row. Blocks start small and double up to kRowsPerBlock, and are
    // never larger than the rows that may still come (by the count and by the bytes left), so a count the
    // rows do not fill costs about as many records as the rows that did arrive.
    std::shared_ptr<Record[]> block;
    std::size_t used = 0;
    std::size_t blockSize = 0;
    std::size_t nextBlockSize = kFirstBlockRows;
    for (std::int32_t row = 0; row < count; ++row) {
      if (used == blockSize) {
        blockSize = std::min({nextBlockSize, static_cast<std::size_t>(count - row),
                              std::max<std::size_t>(reader.remaining(), 1)});
        nextBlockSize = std::min(2 * nextBlockSize, kRowsPerBlock);
        block = std::make_shared<Record[]>(blockSize);
        used = 0;
      }
      Record& record = block[used];
      record.Read(reader);
      if (reader.failed()) return engine::Error{"row " + std::to_string(row + 1) + ", " + reader.fault()};
      table.m_array.emplace_back(block, &block[used++]);
      if (!table.m_dict.Add(record.key(), table.m_array.size() - 1, table.KeyOf())) {
        engine::Console::Log(engine::LogType::Error,
                             "重复的Key:" + detail::DescribeKey(record.key(), Record::KEY_COLUMNS));
      }
    }
    return {};
  }

  // The first record in file order whose property `propertyName` equals the value (converted to the
  // property's type); nothing for an unknown name or an array property, an error when the value does not
  // convert.
  static engine::Result<Ptr> Get(std::string_view propertyName, const ConfValue& propertyValue) {
    for (const ConfProperty<Record>& property : Record::Properties()) {
      if (property.name != propertyName) continue;
      if (property.kind == ConfValueKind::Array) return Ptr{};
      engine::Result<ConfValue> value = ConvertConfValue(propertyValue, property.kind);
      if (!value) return engine::Error{std::string(propertyName) + ": " + value.error()};
      for (const Ptr& record : array()) {
        if (property.get(*record) == value.value()) return record;
      }
      return Ptr{};
    }
    return Ptr{};
  }

  // Back to empty (the reset of every singleton).
  void Reset() {
    m_array.clear();
    m_dict.Clear();
    ++m_loads;
  }

 private:
  static constexpr std::size_t kFirstBlockRows = 16;
  static constexpr std::size_t kRowsPerBlock = 1024;

  static ConfTable& Instance() { return engine::Singleton<ConfTable>::Instance(); }

  auto KeyOf() const {
    return [this](std::size_t row) -> decltype(auto) { return m_array[row]->key(); };
  }

  std::vector<Ptr> m_array;
  RowIndex<Key> m_dict;  // positions in m_array
  std::uint64_t m_loads = 0;
};

}  // namespace game
