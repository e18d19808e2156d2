/*
 * Checks the visible results of localisation: which plural form a number selects, how rules
 * rewrite a text, how a table file is parsed, how loaded categories answer lookups and which
 * locale start-up picks. Many tests loop over a list of cases, and SCOPED_TRACE names the one that
 * fails. Log messages are compared along with results, because a failed rule or load otherwise
 * shows only as unchanged text or false. The category tests share a fixture that writes small
 * table files. Loaded tables outlive a change of locale or mode, so those tests set the locale or
 * mode first, then unload, then load.
 */
#include "framework/l10n/string_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/preferences.h"
#include "engine/singleton.h"
#include "engine/testing/allocation_counter.h"
#include "framework/core/general_utils.h"
#include "framework/core/log_capture.h"
#include "framework/l10n/localization.h"
#include "framework/l10n/string_tables.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(PluralIndexTest, FormsByLocale) {
  // The two vectors run in parallel: forms[i] is the index expected for numbers[i]. In Russian 21
  // takes form 0 like 1, yet 11 and 111 take form 2, so the last digit alone does not decide.
  // French puts 0 in form 0 together with 1, while English puts it in form 1.
  struct Case {
    Locale locale;
    std::vector<int> numbers;
    std::vector<int> forms;
  } cases[] = {
      {Locale::ruRU, {1, 2, 5, 11, 21, 22, 111, -1}, {0, 1, 2, 2, 0, 1, 2, 2}},
      {Locale::plPL, {0, 1, 2, 5, 12, 22, 112}, {2, 0, 1, 2, 2, 1, 2}},
      {Locale::frFR, {0, 1, 2}, {0, 0, 1}},
      {Locale::zhTW, {-3, 1, 2}, {0, 0, 1}},
      {Locale::enUS, {0, 1, 2, -1}, {1, 0, 1, 1}},
      {Locale::deDE, {1, 7}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LocaleName(c.locale));
    std::vector<int> forms;
    for (int number : c.numbers) forms.push_back(GetPluralIndex(c.locale, number));
    // Comparing whole vectors shows all the forms of a locale in one failure.
    EXPECT_EQ(forms, c.forms);
  }
}

