#include "engine/ui/fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/widgets.h"

namespace engine::ui {

namespace {

void ReleaseFonts() {
  // Pango reads the installed fonts on a thread of its own, which holds the font map until it is done. Were
  // the map let go before that, the thread would free it while the caches below are reset; so wait (a
  // bounded while) until only our reference is left.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  for (int waited = 0; waited < 2000 && g_atomic_int_get(&G_OBJECT(map)->ref_count) > 1; ++waited)
    g_usleep(1000);
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

template <class T>
using GObjectPtr = std::unique_ptr<T, decltype(&g_object_unref)>;

}  // namespace

void Fonts::ReleaseAtExit() {
  static const bool registered = std::atexit(&ReleaseFonts) == 0;
  (void)registered;
}

int Fonts::SumOfAdvances(std::string_view text, std::string_view family, int size, FontStyle style) {
  if (text.empty() || size <= 0) return 0;
  ReleaseAtExit();
  GObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                                   &g_object_unref);
  GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()), &g_object_unref);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.empty() ? kDefaultFamily : std::string(family).c_str());
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  int sum = 0;
  for (std::string_view character : Utf8Characters(text)) {
    // A broken byte has no glyph, and Pango would complain of it on the console.
    if (!g_utf8_validate(character.data(), static_cast<gssize>(character.size()), nullptr)) continue;
    pango_layout_set_text(layout.get(), character.data(), static_cast<int>(character.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    sum += static_cast<int>(std::lround(static_cast<double>(logical.width) / PANGO_SCALE));
  }
  return sum;
}

}  // namespace engine::ui
