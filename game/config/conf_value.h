// The values of record properties as the search by property name sees them, and the registration table of a
// record class's properties that the generator writes with the class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"

namespace game {

using ConfValue = std::variant<std::int32_t, bool, float, std::string>;

// The type of a property; lists, loc string lists and groups are arrays.
enum class ConfValueKind { Int32, Bool, Float32, String, Array };

template <class Record>
struct ConfProperty {
  std::string_view name;
  ConfValueKind kind;
  ConfValue (*get)(const Record& record);  // none for an array
};

// The value in the property's type: numbers and booleans convert among themselves (a float rounds to the
// nearest integer, halves to even), texts parse culture-invariant and everything writes as invariant text.
// A text that does not parse, a number out of range, or an array kind is an error.
engine::Result<ConfValue> ConvertConfValue(const ConfValue& value, ConfValueKind kind);

}  // namespace game
