/*
 * Checks the measured widths through exact sums where rounding allows them and through comparisons
 * elsewhere, since glyph widths depend on the installed fonts.
 */
#include "engine/ui/fonts.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

int Advances(std::string_view text, int size = 20, FontStyle style = FontStyle::Normal,
             std::string_view family = "") {
  return Fonts::SumOfAdvances(text, family, size, style);
}

TEST(FontsTest, ATextMeasuresTheSumOfItsCharactersAdvances) {
  EXPECT_EQ(Advances(""), 0);
  EXPECT_EQ(Advances("abc", 0), 0);
  const int a = Advances("a");
  EXPECT_GT(a, 0);
  // Exact equality holds because each character is measured and rounded alone; shaping the whole
  // string could kern the pairs.
  EXPECT_EQ(Advances("aab"), 2 * a + Advances("b"));
  EXPECT_GT(Advances("WWW"), Advances("iii"));
  EXPECT_EQ(Advances("中文"), 40);  // a full-width character is one em
  // The tolerance is one pixel for each of the 11 characters, as doubling the smaller sum doubles
  // its rounding errors too.
  EXPECT_NEAR(Advances("Hello world", 40), 2 * Advances("Hello world", 20), 11);  // rounded per character
  EXPECT_EQ(Advances("a\xff"), a);  // a broken byte has no width
}

TEST(FontsTest, FamilyAndStyleChooseTheFace) {
  const int normal = Advances("Wide words", 30, FontStyle::Normal, "DejaVu Sans");
  EXPECT_GT(Advances("Wide words", 30, FontStyle::Bold, "DejaVu Sans"), normal);
  EXPECT_NE(Advances("Wide words", 30, FontStyle::Normal, "DejaVu Sans Mono"), normal);
  EXPECT_GT(Advances("Wide words", 30, FontStyle::Normal, "No Such Family"), 0);  // a fallback face
}

}  // namespace
}  // namespace engine::ui
