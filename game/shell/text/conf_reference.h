// Table references that chat messages and notices carry among their parameters, written
// "&LocString&<table>&<keys>&<field>[&<count>]" (for example "&LocString&Item&101&name"), and the tables they
// may name. A reference expands to the named field of `count` rows, joined by "、":
//
//   reference                                  expands to
//   the table has no row for a lookup's keys   nothing for that lookup (its separator stays)
//   a column or group the table lacks          nothing for that lookup
//   a count of 0, or a table not keyed by      the empty text
//   as many integers as one lookup takes
//   no such table, a key or count that is      an error, so the caller can show its template instead
//   not an integer, a negative count, too
//   few pieces
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/result.h"
#include "game/config/conf_group.h"
#include "game/config/conf_table.h"
#include "game/config/conf_value.h"
#include "game/config/conf_visitor.h"

namespace game {

// One table as references reach it: its rows by integer keys, their columns and group columns by name.
class ReferencedTable {
 public:
  virtual ~ReferencedTable() = default;
  // The integers of one row's key; 0 for a table keyed by text, which no reference reaches.
  virtual std::size_t KeyCount() const = 0;
  // The column's value; nothing without a row for the keys or without such a column (a list column too).
  virtual std::optional<ConfValue> Column(std::span<const std::int32_t> keys,
                                          std::string_view column) const = 0;
  // The column of the group's index-th entry; nothing where the row, group, entry or column is missing.
  virtual std::optional<ConfValue> GroupColumn(std::span<const std::int32_t> keys, std::string_view group,
                                               std::size_t index, std::string_view column) const = 0;
};

// Picks one column of one kept entry of one group out of a record's walk; lists are not single values.
class GroupColumnVisitor final : public ConfVisitor {
 public:
  GroupColumnVisitor(std::string_view group, std::size_t index, std::string_view column)
      : m_group(group), m_index(index), m_column(column) {}

  std::optional<ConfValue> found;

  void Int32(std::string_view column, std::int32_t value) override { Take(column, value); }
  void Bool(std::string_view column, bool value) override { Take(column, value); }
  void Float32(std::string_view column, float value) override { Take(column, value); }
  void String(std::string_view column, const std::string& value) override { Take(column, value); }
  void LocString(std::string_view column, const std::string& text, const std::string&) override {
    Take(column, text);
  }
  void LocStringList(std::string_view, const std::vector<std::string>&, const std::string&) override {}
  void Int32List(std::string_view, const std::vector<std::int32_t>&) override {}
  void StringList(std::string_view, const std::vector<std::string>&) override {}
  void BeginGroup(std::string_view group) override {
    m_inGroup = group == m_group;
    m_entry = 0;
  }
  void BeginEntry(int) override {}
  void EndEntry() override { ++m_entry; }
  void EndGroup() override { m_inGroup = false; }

 private:
  void Take(std::string_view column, ConfValue value) {
    if (m_inGroup && m_entry == m_index && column == m_column) found = std::move(value);
  }

  std::string_view m_group;
  std::size_t m_index;
  std::string_view m_column;
  bool m_inGroup = false;
  std::size_t m_entry = 0;
};

// A config table's record class seen as a ReferencedTable: its key from the class's Key, its columns from its
// properties, its groups' columns from its walk over the columns.
template <class Record>
class ReferencedConfTable final : public ReferencedTable {
 public:
  std::size_t KeyCount() const override {
    if constexpr (std::is_same_v<typename Record::Key, std::int32_t>) {
      return 1;
    } else if constexpr (std::is_same_v<typename Record::Key, std::string>) {
      return 0;
    } else {
      return std::tuple_size_v<typename Record::Key>;
    }
  }

  std::optional<ConfValue> Column(std::span<const std::int32_t> keys,
                                  std::string_view column) const override {
    const auto record = Find(keys);
    if (!record) return std::nullopt;
    for (const ConfProperty<Record>& property : Record::Properties()) {
      if (property.name == column && property.get) return property.get(*record);
    }
    return std::nullopt;
  }

  std::optional<ConfValue> GroupColumn(std::span<const std::int32_t> keys, std::string_view group,
                                       std::size_t index, std::string_view column) const override {
    const auto record = Find(keys);
    if (!record) return std::nullopt;
    GroupColumnVisitor visitor(group, index, column);
    record->Visit(visitor);
    return visitor.found;
  }

 private:
  std::shared_ptr<const Record> Find(std::span<const std::int32_t> keys) const {
    using Key = typename Record::Key;
    if (keys.size() != KeyCount()) return nullptr;
    if constexpr (std::is_same_v<Key, std::int32_t>) {
      return Record::Get(keys[0]);
    } else if constexpr (std::is_same_v<Key, std::string>) {
      return nullptr;
    } else {
      Key key{};
      std::copy(keys.begin(), keys.end(), key.begin());
      return ConfTable<Record>::Get(key);
    }
  }
};

class ConfReference {
 public:
  static constexpr std::string_view MARK = "&LocString";

  static bool IsReference(std::string_view text) { return text.find(MARK) != std::string_view::npos; }

  // The reference's text: field values in the current locale's culture.
  static engine::Result<std::string> Expand(std::string_view reference);

  // The tables a reference may name, by table name ("Item" for ConfItem).
  static const std::map<std::string, std::unique_ptr<ReferencedTable>, std::less<>>& Tables();
};

}  // namespace game
