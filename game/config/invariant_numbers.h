// Culture-invariant parsing of the numbers and booleans that table texts hold (parameter values, values
// searched for by property): white space around and a leading sign; decimals with "." as the point, ","
// group separators in the whole part and an exponent; booleans as "true" or "false" in any letter case.
// False, with 0 or false, for anything else or a number out of range.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

bool TryParseInt32(std::string_view text, std::int32_t& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);
bool TryParseBoolean(std::string_view text, bool& value);

}  // namespace game