// The cases cover the sources of a rule's number and the ways a rule can fail. In "|4(a|4(b,c),d)"
// the first rule ends at the first ")", so its forms are "a|4(b" and "c". Number 1 picks the
// former, and ",d)" follows as plain text. The second mark lies inside the consumed part and is
// skipped, so the number given for it goes unused.
TEST(LanguageRulesTest, PluralFormsAndTheCarriedNumber) {
  struct Case {
    // A number too long for 32 bits keeps its last nine digits plus 10^9: 99999999999 is read as
    // 1999999999, which fits and still selects the second form.
    const char* text;
    Locale locale;
    // Indexes count marks from 0, including marks whose rule fails. {1, 1, false} therefore serves
    // the second rule, while the first finds no number and stays as written. With {0, 2, true} the
    // 2 is dropped after the first rule, so the second has nothing to inherit and fails.
    std::vector<PluralNumber> plurals;
    const char* expected;
    const char* warning;  // a part of the one warning logged, or none
  } cases[] = {
      {"no rules here", Locale::enUS, {}, "no rules here", nullptr},
      {"|4(1 item,items)", Locale::enUS, {}, "1 item", nullptr},
      {"5 |4(item,items)", Locale::enUS, {}, "5 items", nullptr},
      {"|4(5 apple, 5 apples) left", Locale::enUS, {}, "5 apples left", nullptr},
      {"|4(1,000 coin,1,000 coins)", Locale::enUS, {}, "1,000 coins", nullptr},  // 1,000 is one argument
      {"21 |4(яблоко,яблока,яблок)", Locale::ruRU, {}, "21 яблоко", nullptr},
      {"You got 3 |4(card,cards) and |4(a pack,packs)",
       Locale::enUS,
       {},
       "You got 3 cards and packs",
       nullptr},
      {"|4(card,cards) |4(pack,packs)",
       Locale::enUS,
       {{1, 1, false}},
       "|4(card,cards) pack",
       "failed to parse a number"},
      {"|4(card,cards) |4(pack,packs)", Locale::enUS, {{0, 2, false}}, "cards packs", nullptr},
      {"|4(card,cards) |4(pack,packs)",
       Locale::enUS,
       {{0, 2, true}},
       "cards |4(pack,packs)",
       "failed to parse a number"},
      {"|4(apple,apples)", Locale::enUS, {}, "|4(apple,apples)", "failed to parse a number"},
      {"2 |4(apple,apples", Locale::enUS, {}, "2 |4(apple,apples", "failed to parse ')'"},
      {"2 |4 apples", Locale::enUS, {}, "2 |4 apples", "failed to parse '('"},
      {"2 |4(apple)", Locale::enUS, {}, "2 |4(apple)", "not enough arguments for rule 1"},
      {"99999999999 |4(x,y)",
       Locale::enUS,
       {},
       "99999999999 y",
       nullptr},  // too large for 32 bits: still plural
      {"|4(a|4(b,c),d)", Locale::enUS, {{0, 1, false}, {1, 1, false}}, "a|4(b,d)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Created anew for each case, so the warnings counted below belong to this text alone.
    LogCapture log("GameString");
    EXPECT_EQ(ApplyLanguageRules(c.text, c.locale, c.plurals), c.expected);
    const auto warnings = log.Messages(LogLevel::Warning);
    if (c.warning) {
      // This must be an ASSERT, since the next line reads warnings[0] and would run past the end
      // of an empty list.
      ASSERT_EQ(warnings.size(), 1u) << log.Text();
      EXPECT_THAT(warnings[0], HasSubstr(c.warning));
    } else {
      EXPECT_TRUE(warnings.empty()) << log.Text();
    }
  }
}

// The quoted substring runs from the end of the last applied rule, here the start of the text, up
// to the mark. It is not trimmed, so the blank after "ab" belongs to the message.
TEST(LanguageRulesTest, NumberWarningNamesTheTextBeforeTheRule) {
  LogCapture log("GameString");
  ApplyLanguageRules("ab |4(x,y)", Locale::enUS, {});
  EXPECT_THAT(
      log.Messages(LogLevel::Warning),
      ElementsAre(
          "ParseLanguageRule4() - failed to parse a number in substring \"ab \" (indexes 0-3) for rule "
          "1 in string \"ab |4(x,y)\""));
}

// Rules that cannot apply share one long list of forms: each is read once and reported with a bounded
// excerpt, so the work is a small multiple of the text and a bounded amount for each failing rule.
TEST(LanguageRulesTest, FailingRulesStayLinear) {
  LogCapture log("GameString");
  std::string text;
  // The digit in each mark counts as a number in the text. The first rule has none before it and
  // fails for want of a number. The second finds the 4 of the first mark, which selects form 1 in
  // English, and the list has only form 0. That is why the second warning speaks of arguments, not
  // of a number.
  for (int i = 0; i < 2000; ++i) text += "|4";
  text += "(" + std::string(60000, 'a') + ")";
  const engine::testing::PeakAllocation allocation;
  EXPECT_EQ(ApplyLanguageRules(text, Locale::enUS, {}), text);
  // The text is 64,002 bytes, so the limit is about 8.4 million bytes. Copying the whole text once
  // for each of the 2000 warnings would take about 128 million and fail here.
  EXPECT_LE(allocation.TotalBytes(), 4 * text.size() + 2000 * 4096);
  const auto warnings = log.Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2000u);
  EXPECT_THAT(warnings[1], HasSubstr("not enough arguments for rule 2 in string \"|4|4"));
  EXPECT_THAT(warnings[1], HasSubstr("...\""));
  // The excerpt is at most 200 bytes plus "...", which leaves under 100 bytes for the rest of the
  // message.
  EXPECT_LE(warnings[1].size(), 300u);
}

