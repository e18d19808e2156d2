/*
 * Turns a table reference into display text. Expand cuts the reference at "&", finds the table in
 * the map from Tables, and parses the keys, the optional count and the field before it reads a
 * row. It then hands each lookup an equal run of the keys, and Text formats what the table
 * returns. Malformed input comes back as an error, while data that is merely absent leaves a gap
 * or an empty text.
 */
#include "game/shell/text/conf_reference.h"

#include <charconv>

#include "framework/core/text_format.h"
#include "framework/core/text_utils.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_card.h"
#include "game/config/conf_chat_emoji.h"
#include "game/config/conf_chat_shortcut.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_function.h"
#include "game/config/conf_guide.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_message.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_sensitive_word.h"
#include "game/config/conf_sensitive_word_cn.h"
#include "game/config/conf_special_character.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_sys_msg.h"

namespace game {

namespace {

constexpr std::string_view kSeparator = "、";

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  // Nothing but white space gives an empty view; without this exit, npos would reach substr as a
  // start position and throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The piece as an int32, culture-invariant, surrounding white space allowed.
std::optional<std::int32_t> ParseInt(std::string_view piece) {
  piece = Trim(piece);
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first to let "+5"
  // parse as 5.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a". A
  // value beyond int32, such as 2147483648, sets the error instead of wrapping.
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// Formats whichever type the value holds with an empty format string, so the current culture
// decides how a number looks.
std::string Text(const ConfValue& value) {
  return std::visit(
      [](const auto& v) { return Quillon::FormatArg(v).Format("", Quillon::Localization::GetCultureInfo()); },
      value);
}

template <class Record>
std::unique_ptr<ReferencedConfTable<Record>> Referenced() {
  return std::make_unique<ReferencedConfTable<Record>>();
}

}  // namespace

// The map is built on the first call and then shared for the rest of the program. Names match
// case-sensitively, and std::less<> lets find take a string_view without building a string.
const std::map<std::string, std::unique_ptr<ReferencedTable>, std::less<>>& ConfReference::Tables() {
  static const auto tables = [] {
    std::map<std::string, std::unique_ptr<ReferencedTable>, std::less<>> all;
    all.emplace("Languages", Referenced<ConfLanguages>());
    all.emplace("Item", Referenced<ConfItem>());
    all.emplace("Card", Referenced<ConfCard>());
    all.emplace("Clothing", Referenced<ConfClothing>());
    all.emplace("Monster", Referenced<ConfMonster>());
    all.emplace("Stage", Referenced<ConfStage>());
    all.emplace("SysMsg", Referenced<ConfSysMsg>());
    all.emplace("Message", Referenced<ConfMessage>());
    all.emplace("Param", Referenced<ConfParam>());
    all.emplace("SensitiveWord", Referenced<ConfSensitiveWord>());
    all.emplace("SensitiveWordCN", Referenced<ConfSensitiveWordCN>());
    all.emplace("SpecialCharacter", Referenced<ConfSpecialCharacter>());
    all.emplace("Function", Referenced<ConfFunction>());
    all.emplace("Guide", Referenced<ConfGuide>());
    all.emplace("ChatEmoji", Referenced<ConfChatEmoji>());
    all.emplace("ChatShortcut", Referenced<ConfChatShortcut>());
    return all;
  }();
  return tables;
}

engine::Result<std::string> ConfReference::Expand(std::string_view reference) {
  const std::vector<std::string_view> pieces = Quillon::TextUtils::Split(reference, '&');
  // "&LocString&Item&101&name" splits into five pieces, the first one empty because the text
  // starts with "&"; the table is therefore piece 2, the keys piece 3 and the field piece 4.
  if (pieces.size() < 5) return engine::Error{"a table reference needs a table, keys and a field"};
  const std::string_view tableName = Trim(pieces[2]);
  const auto found = Tables().find(tableName);
  if (found == Tables().end()) return engine::Error{"no table " + std::string(tableName)};
  const ReferencedTable& table = *found->second;

  std::vector<std::int32_t> keys;
  for (const std::string_view piece : Quillon::TextUtils::Split(pieces[3], ',')) {
    const auto key = ParseInt(piece);
    if (!key) return engine::Error{"a key that is not an integer: " + std::string(piece)};
    keys.push_back(*key);
  }
  std::int32_t count = 1;
  if (pieces.size() > 5) {
    const auto parsed = ParseInt(pieces[5]);
    if (!parsed || *parsed < 0)
      return engine::Error{"a count that is not a whole number: " + std::string(pieces[5])};
    count = *parsed;
  }
  // Has to come before the division below, which would otherwise divide by zero.
  if (count == 0) return std::string();
  const std::size_t perLookup = keys.size() / static_cast<std::size_t>(count);
  // Without a count, the keys "101,102" make one lookup of two integers, which a table with a
  // one-integer key answers with the empty text. The test for 0 is needed besides the comparison,
  // since a table keyed by text reports a KeyCount of 0 and would match.
  if (perLookup == 0 || perLookup != table.KeyCount()) return std::string();

  // A field is one column, or "group,index,column" of the table's group "conf" + table + group.
  const std::vector<std::string_view> field = Quillon::TextUtils::Split(pieces[4], ',');
  std::optional<std::size_t> index;
  std::string group;
  if (field.size() >= 3) {
    const auto parsed = ParseInt(field[1]);
    if (!parsed) return engine::Error{"a group index that is not an integer: " + std::string(field[1])};
    // A negative index leaves this unset, so each lookup yields nothing, though the reference
    // still counts as well formed.
    if (*parsed >= 0) index = static_cast<std::size_t>(*parsed);
    // For the table Item, a field "Attr,1,value" reads the column "value" of the second entry in
    // the group "confItemAttr", as entries count from 0.
    group = "conf" + std::string(tableName) + std::string(field[0]);
  }

  std::string text;
  for (std::int32_t i = 0; i < count; ++i) {
    // Added before the row is looked up, so a missing second row of three gives "A、、C" and the
    // other values keep their places.
    if (i > 0) text += kSeparator;
    // The i-th run of keys: with four keys and a count of 2, the lookups take keys 0-1 and 2-3.
    // The division above rounds down, so the last run cannot pass the end of the keys.
    const std::span<const std::int32_t> rowKeys(keys.data() + i * perLookup, perLookup);
    std::optional<ConfValue> value;
    if (field.size() >= 3) {
      if (index) value = table.GroupColumn(rowKeys, group, *index, field[2]);
    } else {
      value = table.Column(rowKeys, pieces[4]);
    }
    if (value) text += Text(*value);
  }
  return text;
}

}  // namespace game
