/*
 * Loads a small Languages table before each test and checks what LocText makes of it: the column
 * per locale, missing keys, formatting and lists. The locale is set through a static call, so each
 * test sets it before reading localised text and does not lean on the order in which tests run.
 * The last test also loads a SysMsg table to follow a localised list column from its key to its
 * pieces.
 */
#include "game/config/loc_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"

namespace game {
namespace {

using Quillon::Locale;
using ::testing::ElementsAre;

class LocTextTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    // "Broken" lacks a closing brace, "NoEnglish" has an empty enUS text, and "Buttons" ends in a
    // bar in enUS only. If this load fails, gtest skips the test body.
    ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([
        {"sn": "Gold", "zhCN": "需要{0}金币", "zhTW": "需要{0}金幣", "enUS": "{0:N0} gold needed"},
        {"sn": "Broken", "zhCN": "坏{0", "zhTW": "壞{0", "enUS": "broken {0"},
        {"sn": "NoEnglish", "zhCN": "只有中文", "zhTW": "只有中文", "enUS": ""},
        {"sn": "Buttons", "zhCN": "确定|取消", "zhTW": "確定|取消", "enUS": "OK|Cancel|"},
        {"sn": "One", "zhCN": "一", "zhTW": "一", "enUS": "one"}])")));
  }
};

TEST_F(LocTextTest, ReadsTheCurrentLocalesColumnWithEnglishForEveryOtherLocale) {
  struct Case {
    Locale locale;
    std::string text;
  };
  for (const Case& c : {Case{Locale::zhCN, "需要{0}金币"}, Case{Locale::zhTW, "需要{0}金幣"},
                        Case{Locale::enUS, "{0:N0} gold needed"}, Case{Locale::enGB, "{0:N0} gold needed"},
                        Case{Locale::deDE, "{0:N0} gold needed"}}) {
    SCOPED_TRACE(Quillon::LocaleName(c.locale));
    Quillon::Localization::SetLocale(c.locale);
    // Without arguments nothing is formatted, so the placeholder comes back as written.
    EXPECT_EQ(LocText::GetLocString("Gold"), c.text);
    EXPECT_EQ(LocText::GetLocString(ConfLanguages::Get("Gold")), c.text);
  }
  // The null carries its full type because a bare nullptr would be ambiguous between the key and
  // the row overload.
  EXPECT_EQ(LocText::GetLocString(std::shared_ptr<const ConfLanguages>()), "");
}

TEST_F(LocTextTest, AMissingKeyIsItsOwnTextAndAnEmptyTextStaysEmpty) {
  Quillon::Localization::SetLocale(Locale::enUS);
  EXPECT_EQ(LocText::GetLocString("Code_Missing_{0}"), "Code_Missing_{0}");
  EXPECT_EQ(LocText::GetLocString("Code_Missing_{0}", 5), "Code_Missing_{0}");  // bare, unformatted
  // A row with an empty text counts as found, so the key is not shown in its place.
  EXPECT_EQ(LocText::GetLocString("NoEnglish"), "");
}

TEST_F(LocTextTest, FormatsInTheLocalesCultureAndShowsAMalformedTemplateAsItStands) {
  Quillon::Localization::SetLocale(Locale::enUS);
  EXPECT_EQ(LocText::GetLocString("Gold", 12345), "12,345 gold needed");
  Quillon::Localization::SetLocale(Locale::deDE);
  // The template is the same enUS one as above; only the culture's group separator turns the comma
  // into a point.
  EXPECT_EQ(LocText::GetLocString("Gold", 12345), "12.345 gold needed");
  // The unclosed placeholder raises a FormatError, which FormatText answers with the template
  // itself.
  EXPECT_EQ(LocText::GetLocString("Broken", 1), "broken {0");
  Quillon::Localization::SetLocale(Locale::zhCN);
  EXPECT_EQ(LocText::GetLocString("Gold", "三"), "需要三金币");
}

TEST_F(LocTextTest, ListsAreCutAtEveryBarKeepingEmptyPieces) {
  Quillon::Localization::SetLocale(Locale::enUS);
  EXPECT_THAT(LocText::GetLocStringArray("Buttons"), ElementsAre("OK", "Cancel", ""));
  EXPECT_THAT(LocText::GetLocStringArray("One"), ElementsAre("one"));
  EXPECT_THAT(LocText::GetLocStringArray("a||b"), ElementsAre("a", "", "b"));  // a missing key, cut itself
  EXPECT_THAT(LocText::GetLocStringArray(""), ElementsAre(""));

  // A SysMsg's button captions: a key without a row is itself cut and shown.
  ASSERT_TRUE(ConfSysMsg::ReadBytes(Source("SysMsg", R"([
      {"sn": 1, "title": "One", "btnName": "Buttons"}, {"sn": 2, "btnName": "Yes|No"}])")));
  // The captions are resolved while the SysMsg row is read, so Languages must be loaded by then,
  // as SetUp has done.
  EXPECT_THAT(ConfSysMsg::Get(1)->btnName(), ElementsAre("OK", "Cancel", ""));
  // loc_btnName keeps the key from the column, while btnName gives the resolved pieces.
  EXPECT_EQ(ConfSysMsg::Get(1)->loc_btnName(), "Buttons");
  EXPECT_THAT(ConfSysMsg::Get(2)->btnName(), ElementsAre("Yes", "No"));
}

}  // namespace
}  // namespace game
