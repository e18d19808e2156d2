// The small per-player values that the game server keeps for the client (CSPlayerData 1161, SCPlayerData
// 1162), each a text under an integer key, and how a typed value becomes that text and is read back.
//
//   type                      text form                     read from a text
//   int32, int64              decimal                       a text that is no such number reads 0, logged
//   float, double             shortest round-trip, "."      likewise
//   std::string               unchanged                     the text
//   anything else             JSON                          empty: the default; JSON that does not read
//                                                           (or is over 64 KiB, nested over 64 deep, or
//                                                           holds a decimal beyond the 32-bit range):
//                                                           "GetPlayerData Error key:" and the key's name
//                                                           logged on Dev, the default
//
// A key the server has not sent reads its default.
#pragma once

#include <charconv>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/enum_utils.h"

namespace game {

enum class PlayerSavedData : std::int32_t {
  PlayerSavedData_PlayedModUnlock = 1,
  PlayerSavedData_CurStageChapter = 2,
  PlayerSavedData_LastPlayedStageClue = 3,
  PlayerSavedData_LastCardLotteryTips = 4,
  PlayerSavedData_ShowedPayActivitySn = 5,
  BootCampIntroduceUnchecked = 6,
  BootCampRealTimeRankUnchecked = 7,
  BootCampYesterdayRankNextTime = 8,
};

template <class T>
concept SavedNumber = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

namespace saved_data {

inline constexpr std::size_t kMaxJsonText = 64 * 1024;
inline constexpr int kMaxJsonDepth = 64;

// The number in a text, culture-invariant; none for a text that is no such number.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// Parsed within the bounds above; throws nlohmann's or std::length_error's failure.
nlohmann::json ParseJson(std::string_view text);

void LogNotANumber(PlayerSavedData key, std::string_view text);
void LogReadError(PlayerSavedData key, const std::exception& failure);

template <SavedNumber T>
std::optional<T> ParseNumber(std::string_view text) {
  if constexpr (std::is_same_v<T, std::int32_t>) return ParseInt32(text);
  if constexpr (std::is_same_v<T, std::int64_t>) return ParseInt64(text);
  if constexpr (std::is_same_v<T, float>) return ParseFloat(text);
  if constexpr (std::is_same_v<T, double>) return ParseDouble(text);
}

}  // namespace saved_data

template <class T>
std::string SavedText(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_integral_v<T> && SavedNumber<T>) {
    return std::to_string(value);
  } else if constexpr (SavedNumber<T>) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
  } else {
    return nlohmann::json(value).dump();
  }
}

// The value of a key from its stored text (none: the key was never sent nor saved).
template <class T>
T ReadSavedValue(PlayerSavedData key, const std::string* stored, const T& defaultVal) {
  if constexpr (std::is_same_v<T, std::string>) {
    return stored ? *stored : defaultVal;
  } else if constexpr (SavedNumber<T>) {
    if (!stored) return defaultVal;
    if (const std::optional<T> number = saved_data::ParseNumber<T>(*stored)) return *number;
    saved_data::LogNotANumber(key, *stored);
    return T{};
  } else {
    if (!stored || stored->empty()) return defaultVal;
    try {
      return saved_data::ParseJson(*stored).template get<T>();
    } catch (const std::exception& failure) {
      saved_data::LogReadError(key, failure);
      return defaultVal;
    }
  }
}

}  // namespace game

template <>
struct Quillon::EnumTable<game::PlayerSavedData> {
  static constexpr std::string_view FullName = "PlayerSavedData";
  static constexpr EnumEntry<game::PlayerSavedData> Entries[] = {
      {game::PlayerSavedData::PlayerSavedData_PlayedModUnlock, "PlayerSavedData_PlayedModUnlock"},
      {game::PlayerSavedData::PlayerSavedData_CurStageChapter, "PlayerSavedData_CurStageChapter"},
      {game::PlayerSavedData::PlayerSavedData_LastPlayedStageClue, "PlayerSavedData_LastPlayedStageClue"},
      {game::PlayerSavedData::PlayerSavedData_LastCardLotteryTips, "PlayerSavedData_LastCardLotteryTips"},
      {game::PlayerSavedData::PlayerSavedData_ShowedPayActivitySn, "PlayerSavedData_ShowedPayActivitySn"},
      {game::PlayerSavedData::BootCampIntroduceUnchecked, "BootCampIntroduceUnchecked"},
      {game::PlayerSavedData::BootCampRealTimeRankUnchecked, "BootCampRealTimeRankUnchecked"},
      {game::PlayerSavedData::BootCampYesterdayRankNextTime, "BootCampYesterdayRankNextTime"},
  };
};
