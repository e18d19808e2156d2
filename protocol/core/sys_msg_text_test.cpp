// Filling a system message's placeholders.
#include "protocol/core/sys_msg_text.h"

#include <gtest/gtest.h>

#include <map>

#include "protocol/core/system.msg.h"

namespace pb {
namespace {

// Item 4's name reads like a placeholder: if Fill scanned its own output, "{c} {b}" with c = 4 and
// b = 7 would become "7 7" instead of "{b} 7". The sn 99 used below is absent and gives nothing.
std::optional<std::string> ItemName(std::int32_t sn) {
  static const std::map<std::int32_t, std::string> kItems = {
      {1, "Sword"}, {2, "Shield"}, {3, "Potion"}, {4, "{b}"}};
  auto it = kItems.find(sn);
  if (it == kItems.end()) return std::nullopt;
  return it->second;
}

// One row text with the lists behind its letters a, b and c. An empty list leaves its letter
// without values, and shown is the whole expected text.
struct FillCase {
  const char* what;
  std::string row;
  std::vector<float> a;
  std::vector<std::int32_t> b;
  std::vector<std::int32_t> c;
  std::string shown;
};

TEST(SysMsgText, FillsEachPlaceholderOnItsOwn) {
  // In "{b{b1{b}{b12x}" just the "{b}" is a complete placeholder, so the 5 after "{b{b1" in the
  // result is the filled value, not a digit of the row.
  const FillCase cases[] = {
      {"bare and numbered", "{b} of {b1}", {}, {3, 10}, {}, "3 of 10"},
      {"past the list's end stays", "{b} of {b1}", {}, {3}, {}, "3 of {b1}"},
      {"every occurrence", "{b}+{b}", {}, {4}, {}, "4+4"},
      {"numbered without the bare one stays", "get {c1}", {}, {}, {1, 2}, "get {c1}"},
      {"the bare one last", "{b1} of {b}", {}, {3, 10}, {}, "10 of 3"},
      {"braces at the end", "{b1} {b}{b{", {}, {3, 10}, {}, "10 3{b{"},
      {"decimal numbers", "{a} and {a1}", {1.5f, 30.0f}, {}, {}, "1.5 and 30"},
      {"item names", "{c}, {c1}", {}, {}, {1, 2}, "Sword, Shield"},
      // An item the table lacks keeps its placeholder; the names after it stay where they belong.
      {"unknown item shifts nothing", "{c}, {c1}, {c2}", {}, {}, {1, 99, 3}, "Sword, {c1}, Potion"},
      {"ids without names stay", "{d} {e} {g}", {}, {}, {}, "{d} {e} {g}"},
      {"not placeholders", "{b0} {b01} {x} {b", {}, {5}, {}, "{b0} {b01} {x} {b"},
      {"an open brace before one", "{b{b1{b}{b12x}", {}, {5, 6}, {}, "{b{b15{b12x}"},
      {"ten digits are too many", "{b} {b1234567890}", {}, {5}, {}, "5 {b1234567890}"},
      {"filled text is not searched again", "{c} {b}", {}, {7}, {4}, "{b} 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SCSysMsg message;
    message.paramA() = c.a;
    message.paramB() = c.b;
    message.paramC() = c.c;
    // No FloatText is passed, so "1.5" and "30" also pin the default decimal form.
    EXPECT_EQ(SysMsgText::Fill(c.row, message, ItemName), c.shown);
  }
}

TEST(SysMsgText, FinishedTextWinsWhenNotEmpty) {
  SCSysMsg message;
  message.paramB() = {1};
  message.setMsg("");
  // A msg that is set but empty does not win, so the row is used and b supplies the 1.
  EXPECT_EQ(SysMsgText::Fill("{b}", message, ItemName), "1");
  message.setMsg("Server text");
  EXPECT_EQ(SysMsgText::Fill("{b}", message, ItemName), "Server text");
}

TEST(SysMsgText, ParamFNamesItemsLikeParamC) {
  SCSysMsg message;
  message.paramF() = {3};
  EXPECT_EQ(SysMsgText::Fill("use {f}", message, ItemName), "use Potion");
  // An empty ItemName must be tolerated: calling an empty std::function would throw, whereas here
  // the placeholder stays.
  EXPECT_EQ(SysMsgText::Fill("use {f}", message, nullptr), "use {f}");
}

}  // namespace
}  // namespace pb
