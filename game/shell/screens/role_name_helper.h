// Rules for a new role's name. A name counts 1 for each UTF-16 code unit whose UTF-8 form is one byte and 2
// for every other unit, and must count 2 to 10: 2 to 10 ASCII characters, 1 to 5 others, or a mix.
//
//   CheckName(name)         0 when the name may be sent, else the system message that says why:
//                           12002 (count outside 2..10), then 12003 (a sensitive word or character)
//   CheckValid(name)        CheckName, showing the refusal as a tip
//   CutStringByte(s, n)     the longest prefix counting at most n, followed by "…" when it was cut
//   GetRandomName(isMale, pick)  a surname (none when the table has none) and a given name of the sex from
//                           the name table; the empty text when the table has no given name for the sex
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class RoleNameHelper {
 public:
  static constexpr std::int32_t kMinCount = 2;
  static constexpr std::int32_t kMaxCount = 10;
  static constexpr std::int32_t kMsgBadLength = 12002;
  static constexpr std::int32_t kMsgBadWord = 12003;

  // Draws an index in [0, count); count is at least 1.
  using PickIndex = std::function<std::size_t(std::size_t count)>;

  static std::int32_t GetByteCount(std::string_view name);
  static std::int32_t CheckName(std::string_view name);
  static bool CheckValid(std::string_view name);
  static std::string CutStringByte(std::string_view str, std::int32_t count);
  static std::string GetRandomName(bool isMale, const PickIndex& pick);
};

}  // namespace game
