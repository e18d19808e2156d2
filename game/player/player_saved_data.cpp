/*
 * Turns stored texts into numbers or JSON and logs those that cannot be read. A bad number comes
 * back as an empty optional, while bad JSON throws; ReadSavedValue handles both, logging the first
 * and returning zero, or catching the second and returning the default. Nothing is kept between
 * calls.
 */
#include "game/player/player_saved_data.h"

#include <cmath>
#include <stdexcept>

#include "game/config/invariant_numbers.h"
#include "game/shell/core/game_log.h"

namespace game::saved_data {

namespace {

// 2 to the power 31. The comparison is strict on the absolute value, so 2147483647.5 passes while
// 2147483648.0 and -2147483648.0 are both refused.
constexpr double kDecimalBound = 2147483648.0;

// The parser is a template argument, so one body adapts every bool-and-out-parameter function to
// an optional.
template <class T, bool (*Parse)(std::string_view, T&)>
std::optional<T> Parsed(std::string_view text) {
  T value{};
  if (!Parse(text, value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  return Parsed<std::int32_t, TryParseInt32>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return Parsed<std::int64_t, TryParseInt64>(text);
}
std::optional<float> ParseFloat(std::string_view text) { return Parsed<float, TryParseFloat>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parsed<double, TryParseDouble>(text); }

nlohmann::json ParseJson(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxJsonText)
    throw std::length_error("a text of " + std::to_string(text.size()) + " bytes");
  // Runs during parsing, so a throw here stops it at the offending value.
  return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json& parsed) {
    if (depth > kMaxJsonDepth) throw std::length_error("nested deeper than " + std::to_string(kMaxJsonDepth));
    // A value read into an integer must fit one: a decimal beyond the 32-bit range has no integer to become.
    if (parsed.is_number_float() && !(std::abs(parsed.get<double>()) < kDecimalBound))
      throw std::out_of_range("the number " + parsed.dump() + " is out of range");
    return true;
  });
}

void LogNotANumber(PlayerSavedData key, std::string_view text) {
  constexpr std::size_t kShown = 64;
  GameLog::Dev().Warning("GetPlayerData key:{0} holds \"{1}\", which is no number; read as 0",
                         Quillon::EnumUtils::GetString(key), text.substr(0, kShown));
}

void LogReadError(PlayerSavedData key, const std::exception& failure) {
  GameLog::Dev().Error("GetPlayerData Error key:{0}\n{1}", Quillon::EnumUtils::GetString(key),
                       failure.what());
}

}  // namespace game::saved_data
