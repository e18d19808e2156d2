/*
 * Tests ReadList with literal lists. One test takes lists that must be accepted and compares the
 * items in order; the other runs a table of texts that must each fail with a matching reason.
 */
#include "game/shell/updater/md5_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MD5ItemTest, TheListGivesEachFileWithItsDigestInLowerCase) {
  // The first digest mixes both cases, and the second item has an extra key, "size", which is
  // ignored.
  auto list = MD5Item::ReadList(R"([{"file": "ui.bundle", "MD5": "0123456789ABCDEF0123456789abcdef"},
                                    {"file": "lua/luascripts.bundle", "MD5": "ffffffffffffffffffffffffffffffff",
                                     "size": 12}])");
  ASSERT_TRUE(list) << list.error();
  EXPECT_THAT(list.value(),
              ElementsAre(MD5Item{"ui.bundle", "0123456789abcdef0123456789abcdef"},
                          MD5Item{"lua/luascripts.bundle", "ffffffffffffffffffffffffffffffff"}));
  // A list without items is a valid, empty result.
  EXPECT_TRUE(MD5Item::ReadList("[]"));
}

TEST(MD5ItemTest, AListThatCannotBeCheckedIsRefusedWhole) {
  const std::string digest = R"("MD5": "0123456789abcdef0123456789abcdef")";
  // Each reason is only a fragment of the message. The raw strings keep doubled backslashes, which
  // JSON reads as single ones.
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"{}", "not a JSON array"},
      {"[", "not a JSON array"},
      {"[1]", "item 0 is not an object"},
      {"[{" + digest + "}]", "no \"file\""},
      {R"([{"file": "a", "MD5": 5}])", "no \"MD5\""},
      {R"([{"file": "a", "MD5": "0123"}])", "32 hexadecimal"},
      {R"([{"file": "a", "MD5": "0123456789abcdef0123456789abcdeg"}])", "32 hexadecimal"},
      {R"([{"file": "../ResVersion", )" + digest + "}]", "outside its folder"},
      {R"([{"file": "/etc/passwd", )" + digest + "}]", "outside its folder"},
      {R"([{"file": "a\\..\\..\\b", )" + digest + "}]", "outside its folder"},
      {std::string(MD5Item::MAX_TEXT_BYTES + 1, ' '), "longer than"},
  };
  for (const auto& c : cases) {
    // The longest text is one byte over 8 MiB, so only its start goes into the trace.
    SCOPED_TRACE(c.text.substr(0, 60));
    auto list = MD5Item::ReadList(c.text);
    ASSERT_FALSE(list);
    EXPECT_THAT(list.error(), HasSubstr(c.reason));
  }
}

}  // namespace
}  // namespace game