// Columns are found by their header names, so TEXT and TAG may stand in any position and NOTE is
// ignored, as is the surplus field "extra". The header ends in "\r\n" and its last column is still
// recognised as TAG. A backslash followed by n or t in the file becomes a real newline or tab in
// the value.
TEST(StringTableParseTest, RowsHeaderAndMalformedLines) {
  const std::string text =
      "# generated\n"
      "\n"
      "NOTE\tTEXT\tTAG\r\n"
      "n\tHello\\nWorld\tHELLO\n"
      "lonely\n"
      "# a comment among the rows\n"
      "n\tTab\\there\tTAB\textra\n"
      "n\tOld\tHELLO\n"
      "   \n";
  LogCapture log("GameString");
  const auto parsed = GameStringTable::Parse(text, "Strings/enUS/T.txt");
  ASSERT_TRUE(parsed) << parsed.error();
  const std::vector<GameStringTable::Entry>& rows = parsed.value();

  // Both HELLO rows are returned: parsing does not merge repeated tags.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "HELLO");
  EXPECT_EQ(rows[0].value, "Hello\nWorld");
  EXPECT_EQ(rows[1].value, "Tab\there");
  EXPECT_THAT(
      log.Messages(LogLevel::Error),
      ElementsAre("GameStringTable.LoadFileEntries() - line 5 in \"Strings/enUS/T.txt\" is malformed",
                  "GameStringTable.LoadFileEntries() - line 9 in \"Strings/enUS/T.txt\" is malformed"));
}

