/*
 * Checks the formatting, time, parsing and localisation helpers, mostly as tables of cases run
 * through one loop with a trace naming the failing case. The fixture sets the English locale and
 * then reads the language table before the tables whose texts are keys into it. Tests that switch
 * the locale afterwards see the new language only in texts looked up at the call. Where failures
 * are logged, the log is part of the expected result and is cleared before each case that counts
 * on it.
 */
#include "game/shell/text/common_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/widgets.h"
#include "framework/core/date_format.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"
#include "game/shell/core/http_records.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/equip_const.h"

namespace game {
namespace {

using Quillon::Locale;
using Quillon::LogLevel;

class CommonUtilsTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    // Localised columns are resolved as the tables are read.
    Quillon::Localization::SetLocale(Locale::enUS);
    // This table must be read first, since the texts Item_1 and Item_2 in the tables below are
    // keys resolved through it. In English, Item_1 becomes "Coin" as its row is read.
    ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([
        {"sn": "UI_Common_8", "zhCN": "万", "zhTW": "萬", "enUS": "0000"},
        {"sn": "UI_Common_9", "zhCN": "亿", "zhTW": "億", "enUS": "00000000"},
        {"sn": "UI_CommonTime_1", "zhCN": "天", "zhTW": "天", "enUS": "d"},
        {"sn": "UI_CommonTime_2", "zhCN": "小时", "zhTW": "小時", "enUS": "h"},
        {"sn": "UI_CommonTime_3", "zhCN": "分", "zhTW": "分", "enUS": "m"},
        {"sn": "UI_CommonTime_4", "zhCN": "秒", "zhTW": "秒", "enUS": "s"},
        {"sn": "Code_Home_12", "zhCN": "绿色套装", "zhTW": "綠色套裝", "enUS": "Green suite"},
        {"sn": "Code_Home_27", "zhCN": "优秀", "zhTW": "優秀", "enUS": "Fine"},
        {"sn": "Code_Home_30", "zhCN": "精灵", "zhTW": "精靈", "enUS": "Elf"},
        {"sn": "Item_1", "zhCN": "金币", "zhTW": "金幣", "enUS": "Coin"},
        {"sn": "Item_2", "zhCN": "钻石", "zhTW": "鑽石", "enUS": "Diamond"}])")));
    // Numbers 10545 and 10551 are quality 1 (10544 + 1) and part 2 (10549 + 2) of the equipment
    // description.
    ASSERT_TRUE(ConfSysMsg::ReadBytes(Source("SysMsg", R"([
        {"sn": 101, "data": "Item_1"}, {"sn": 102, "data": "Item_2"},
        {"sn": 10545, "data": "Fine "}, {"sn": 10551, "data": "helmet"},
        {"sn": 10563, "data": "Recommended"}])")));
    ASSERT_TRUE(ConfItem::ReadBytes(Source("Item", R"([
        {"sn": 101, "name": "Item_1", "type": 0}, {"sn": 102, "name": "Item_2", "type": 1}])")));
    // Rows here have a key of two numbers, sn and order, so 7,1 and 7,2 are different rows. The
    // nested list in the first row serves the references that reach into a sub-entry.
    ASSERT_TRUE(ConfFunction::ReadBytes(Source("Function", R"([
        {"sn": 7, "order": 1, "name": "Item_1", "priority": 3,
         "confFunctionsub": [{"openType": 4, "openValue": 30}, {"openType": 5, "openValue": 60}]},
        {"sn": 7, "order": 2, "name": "Item_2"}])")));
  }
};

TEST_F(CommonUtilsTest, FormatNumberShortensAbove100000InTheLocalesUnitsAndCulture) {
  struct Case {
    Locale locale;
    std::int64_t num;
    bool showSign;
    std::string text;
  };
  // 100000 itself stays plain. The unit is chosen before rounding, so 999999 becomes 999.999
  // thousands and shows as 1000K, not 1M. Negative numbers shorten by their magnitude, and zero
  // gets no plus sign. In Chinese, 123456 / 10000 = 12.3456 rounds to 12.35, and German writes the
  // decimal comma.
  for (const Case& c : {
           Case{Locale::enUS, 100000, false, "100000"},
           Case{Locale::enUS, 100001, false, "100K"},
           Case{Locale::enUS, 123456, false, "123.46K"},
           Case{Locale::enUS, 999999, false, "1000K"},
           Case{Locale::enUS, 1000000, false, "1M"},
           Case{Locale::enUS, 2500000000, false, "2.5B"},
           Case{Locale::enUS, -200000, false, "-200K"},
           Case{Locale::enUS, -5, true, "-5"},
           Case{Locale::enUS, 5, true, "+5"},
           Case{Locale::enUS, 0, true, "0"},
           Case{Locale::enUS, 150000, true, "+150K"},
           Case{Locale::deDE, 123456, false, "123,46K"},
           Case{Locale::zhCN, 2500000, false, "250万"},
           Case{Locale::zhCN, 123456, false, "12.35万"},
           Case{Locale::zhTW, 350000000, false, "3.5億"},
       }) {
    SCOPED_TRACE(Quillon::LocaleName(c.locale) + " " + std::to_string(c.num));
    // The tables are not read again after the switch, so the unit texts have to be looked up when
    // the number is formatted.
    Quillon::Localization::SetLocale(c.locale);
    EXPECT_EQ(CommonUtils::FormatNumber(c.num, c.showSign), c.text);
  }
}

TEST_F(CommonUtilsTest, TimeToDisplayShowsTheTwoLargestUnitsAndNeverANegativeCount) {
  constexpr std::int64_t s = 1000, m = 60 * s, h = 60 * m;
  struct Case {
    std::int64_t ms;
    bool displayHour;
    std::string text;
  };
  // 24 hours 30 minutes is below the 25 hour limit and stays in hours. The second unit is the one
  // directly below the first and is dropped when zero: 48 hours 10 minutes shows "2d", and 1 hour
  // 59 seconds shows "1h". Part seconds are cut off, so 999 ms reads as 0s.
  for (const Case& c : {
           Case{24 * h + 30 * m, true, "24h30m"},
           Case{25 * h, true, "1d1h"},
           Case{25 * h, false, "1d"},
           Case{48 * h + 10 * m, true, "2d"},
           Case{h, true, "1h"},
           Case{h + 59 * s, true, "1h"},
           Case{5 * m + 7 * s, true, "5m7s"},
           Case{5 * m, true, "5m"},
           Case{59 * s, true, "59s"},
           Case{999, true, "0s"},
           Case{0, true, "0s"},
           Case{-5 * s, true, "0s"},
       }) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(CommonUtils::TimeToDisplay(c.ms, c.displayHour), c.text);
  }
  Quillon::Localization::SetLocale(Locale::zhCN);
  EXPECT_EQ(CommonUtils::TimeToDisplay(25 * h, true), "1天1小时");
}

TEST_F(CommonUtilsTest, TimeStampsReadAsTheWallClockOfUtcPlus8) {
  struct Case {
    std::int64_t stamp;
    std::string wallClock;
  };
  for (const Case& c : {
           Case{0, "1970-01-01 08:00:00"},
           Case{1700000000000, "2023-11-15 06:13:20"},
           Case{1703952000000, "2023-12-31 00:00:00"},  // 16:00 UTC the day before
           Case{1704038399999, "2023-12-31 23:59:59"},
           Case{-28800000, "1970-01-01 00:00:00"},
       }) {
    SCOPED_TRACE(c.stamp);
    const Quillon::CalendarTime time = CommonUtils::ConvertLongToDateTime(c.stamp);
    EXPECT_EQ(
        Quillon::FormatCalendarTime(time, "yyyy-MM-dd HH:mm:ss", Quillon::CultureInfo::InvariantCulture()),
        c.wallClock);
    // The way back must return the exact stamp, so the calendar time has to keep the milliseconds
    // that the text leaves out, such as the 999 in 1704038399999.
    EXPECT_EQ(CommonUtils::ConvertDateTimeToLong(time), c.stamp);
  }
  // Days change at midnight of UTC+8, 16:00 UTC.
  EXPECT_TRUE(CommonUtils::IsSameDate(1703952000000, 1704038399999));
  // One millisecond apart, but on either side of midnight in UTC+8.
  EXPECT_FALSE(CommonUtils::IsSameDate(1703951999999, 1703952000000));
}

TEST_F(CommonUtilsTest, CheckCountdownTimeArrayReportsTheFirstMarkCrossedSinceTheLastCheck) {
  constexpr std::int64_t dest = 1'000'000'000;
  const std::int32_t marks[] = {600, 300, 60};
  // Turns seconds before the destination into a millisecond time stamp, so a larger number means
  // an earlier moment.
  auto at = [](double secondsBefore) { return dest - static_cast<std::int64_t>(secondsBefore * 1000); };
  struct Case {
    double before, now;
    std::int32_t index;
  };
  // A mark is crossed when the last check was strictly above it and now is not. From 310 to 299.5
  // seconds the 300 mark is passed, which is index 1; from 590 to 580 no mark lies between.
  for (const Case& c : {
           Case{610, 590, 0}, Case{590, 580, -1}, Case{310, 299.5, 1},
           Case{700, 50, 0},  // several crossed at once: the first
           Case{61, 59, 2}, Case{59, 10, -1}, Case{700, 650, -1},
           Case{600, 599, -1},  // exactly on a mark is not above it
       }) {
    SCOPED_TRACE(std::to_string(c.before) + " → " + std::to_string(c.now));
    EXPECT_EQ(CommonUtils::CheckCountdownTimeArray(at(c.before), at(c.now), dest, marks), c.index);
  }
  EXPECT_EQ(CommonUtils::CheckCountdownTimeArray(at(610), at(590), dest, {}), -1);
}

TEST_F(CommonUtilsTest, PercentAndDecimalTextsPutTheFractionInTheSmallerSize) {
  // The size tag is written even when there is no fraction. Here the decimal point goes inside the
  // tag, while SplitNum leaves it in front.
  EXPECT_EQ(CommonUtils::FormatPercentString(0.5f, 20), "50<size=20></size>%");
  EXPECT_EQ(CommonUtils::FormatPercentString(0.1234f, 18), "12<size=18>.34</size>%");
  EXPECT_EQ(CommonUtils::FormatPercentString(1.0f, 20), "100<size=20></size>%");
  EXPECT_EQ(CommonUtils::SplitNum("12.5", 20), "12.<size=20>5</size>");
  // Only the first two pieces around the points are used; the third is dropped.
  EXPECT_EQ(CommonUtils::SplitNum("1.2.3", 20), "1.<size=20>2</size>");
  EXPECT_EQ(CommonUtils::SplitNum("12", 20), "12");
}

TEST_F(CommonUtilsTest, DisplayWidthsCountCodeUnits) {
  struct Case {
    std::string text;
    std::int32_t width;  // GetStringByteCount
    std::int32_t bytes;  // GetByteCount
  };
  // The two counts differ outside ASCII but beyond the word range 0x0391 to 0xFFE5: U+0390 is 1
  // wide yet counts 2. The emoji's two surrogates both fall inside the range, giving 2 + 2. The
  // replacement character U+FFFD lies above it, hence 1 and 2.
  for (const Case& c : {
           Case{"a", 1, 1},
           Case{"\u0391", 2, 2},  // Greek capital alpha, the first wide code unit
           Case{"\u0390", 1, 2},  // just below it
           Case{"中", 2, 2},
           Case{"\uFFE5", 2, 2},      // full-width yen, the last
           Case{"\uFFE6", 1, 2},      // full-width won, past it
           Case{"\U0001F600", 4, 4},  // two surrogates
           Case{"ab中", 4, 4},
           Case{"\xff", 1, 2},  // a stray byte stands for one replacement character, U+FFFD
           Case{"", 0, 0},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CommonUtils::GetStringByteCount(c.text), c.width);
    EXPECT_EQ(CommonUtils::GetByteCount(c.text), c.bytes);
  }
  EXPECT_TRUE(CommonUtils::IsChinese(u'中'));
  EXPECT_FALSE(CommonUtils::IsChinese(u'\u9FBC'));
}

TEST_F(CommonUtilsTest, TextLengthsAreMeasuredInTheLabelsFontSizeAndStyle) {
  engine::ui::Text label;
  label.setFontSize(20);
  EXPECT_EQ(CommonUtils::CalculateLengthOfText(&label, "中文"), 40);  // full width: one em each
  label.setFont("DejaVu Sans");
  const int normal = CommonUtils::CalculateLengthOfText(&label, "Wide words");
  label.setFontStyle(engine::ui::FontStyle::Bold);
  EXPECT_GT(CommonUtils::CalculateLengthOfText(&label, "Wide words"), normal);
  label.setFontSize(40);
  // Doubling the size should about double the length; the bound of one and a half leaves room for
  // advances rounded to whole pixels. The label is still bold here.
  EXPECT_GT(CommonUtils::CalculateLengthOfText(&label, "Wide words"), normal * 3 / 2);
  EXPECT_EQ(CommonUtils::CalculateLengthOfText(nullptr, "Wide words"), 0);
}

TEST_F(CommonUtilsTest, ParseJsonResultReadsRetcodeAndMapsEveryUnreadableReplyToMinusOne) {
  struct Case {
    std::string reply;
    std::int32_t code;
    bool logged;
  };
  // A number in quotes is accepted, but a fraction, a word or a value beyond 32 bits is not. Valid
  // JSON that is no object gives -1 without a log entry. The last two replies carry nesting
  // 100,000 deep and a text that alone fills the size limit; both must come back as -1 with an
  // error, even though the latter's retcode is 0.
  for (const Case& c : {
           Case{R"({"retcode": 0, "desc": "ok"})", 0, false},
           Case{R"({"retcode": 5206})", 5206, false},
           Case{R"({"retcode": "12"})", 12, false},
           Case{R"({"desc": "no code"})", -2, false},
           Case{R"([1, 2])", -1, false},
           Case{"7", -1, false},
           Case{"ERROR", -1, true},
           Case{"", -1, true},
           Case{R"({"retcode": 1.5})", -1, true},
           Case{R"({"retcode": "x"})", -1, true},
           Case{R"({"retcode": 99999999999})", -1, true},
           Case{R"({"retcode": )" + std::string(100000, '[') + std::string(100000, ']') + "}", -1, true},
           Case{R"({"retcode": 0, "desc": ")" + std::string(HttpRecordLimits::kMaxBytes, 'x') + R"("})", -1,
                true},
       }) {
    SCOPED_TRACE(c.reply.substr(0, 60));
    log().Clear();
    EXPECT_EQ(CommonUtils::ParseJsonResult(c.reply), c.code);
    EXPECT_EQ(!log().Messages(LogLevel::Error).empty(), c.logged) << log().Text();
  }
  nlohmann::json dict;
  EXPECT_EQ(CommonUtils::ParseJsonResult(R"({"retcode": 0, "desc": "ok"})", dict), 0);
  EXPECT_EQ(dict["desc"], "ok");
  // The same variable is passed again on purpose: a reply without an object must reset it to null,
  // not leave the previous reply's fields in place.
  EXPECT_EQ(CommonUtils::ParseJsonResult("[]", dict), -1);
  EXPECT_TRUE(dict.is_null());
}

TEST_F(CommonUtilsTest, TableReferencesExpandIntoTheParametersBeforeFormatting) {
  struct Case {
    std::string content;
    std::vector<std::string> parameters;
    std::string shown;
  };
  // A reference reads as table, keys, field and an optional count of rows, which is 1 when left
  // out. With count 2, the keys 7,1,7,2 split into the rows 7,1 and 7,2, and their texts are
  // joined by "、". A missing row leaves its place empty. In sub,1,openValue the index starts at 0,
  // so it picks the second entry's 60, and index 2 is past the end and gives nothing.
  for (const Case& c : {
           Case{"Got {0}", {"&LocString&Item&101&name"}, "Got Coin"},
           Case{"Got {0}", {"&LocString&Item&101,102&name&2"}, "Got Coin、Diamond"},
           Case{"Got {0}", {"&LocString&SysMsg&101&data"}, "Got Coin"},
           Case{"Got {0}", {"&LocString&SysMsg&101,102&data&2"}, "Got Coin、Diamond"},
           Case{"Got {0}", {"&LocString&SysMsg&101,999,102&data&3"}, "Got Coin、、Diamond"},
           Case{"Got {0}", {"&LocString& SysMsg &101&nothing"}, "Got "},
           Case{"Got {0}", {"&LocString&SysMsg&101&data&0"}, "Got "},
           Case{"Got {0}", {"&LocString&SysMsg&101,102&data"}, "Got "},  // two keys for a one-key table
           Case{"Got {0}", {"&LocString&Languages&1&enUS"}, "Got "},     // keyed by text
           Case{"{0} at {1}", {"&LocString&Function&7,1,7,2&name&2", "noon"}, "Coin、Diamond at noon"},
           Case{"Level {0}", {"&LocString&Function&7,1&sub,1,openValue"}, "Level 60"},
           Case{"Level {0}", {"&LocString&Function&7,1&sub,2,openValue"}, "Level "},
           Case{"Level {0}", {"&LocString&Function&7,1&priority"}, "Level 3"},
           Case{"No parameters {0}", {}, "No parameters {0}"},
           Case{"{0} says {1}", {"Ann", "{1}{0}"}, "Ann says {1}{0}"},  // parameters are data
       }) {
    SCOPED_TRACE(c.content + " " + (c.parameters.empty() ? "" : c.parameters[0]));
    // A copy is needed because the call overwrites references in the list it is given, and the
    // case is const.
    std::vector<std::string> parameters = c.parameters;
    EXPECT_EQ(CommonUtils::GetLocContent(c.content, parameters), c.shown);
    EXPECT_TRUE(log().Messages(LogLevel::Error).empty()) << log().Text();
  }
  std::vector<std::string> parameters = {"&LocString&SysMsg&101&data", "x"};
  CommonUtils::GetLocContent("{0}", parameters);
  EXPECT_THAT(parameters, ::testing::ElementsAre("Coin", "x"));  // replaced in the caller's list
}

TEST_F(CommonUtilsTest, AMalformedReferenceOrTemplateShowsTheTemplateAndIsLogged) {
  // Unlike a missing row or field, which expands to nothing without an error, these cannot be read
  // at all, so the whole template is shown with its placeholder intact.
  for (const std::string reference : {
           "&LocString&Nowhere&101&name",     // no such table
           "&LocString&SysMsg&10x&data",      // a key that is not an integer
           "&LocString&SysMsg&&data",         // no key
           "&LocString&SysMsg&101&data&two",  // a count that is not an integer
           "&LocString&SysMsg&101&data&-1",   // a negative count
           "&LocString&SysMsg&101",           // no field
           "&LocString&Function&7,1&sub,x,openType",
       }) {
    SCOPED_TRACE(reference);
    log().Clear();
    std::vector<std::string> parameters = {reference};
    EXPECT_EQ(CommonUtils::GetLocContent("Got {0}!", parameters), "Got {0}!");
    EXPECT_FALSE(log().Messages(LogLevel::Error).empty());
  }
  log().Clear();
  std::vector<std::string> parameters = {"a"};
  EXPECT_EQ(CommonUtils::GetLocContent("Broken {0", parameters), "Broken {0");
  EXPECT_EQ(CommonUtils::GetLocContent("Missing {1}", parameters), "Missing {1}");
  // One entry for each of the two templates: an unclosed brace, and a placeholder with no
  // parameter behind it.
  EXPECT_EQ(log().Messages(LogLevel::Error).size(), 2u);
}

TEST_F(CommonUtilsTest, NamedTextsComeFromTheLanguagesAndSystemMessageTables) {
  EXPECT_EQ(CommonUtils::GetQualityStr(2), "Fine");
  EXPECT_EQ(CommonUtils::GetQualityStr(1), "Code_Home_28");  // a key without a row shows as itself
  EXPECT_EQ(CommonUtils::GetQualityStr(4), "unknown");
  EXPECT_EQ(CommonUtils::GetCardRaceStr(4), "Elf");
  EXPECT_EQ(CommonUtils::GetCardRaceStr(0), "unknown");
  EXPECT_EQ(CommonUtils::GetFurnitureSuiteQualityName(1), "Green suite");
  EXPECT_EQ(CommonUtils::GetFurnitureSuiteQualityImgName(3), "furniture_suite_quality3");
  EXPECT_EQ(CommonUtils::GetFileNameBySex("body", true), "male_body");
  EXPECT_EQ(CommonUtils::GetFileNameBySex("body", false), "female_body");
  EXPECT_EQ(CommonUtils::ConvLvDesc(-3), "-3");
  // The space between the words comes from the quality's row, "Fine ", because the two texts are
  // joined with nothing in between.
  EXPECT_EQ(CommonUtils::ConvEquipDesc(1, 2), "Fine helmet");
  EXPECT_EQ(EquipConst::EquipTipsRecommend(), "Recommended");
  EXPECT_EQ(EquipConst::EquipTipsTrans(), "[str_10565]");
  const std::int32_t ints[] = {1, -2, 3};
  // The first value does not fit in 32 bits, so a narrowing on the way to text would show.
  const std::int64_t longs[] = {9000000000, 4};
  EXPECT_EQ(CommonUtils::ListIntToStr(ints, ","), "1,-2,3");
  EXPECT_EQ(CommonUtils::ListLongToStr(longs, "|"), "9000000000|4");
  EXPECT_EQ(CommonUtils::ListIntToStr({}, ","), "");
}

TEST_F(CommonUtilsTest, ColoursAsRichTextAndByQuality) {
  EXPECT_EQ(CommonUtils::GetHtmlStringByColor("hi", ColorConst::red), "<color=#AB2B2B>hi</color>");
  // Half of 255 is 127.5, which rounds up to 128, or 80 in hex. The alpha of 0.2 does not appear
  // in the tag.
  EXPECT_EQ(CommonUtils::GetHtmlStringByColor("x", engine::Color(1, 0.5f, 0, 0.2f)),
            "<color=#FF8000>x</color>");
  EXPECT_EQ(engine::Color32::FromColor(QualityConst::white), engine::Color32(78, 56, 47, 255));

  struct Case {
    std::int32_t quality;
    engine::Color colour;
  };
  // 0 shares white with quality 1, while 7, above the last known quality, falls back to golden and
  // leaves a debug entry that names the number.
  for (const Case& c :
       {Case{0, QualityConst::white}, Case{1, QualityConst::white}, Case{2, QualityConst::green},
        Case{3, QualityConst::blue}, Case{4, QualityConst::purple}, Case{5, QualityConst::golden},
        Case{6, QualityConst::orange}, Case{7, QualityConst::golden}}) {
    SCOPED_TRACE(c.quality);
    EXPECT_EQ(QualityConst::GetColor(c.quality), c.colour);
  }
  EXPECT_THAT(log().Messages(LogLevel::Debug), ::testing::Contains("品质ID不存在7"));
}

}  // namespace
}  // namespace game
