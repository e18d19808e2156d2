// The installed fonts that text is drawn and measured with (Pango on fontconfig), and their default family.
#pragma once

#include <string_view>

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Fonts {
 public:
  static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";

  // The sum of the characters' advances in whole pixels, each character measured on its own (so no kerning
  // between them), at a size in pixels. A family that is not installed falls back to a similar one; an
  // empty family is the default one.
  static int SumOfAdvances(std::string_view text, std::string_view family, int size, FontStyle style);

  // Gives the font caches back when the process ends, so that a leak check sees only what the program
  // itself left; called before the first use of the fonts.
  static void ReleaseAtExit();
};

}  // namespace engine::ui