TEST(StringTableParseTest, HeadersThatDoNotServe) {
  struct Case {
    const char* text;
    std::size_t rows;
    const char* error;    // none: the text reads
    const char* warning;  // what the reader logged
  } cases[] = {
      {"", 0, "malformed header", "GameStringTable.LoadFile() - \"p\" had a malformed header."},
      {"# only a comment\n\n", 0, "malformed header",
       "GameStringTable.LoadFile() - \"p\" had a malformed header."},
      {"KEY\tVALUE\nA\tB\n", 0, "malformed header",
       "GameStringTable.LoadFile() - \"p\" had a malformed header."},
      {"TAG\n", 0, nullptr, nullptr},  // one column and no rows: an empty table
      {"TAG\nA\n", 0, "line 2: the header names no TEXT column",
       "GameStringTable.LoadFile() - Failed to read \"p\".\n\nException: line 2: the header names no TEXT "
       "column"},
      {"TAG\tTAG\tTEXT\nx\tA\tB\n", 1, nullptr, nullptr},  // the later TAG counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log("GameString");
    const auto parsed = GameStringTable::Parse(c.text, "p");
    EXPECT_EQ(parsed.ok(), c.error == nullptr);
    if (parsed) {
      EXPECT_EQ(parsed.value().size(), c.rows);
    } else {
      EXPECT_EQ(parsed.error(), c.error);
    }
    // Compares the full list, so a case that expects no warning fails if one is logged.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
}

// Provides two English categories that share the tag GREETING, so that load order can be observed,
// and a French GLOBAL for the change of locale. EMPTY has a tag but no text, which must stay
// distinct from a missing tag.
class GameStringsTest : public ::testing::Test, public FrameworkFixture {
 protected:
  GameStringsTest() {
    m_folder.Write("shipped/Strings/enUS/GLOBAL.txt",
                   "TAG\tTEXT\nGREETING\tHello\nCOINS\t{0} |4(coin,coins)\n");
    m_folder.Write("shipped/Strings/enUS/UPDATE.txt",
                   "TAG\tTEXT\nUPDATE_PROGRESS\t{0:F1}% done\nGREETING\tHi again\nEMPTY\t\n");
    m_folder.Write("shipped/Strings/frFR/GLOBAL.txt", "TAG\tTEXT\nGREETING\tBonjour\n");
    // The path of a table is built from the current locale, so this has to be set before a test
    // loads a category.
    Localization::SetLocale(Locale::enUS);
  }
  // The mode is consulted while a category loads. Tables loaded before this call are not checked
  // again.
  void UseMode(std::string_view mode) {
    UseClientConfig("[Application]\nMode = " + std::string(mode) + "\n");
  }

  // Lives as long as the test, so messages add up across steps unless Clear() is called.
  LogCapture m_strings{"GameString"};
};

TEST_F(GameStringsTest, LookupFormattingAndLoadOrder) {
  ASSERT_TRUE(GameStrings::LoadCategory("GLOBAL"));
  ASSERT_TRUE(GameStrings::LoadCategory("UPDATE"));

  EXPECT_EQ(GameStrings::Get("GREETING"), "Hello");  // the first loaded category answers
  EXPECT_EQ(GameStrings::Get("MISSING_TAG"), "MISSING_TAG");
  // An unknown tag comes back before any formatting, so its "{0}" stays.
  EXPECT_EQ(GameStrings::Format("MISSING {0}", 5), "MISSING {0}");
  EXPECT_TRUE(GameStrings::HasKey("EMPTY"));
  // An empty text is a valid answer; the tag is not returned in its place.
  EXPECT_EQ(GameStrings::Get("EMPTY"), "");
  EXPECT_EQ(GameStrings::Format("COINS", 1), "1 coin");
  EXPECT_EQ(GameStrings::Format("COINS", 12), "12 coins");
  EXPECT_EQ(GameStrings::Format("UPDATE_PROGRESS", 42.26), "42.3% done");
  const PluralNumber one{0, 1, false};
  // "many |4(coin,coins)" holds no digit before the rule or in its first form, so only the
  // caller's number can decide. Its 1 selects "coin".
  EXPECT_EQ(GameStrings::FormatPlurals("COINS", {&one, 1}, "many"), "many coin");
  // The text needs argument 0 and gets none, which throws instead of leaving the placeholder.
  EXPECT_THROW(GameStrings::Format("COINS"), FormatError);

  EXPECT_TRUE(GameStrings::UnloadCategory("GLOBAL"));
  // With GLOBAL gone, the search reaches the GREETING of UPDATE that it had hidden.
  EXPECT_EQ(GameStrings::Get("GREETING"), "Hi again");
  EXPECT_TRUE(m_strings.Entries().empty()) << m_strings.Text();
}

TEST_F(GameStringsTest, FormatsNumbersInTheCultureOfTheCurrentLocale) {
  struct Case {
    Locale locale;
    const char* fixed;
    const char* grouped;
    const char* percent;
    const char* plain;
  };
  // Only N0 and P0 group digits; F1 and the plain form change just the decimal mark. P0 multiplies
  // by 100 before rounding, so 1234.567 becomes 123,457%. The escapes are no-break spaces, which
  // look like ordinary blanks when a comparison fails.
  const Case cases[] = {
      {Locale::enUS, "1234.6", "1,235", "123,457%", "1234.567"},
      {Locale::deDE, "1234,6", "1.235", "123.457\u00a0%", "1234,567"},
      {Locale::frFR, "1234,6", "1\u202f235", "123\u202f457\u00a0%", "1234,567"},
      {Locale::ruRU, "1234,6", "1\u00a0235", "123\u00a0457\u00a0%", "1234,567"},
      {Locale::ptBR, "1234,6", "1.235", "123.457%", "1234,567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LocaleName(c.locale));
    m_folder.Write("shipped/Strings/" + LocaleName(c.locale) + "/NUMBERS.txt",
                   "TAG\tTEXT\nFIXED\t{0:F1}\nGROUPED\t{0:N0}\nPERCENT\t{0:P0}\nPLAIN\t{0}\n");
    // The locale comes first because it selects both the file that is loaded and the culture that
    // formats. Without the unload, the second pass would find NUMBERS already loaded and
    // LoadCategory would return false.
    Localization::SetLocale(c.locale);
    GameStrings::UnloadAll();
    ASSERT_TRUE(GameStrings::LoadCategory("NUMBERS"));
    const float value = 1234.567f;
    EXPECT_EQ(GameStrings::Format("FIXED", value), c.fixed);
    EXPECT_EQ(GameStrings::Format("GROUPED", value), c.grouped);
    EXPECT_EQ(GameStrings::Format("PERCENT", value), c.percent);
    EXPECT_EQ(GameStrings::Format("PLAIN", value), c.plain);
  }
  // What is written for files and logs stays invariant whatever the locale.
  EXPECT_EQ(GeneralUtils::SafeFormat("{0:N1}", 1234.567f), "1,234.6");
}

TEST_F(GameStringsTest, LoadFailuresAndReset) {
  ASSERT_TRUE(GameStrings::LoadCategory("UPDATE"));
  EXPECT_FALSE(GameStrings::LoadCategory("UPDATE"));
  EXPECT_FALSE(GameStrings::LoadCategory("NOWHERE"));
  EXPECT_FALSE(GameStrings::UnloadCategory("NOWHERE"));
  EXPECT_THAT(
      m_strings.Messages(LogLevel::Warning),
      ElementsAre("LoadCategory() - UPDATE is already loaded",
                  HasSubstr("GameStringTable.LoadFile() - Failed to read \"Strings/enUS/NOWHERE.txt\".\n\n"
                            "Exception: "),
                  "UnloadCategory() - NOWHERE was never loaded"));
  // Both errors come from the one failed load of NOWHERE, first from the table and then from the
  // category. Loading UPDATE twice gives only a warning.
  EXPECT_THAT(m_strings.Messages(LogLevel::Error),
              ElementsAre("GameStringTable.Load() - There are no entries for cat NOWHERE.",
                          "LoadCategory() - NOWHERE failed to load"));

  Localization::SetLocale(Locale::frFR);  // loaded tables stay; the reset loads GLOBAL in the new locale
  EXPECT_EQ(GameStrings::Get("GREETING"), "Hi again");
  GameStrings::OnReset();
  EXPECT_FALSE(GameStrings::IsLoaded("UPDATE"));
  EXPECT_EQ(GameStrings::Get("GREETING"), "Bonjour");
}

// Tags are compared without regard to case, so A, a and A are three rows of one tag. Repeats
// inside a file are errors, while a tag shared with another category is a warning.
TEST_F(GameStringsTest, InternalModeReportsRepeatedTags) {
  m_folder.Write("shipped/Strings/enUS/DUP.txt", "TAG\tTEXT\nA\t1\na\t2\nA\t3\nGREETING\tYo\n");
  for (const char* mode : {"Public", "Internal"}) {
    SCOPED_TRACE(mode);
    UseMode(mode);
    // The second pass needs empty tables, or both loads would be refused as already loaded. The
    // log is cleared as well, so that it holds only this mode's messages.
    GameStrings::UnloadAll();
    m_strings.Clear();
    // GLOBAL has to be loaded first: the check compares the new table with those already loaded,
    // which gives the order "DUP and GLOBAL" in the message.
    ASSERT_TRUE(GameStrings::LoadCategory("GLOBAL"));
    ASSERT_TRUE(GameStrings::LoadCategory("DUP"));
    EXPECT_EQ(GameStrings::Get("A"), "3");  // the later row replaces the earlier one
    if (std::string_view(mode) == "Internal") {
      // One report for A, a and A together.
      EXPECT_THAT(m_strings.Messages(LogLevel::Error),
                  ElementsAre("GameStringTable.CheckConflicts() - Tag A appears more than once in "
                              "Strings/enUS/DUP.txt (3 rows). All tags must be unique."));
      EXPECT_THAT(
          m_strings.Messages(LogLevel::Warning),
          ElementsAre("CheckConflicts() - Tag GREETING is used in DUP and GLOBAL. All tags must be unique."));
    } else {
      EXPECT_TRUE(m_strings.Messages(LogLevel::Error).empty()) << m_strings.Text();
    }
  }
}

TEST_F(GameStringsTest, ManyCopiesOfATagMakeOneReport) {
  std::string text = "TAG\tTEXT\n";
  // Even rows write SAME and odd rows Same. The report uses the spelling of the first row and
  // counts all 8000, instead of logging a line for each repeat.
  for (int i = 0; i < 8000; ++i) text += (i % 2 ? "Same\tx\n" : "SAME\tx\n");
  m_folder.Write("shipped/Strings/enUS/MANY.txt", text);
  UseMode("Internal");
  GameStrings::UnloadAll();
  m_strings.Clear();
  ASSERT_TRUE(GameStrings::LoadCategory("MANY"));
  EXPECT_THAT(m_strings.Messages(LogLevel::Error),
              ElementsAre("GameStringTable.CheckConflicts() - Tag SAME appears more than once in "
                          "Strings/enUS/MANY.txt (8000 rows). All tags must be unique."));
}

// A saved language is preferred to the client variable. The two fall back differently when they
// name no locale: "german" in the client variable gives zhTW, while "Klingon" as the saved
// language gives zhCN.
TEST_F(GameStringsTest, StartUpLocale) {
  struct Case {
    const char* clientLocale;  // none: the client variable is absent
    const char* savedLanguage;
    Locale expected;
  } cases[] = {
      {nullptr, nullptr, Locale::zhCN},                                      // the client-variable default
      {"deDE", nullptr, Locale::deDE},   {"german", nullptr, Locale::zhTW},  // names no locale: the fallback
      {"deDE", "ptBR", Locale::ptBR},                                        // the player's choice wins
      {"deDE", "Klingon", Locale::zhCN},                                     // a stored text naming no locale
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clientLocale ? c.clientLocale : "-") + " / " +
                 (c.savedLanguage ? c.savedLanguage : "-"));
    UseClientConfig(c.clientLocale ? "[Localization]\nLocale = " + std::string(c.clientLocale) + "\n" : "");
    // Each case starts with a new preferences instance. Configuration and saved language must both
    // be in place before Initialize() reads them.
    engine::Preferences::ResetInstance();
    if (c.savedLanguage)
      engine::Preferences::Instance().SetString(Localization::SavedLanguage, c.savedLanguage);
    Localization::Initialize();
    EXPECT_EQ(Localization::GetLocale(), c.expected);
  }
  // Relies on the last case, which ends in zhCN.
  EXPECT_EQ(Localization::GetCultureInfo().Name(), "zh-CN");
}

