/*
 * Checks slicing, file-size texts, whitespace escapes, line joining and character counting, mostly
 * at their boundaries. The first two run tables of cases through one loop, and the last test
 * measures how the cost of the escapes grows with the text.
 */
#include "framework/core/text_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/cost_growth.h"

namespace Quillon {
namespace {

TEST(TextUtilsTest, Slices) {
  // The accented and Chinese rows take two and three bytes per character in UTF-8, so they fail if
  // positions count bytes.
  struct Case {
    const char* text;
    int start, end;
    const char* expected;
  } cases[] = {
      {"abcdef", -2, 6, "ef"},
      {"abcdef", 1, -1, "bcde"},
      {"abc", 2, 1, ""},
      {"abc", 0, 99, "abc"},
      {"abc", 3, 5, ""},
      {"abc", -3, -3, ""},
      {"", 0, 0, ""},
      {"h\u00e9llo", 1, 3, "\u00e9l"},
      {"\u5361\u724c", -1, 2, "\u724c"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since all rows share one expectation.
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + " " + std::to_string(c.end));
    EXPECT_EQ(TextUtils::Slice(c.text, c.start, c.end), c.expected);
  }
  EXPECT_EQ(TextUtils::Slice("abcdef", -2), "ef");
  EXPECT_EQ(TextUtils::Slice("abcdef", 2), "cdef");
  EXPECT_EQ(TextUtils::Slice("abc"), "abc");
  // Start -5 becomes -2 after the length 3 is added, still before the text.
  EXPECT_THROW(TextUtils::Slice("abc", -5, 2), std::out_of_range);
  EXPECT_THROW(TextUtils::Slice("abc", 4, 6), std::out_of_range);
}

TEST(TextUtilsTest, FileSizes) {
  // Rows sit on both sides of each unit change and at 100, where the decimal is dropped only above
  // it.
  struct Case {
    std::int64_t size;
    const char* expected;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {100 * 1024, "100.0 KB"},
      {150 * 1024, "150 KB"},
      {1048575, "1024 KB"},
      {1048576, "1.0 MB"},
      {250 * 1048576LL, "250 MB"},
      {1073741824LL, "1.0 GB"},
      {1536 * 1048576LL, "1.5 GB"},
      {500 * 1073741824LL, "500.0 GB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(TextUtils::ConvertFileSize(c.size), c.expected);
  }
}

TEST(TextUtilsTest, WhitespaceEscapesAndLines) {
  // In the last part two backslashes precede the n: the second forms the escape and the first
  // stays.
  EXPECT_EQ(TextUtils::DecodeWhitespaces("a\\nb\\tc\\\\n"), "a\nb\tc\\\n");
  EXPECT_EQ(TextUtils::EncodeWhitespaces("a\nb\tc"), "a\\nb\\tc");
  EXPECT_EQ(TextUtils::DecodeWhitespaces(TextUtils::EncodeWhitespaces("x\n\ty")), "x\n\ty");
  EXPECT_EQ(TextUtils::ComposeLineItemString({"one", "two", "three"}), "one\ntwo\nthree");
  EXPECT_EQ(TextUtils::ComposeLineItemString({}), "");
  EXPECT_EQ(TextUtils::CountCharInString("a,b,,c", ','), 3);
}

// Texts full of escapes cost the same per byte at any length.
TEST(TextUtilsTest, WhitespaceEscapesStayLinear) {
  const double decode = engine::testing::CostGrowth(
      [](std::size_t size) {
        std::string escaped;
        // Each escape takes two bytes, so size / 2 of them make an input of about `size` bytes.
        for (std::size_t i = 0; i < size / 2; ++i) escaped += "\\n";
        EXPECT_EQ(TextUtils::DecodeWhitespaces(escaped), std::string(size / 2, '\n'));
      },
      16 << 10);
  EXPECT_LT(decode, 4.0);
  const double encode = engine::testing::CostGrowth(
      [](std::size_t size) {
        // Each tab grows into two characters, hence twice the size.
        EXPECT_EQ(TextUtils::EncodeWhitespaces(std::string(size, '\t')).size(), 2 * size);
      },
      16 << 10);
  EXPECT_LT(encode, 4.0);
}

}  // namespace
}  // namespace Quillon
