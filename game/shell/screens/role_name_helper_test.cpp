/*
 * Pins down how role names are measured, refused, shortened and drawn at random. The same weighted
 * count serves both the length check and the cut: in these cases an ASCII character counts one and
 * any other UTF-16 code unit two. CheckName applies the length limits before the word filter, and
 * zero means that neither refused the name. Random names are tested with a picker passed in by the
 * test, so the result depends only on the configuration rows loaded just before.
 */
#include "game/shell/screens/role_name_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_role_name.h"
#include "game/config/testing/config_test.h"
#include "game/shell/text/words_filter.h"

namespace game {
namespace {

class RoleNameHelperTest : public testing::ConfigTest {};

TEST_F(RoleNameHelperTest, NamesCountTwoToTenWithoutSensitiveWords) {
  // One entry is a word and one a single sign; both refuse a name that merely contains them, as "a
  // bad b" and "ab#" show.
  WordsFilter::Inst().AddendWordByList({"bad", "#"});
  struct Case {
    std::string name;
    std::int32_t count;
    std::int32_t refusal;  // 0: the name may be sent
  };
  // The cases sit on both sides of each limit. "龙凤虎豹ab" counts 4 * 2 + 2 = 10 and passes, while
  // one more letter makes 11 and is refused.
  const std::vector<Case> cases = {
      {"ab", 2, 0},
      {"a", 1, RoleNameHelper::kMsgBadLength},
      {"", 0, RoleNameHelper::kMsgBadLength},
      {"abcdefghij", 10, 0},
      {"abcdefghijk", 11, RoleNameHelper::kMsgBadLength},
      {"龙", 2, 0},
      {"龙凤虎豹鹰", 10, 0},
      {"龙凤虎豹鹰狼", 12, RoleNameHelper::kMsgBadLength},
      {"龙凤虎豹ab", 10, 0},
      {"龙凤虎豹abc", 11, RoleNameHelper::kMsgBadLength},
      {"é", 2, 0},           // two UTF-8 bytes, one code unit
      {"\U0001F600", 4, 0},  // two code units
      {"a bad b", 7, RoleNameHelper::kMsgBadWord},
      {"ab#", 3, RoleNameHelper::kMsgBadWord},
      {"BAD", 3, 0},                                        // entries match exactly
      {"badbadbadbad", 12, RoleNameHelper::kMsgBadLength},  // the count is checked first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoleNameHelper::GetByteCount(c.name), c.count);
    EXPECT_EQ(RoleNameHelper::CheckName(c.name), c.refusal);
  }
}

TEST_F(RoleNameHelperTest, CutsByCountAndMarksTheCut) {
  struct Case {
    std::string text;
    std::int32_t count;
    std::string cut;
  };
  // The mark is not part of the count: "abcdef" cut at 4 keeps four letters and then gains it. A
  // character that does not fit is dropped whole: "龙凤虎豹" at 5 keeps two characters (4), as a third
  // would make 6. Text that fits exactly gets no mark.
  for (const Case& c :
       {Case{"", 3, ""}, Case{"ab", 4, "ab"}, Case{"abcdef", 4, "abcd…"}, Case{"龙凤虎豹", 5, "龙凤…"},
        Case{"a龙b", 2, "a…"}, Case{"龙凤", 4, "龙凤"}, Case{"a\U0001F600", 2, "a…"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoleNameHelper::CutStringByte(c.text, c.count), c.cut);
  }
}

TEST_F(RoleNameHelperTest, RandomNamesJoinASurnameAndAGivenNameOfTheSex) {
  ASSERT_TRUE(ConfRoleName::ReadBytes(Source("RoleName", R"([
    {"sn": 1, "xing": "Li", "ming": "", "xingFemale": "", "mingFemale": "Mei"},
    {"sn": 2, "xing": "Wu", "ming": "Bo", "xingFemale": "", "mingFemale": "Lan"}])")));
  std::vector<std::size_t> counts;
  // Picks the last candidate and records how many there were. It must not be asked to pick from an
  // empty list, since count - 1 would wrap around.
  auto last = [&](std::size_t count) {
    counts.push_back(count);
    return count - 1;
  };
  EXPECT_EQ(RoleNameHelper::GetRandomName(true, last), "WuBo");
  // The surname is drawn first, from Li and Wu. The empty "ming" of row 1 is no candidate, which
  // leaves Bo alone for the second draw.
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 1}));
  // No female surname: the given name alone.
  EXPECT_EQ(RoleNameHelper::GetRandomName(false, last), "Lan");

  // A surname is not enough: with no given name to draw, the result is empty rather than "Li".
  ASSERT_TRUE(ConfRoleName::ReadBytes(Source("RoleName", R"([{"sn": 1, "xing": "Li", "ming": ""}])")));
  EXPECT_EQ(RoleNameHelper::GetRandomName(true, last), "");
}

}  // namespace
}  // namespace game
