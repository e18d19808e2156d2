/*
 * Tests the word filter through its shared instance, with words added by hand and with small
 * tables built in memory. The table test switches language and reloads a table between queries, so
 * its steps depend on their order: each expectation checks that the filter rebuilt itself from the
 * state just set.
 */
#include "game/shell/text/words_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/utf16.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_sensitive_word.h"
#include "game/config/conf_sensitive_word_cn.h"
#include "game/config/conf_special_character.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The asset of a table of (sn int32, text string) rows: a row count, then each row's number and its text
// after a varint length.
std::vector<std::uint8_t> NumberedTexts(const std::vector<std::string>& texts) {
  std::vector<std::uint8_t> bytes;
  // Writes the lowest byte first, whatever the byte order of the machine.
  const auto int32 = [&](std::int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
  };
  int32(static_cast<std::int32_t>(texts.size()));
  for (std::size_t row = 0; row < texts.size(); ++row) {
    int32(static_cast<std::int32_t>(row + 1));
    std::size_t length = texts[row].size();
    // Seven bits a byte, lowest first, with the high bit set while more follow: a length of 300
    // becomes 0xAC 0x02. The body runs at least once, so an empty text still gets its zero length
    // byte.
    do {
      bytes.push_back(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
      length >>= 7;
    } while (length > 0);
    bytes.insert(bytes.end(), texts[row].begin(), texts[row].end());
  }
  return bytes;
}

class WordsFilterTest : public testing::GameTest {
 protected:
  WordsFilter& filter() { return WordsFilter::Inst(); }
};

TEST_F(WordsFilterTest, FindsListsAndMasksEntries) {
  // "a" comes after the longer "ab", so its end must be marked on a node that already exists.
  filter().AddendWordByList({"ab", "a", "abc"});
  struct Case {
    std::string text;
    bool has;
    std::vector<std::string> all;
    std::string masked;
  };
  for (const Case& c :
       {Case{"xaby", true, {"a", "ab"}, "x**y"}, Case{"abcd", true, {"a", "ab", "abc"}, "***d"},
        Case{"ABC", false, {}, "ABC"}, Case{"", false, {}, ""}, Case{"xyz", false, {}, "xyz"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(filter().HasBadWord(c.text), c.has);
    EXPECT_EQ(filter().GetAllBadWord(c.text), c.all);
    EXPECT_EQ(filter().ReplaceAllBadWord(c.text, u'*'), c.masked);
  }
}

TEST_F(WordsFilterTest, TheSecondPassMasksChineseEntriesSplitByOtherCharacters) {
  filter().AddendWord("坏人");
  // The space breaks the walk after the first character, so only the masking pass over Chinese
  // characters can join the two.
  EXPECT_FALSE(filter().HasBadWord("坏 人"));
  EXPECT_EQ(filter().ReplaceAllBadWord("坏 人!", u'*'), "* *!");
  // Without any Chinese character the second pass has nothing to scan and returns the text as it
  // came.
  EXPECT_EQ(filter().ReplaceAllBadWord("a b c", u'*'), "a b c");
  EXPECT_EQ(filter().ReplaceAllBadWord("好坏人好", u'*'), "好**好");
}

TEST_F(WordsFilterTest, EntriesComeFromTheTablesOfTheLanguageAndFollowTheirReloads) {
  EXPECT_FALSE(filter().HasBadWord("a#b"));  // used before the tables load
  // The empty row must be skipped and not match anything.
  ASSERT_TRUE(ConfSpecialCharacter::ReadBytes(NumberedTexts({"#", ""})));
  ASSERT_TRUE(ConfSensitiveWordCN::ReadBytes(NumberedTexts({"坏蛋"})));
  ASSERT_TRUE(ConfSensitiveWord::ReadBytes(NumberedTexts({"bad"})));
  Quillon::Localization::SetLocale(Quillon::Locale::zhCN);
  EXPECT_TRUE(filter().HasBadWord("a#b"));  // a special character anywhere in a name
  EXPECT_TRUE(filter().HasBadWord("大坏蛋"));
  // Under zhCN the general word table is left out, so its "bad" does not count.
  EXPECT_FALSE(filter().HasBadWord("bad"));
  Quillon::Localization::SetLocale(Quillon::Locale::enUS);
  EXPECT_TRUE(filter().HasBadWord("so bad"));
  EXPECT_FALSE(filter().HasBadWord("大坏蛋"));
  ASSERT_TRUE(ConfSensitiveWord::ReadBytes(NumberedTexts({"worse"})));
  // The reload replaced the only row, and the rebuilt trie no longer holds the old word.
  EXPECT_FALSE(filter().HasBadWord("so bad"));
  EXPECT_TRUE(filter().HasBadWord("worse"));
}

}  // namespace
}  // namespace game
