// The text a system message shows: its row's text with the placeholders filled from an SCSysMsg.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

class SCSysMsg;

class SysMsgText {
 public:
  // An item's name by its sn; nothing when the item table lacks it.
  using ItemName = std::function<std::optional<std::string>(std::int32_t sn)>;
  // A float's text for the player; the shortest invariant decimal when none is given.
  using FloatText = std::function<std::string(float value)>;

  // The message's finished text when it is set and not empty. Otherwise rowText, in which position 0 of
  // a letter's list replaces every "{x}" and position n >= 1 every "{xn}", for the letters whose bare
  // "{x}" occurs in rowText: a as decimal numbers, b likewise, c and f as item names. Each placeholder is
  // filled on its own: one without a value (past the list's end, an item the table lacks, or the skill,
  // NPC and pet ids of d, e and g, which have no names here) stays as it is, and the others keep their
  // positions. Filled-in text is not searched for placeholders again.
  static std::string Fill(std::string_view rowText, const SCSysMsg& message, const ItemName& itemName,
                          const FloatText& floatText = nullptr);
};

}  // namespace pb
