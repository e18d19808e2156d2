/*
 * Fetches a parameter's row and converts its value text to the type the caller names, with the
 * branch chosen at compile time. The flags of the TryParse functions are ignored on purpose, since
 * a failed parse leaves 0 in the output. Lists are cut by LocText::SplitList and parsed piece by
 * piece.
 */
#include "game/config/param_config.h"

#include "game/config/conf_param.h"
#include "game/config/invariant_numbers.h"
#include "game/config/loc_text.h"

namespace game {

namespace {

// A bad piece is kept as 0 and not dropped, so later pieces keep their index: "5|x|7" gives 5, 0,
// 7. An empty text is one empty piece and gives a single 0.
template <class T, class Parse>
std::vector<T> ParseList(const std::string& text, Parse parse) {
  std::vector<T> values;
  for (const std::string& piece : LocText::SplitList(text)) {
    T value = 0;
    parse(piece, value);
    values.push_back(value);
  }
  return values;
}

}  // namespace

template <ParamType T>
ParamValue<T> ParamConfig::GetValue(std::string_view key) {
  const auto row = ConfParam::Get(key);
  // The empty braces mean 0 for a number type and an empty optional for the others.
  if (!row) return ParamValue<T>{};
  const std::string& text = row->value();
  T value{};
  if constexpr (std::is_same_v<T, std::int32_t>) {
    TryParseInt32(text, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    TryParseInt64(text, value);
  } else if constexpr (std::is_same_v<T, float>) {
    TryParseFloat(text, value);
  } else if constexpr (std::is_same_v<T, double>) {
    TryParseDouble(text, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = text;
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    value = ParseList<std::int32_t>(text, &TryParseInt32);
  } else if constexpr (std::is_same_v<T, std::vector<float>>) {
    value = ParseList<float>(text, &TryParseFloat);
  } else {
    value = LocText::SplitList(text);
  }
  return value;
}

// The template's body is visible only in this source file, so a type needs its line here or its
// callers fail to link. A new type also needs its own branch above, as the last one treats
// whatever is left as a list of strings.
template ParamValue<std::int32_t> ParamConfig::GetValue<std::int32_t>(std::string_view);
template ParamValue<std::int64_t> ParamConfig::GetValue<std::int64_t>(std::string_view);
template ParamValue<float> ParamConfig::GetValue<float>(std::string_view);
template ParamValue<double> ParamConfig::GetValue<double>(std::string_view);
template ParamValue<std::string> ParamConfig::GetValue<std::string>(std::string_view);
template ParamValue<std::vector<std::int32_t>> ParamConfig::GetValue<std::vector<std::int32_t>>(
    std::string_view);
template ParamValue<std::vector<float>> ParamConfig::GetValue<std::vector<float>>(std::string_view);
template ParamValue<std::vector<std::string>> ParamConfig::GetValue<std::vector<std::string>>(
    std::string_view);

}  // namespace game