TEST(LocalizationTest, NamesCulturesAndForeignLocales) {
  EXPECT_EQ(ConvertLocaleToCultureName("esMX"), "es-MX");
  EXPECT_EQ(Localization::ConvertLocaleToCultureName(Locale::ptBR), "pt-BR");
  // Locale names are case-sensitive: "enus" is refused although enUS exists.
  EXPECT_FALSE(Localization::SetLocaleName("enus"));
  ASSERT_TRUE(Localization::SetLocaleName("koKR"));
  EXPECT_EQ(Localization::GetLocaleName(), "koKR");
  EXPECT_EQ(Localization::GetCultureInfo().Name(), "ko-KR");
  EXPECT_TRUE(Localization::IsIMELocale());

  EXPECT_EQ(Localization::GetForeignLocales().size(), 13u);
  EXPECT_EQ(Localization::GetForeignLocales()[0], Locale::zhCN);
  EXPECT_EQ(Localization::GetForeignLocaleNames().size(), 13u);
  EXPECT_EQ(Localization::GetForeignLocaleNames()[0], "zhTW");
  EXPECT_FALSE(Localization::IsForeignLocale(Locale::zhTW));
  EXPECT_TRUE(Localization::IsForeignLocaleName("enUS"));
  // An unknown name is answered with false and also leaves a warning that names it.
  LogCapture log("System");
  EXPECT_FALSE(Localization::IsForeignLocaleName("nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nowhere")) << log.Text();

  EXPECT_EQ(LocValue(Locale::enGB, std::string("colour")).ToString(), "locale=enGB value=colour");
  EXPECT_EQ(LocValue().ToString(), "locale=zhCN value=");
  // This test has no fixture behind it, so it resets the singletons itself and leaves no state for
  // the tests that follow in the same process.
  engine::ResetAllSingletons();
}

}  // namespace
}  // namespace Quillon
