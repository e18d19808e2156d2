#include "framework/core/utf16.h"

#include <gtest/gtest.h>

namespace Quillon {
namespace {

TEST(Utf16Test, RoundTripsAndReplacesBrokenSequences) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    std::string back;
  };
  for (const Case& c :
       {Case{"abc", u"abc", "abc"}, Case{"名字", u"名字", "名字"},
        Case{"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        Case{"a\xFF"
             "b",
             u"a\uFFFDb",
             "a\xEF\xBF\xBD"
             "b"},
        Case{"\xE5\x90", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(ToUtf8(ToUtf16(c.utf8)), c.back);
  }
  EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace Quillon
