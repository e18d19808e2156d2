// atlasgen <config folder> <out folder> [<template folder>...]: a plain picture "<name>.png" for every icon
// that the readable config tables name, and for every image the screen templates under the template folders
// name (and the names that "*.pictures" files there list, one a line: the pictures the code names), for the
// sample content's atlas bundle. An icon is a text member whose name holds "icon" (in any
// case), at any depth, or a text in a list under such a member; the player's head pictures are the "assets"
// of PlayerICON, a chapter's board pictures the "imgBG" and "imgBoss" of StageChapter, and the chat's emoji
// pictures the "emoRes" of ChatEmoji, drawn as faces. Each icon is a
// coloured tile with a shape, both chosen by the name, so that different icons look different. A template's
// image is drawn by what its name says it is (a frame or background: an opaque panel; a button; a bar's fill;
// a shade: white, which the image's colour tints; a dot, a star, a mark), and as an icon otherwise.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/ui/ui_template.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kSide = 96;

bool NamesAnIcon(const std::string& member) {
  std::string lower = member;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("icon") != std::string::npos;
}

void Collect(const std::string& table, const Json& value, bool underIcon, std::set<std::string>& icons) {
  if (value.is_object()) {
    for (const auto& [member, item] : value.items()) {
      const bool icon = NamesAnIcon(member) || (table == "PlayerICON" && member == "assets") ||
                        (table == "StageChapter" && (member == "imgBG" || member == "imgBoss"));
      if (item.is_string()) {
        if (icon && !item.get<std::string>().empty()) icons.insert(item.get<std::string>());
      } else {
        Collect(table, item, icon, icons);
      }
    }
  } else if (value.is_array()) {
    for (const Json& item : value) {
      if (item.is_string()) {
        if (underIcon && !item.get<std::string>().empty()) icons.insert(item.get<std::string>());
      } else {
        Collect(table, item, underIcon, icons);
      }
    }
  }
}

// A name becomes a file name: letters, digits, '_' and '-' only.
bool PlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

std::uint32_t Hash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

void RoundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// One of a few shapes in the middle of the tile.
void Shape(cairo_t* cr, std::uint32_t kind) {
  const double c = kSide / 2.0;
  const double r = kSide * 0.26;
  switch (kind % 4) {
    case 0:
      cairo_arc(cr, c, c, r, 0, 2 * M_PI);
      break;
    case 1:
      cairo_move_to(cr, c, c - r);
      cairo_line_to(cr, c + r, c);
      cairo_line_to(cr, c, c + r);
      cairo_line_to(cr, c - r, c);
      cairo_close_path(cr);
      break;
    case 2:
      cairo_move_to(cr, c, c - r);
      cairo_line_to(cr, c + r * 0.9, c + r * 0.7);
      cairo_line_to(cr, c - r * 0.9, c + r * 0.7);
      cairo_close_path(cr);
      break;
    default:
      for (int point = 0; point < 10; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double reach = point % 2 == 0 ? r : r * 0.45;
        cairo_line_to(cr, c + reach * std::cos(angle), c + reach * std::sin(angle));
      }
      cairo_close_path(cr);
      break;
  }
}

bool WriteIcon(const std::string& name, const fs::path& file) {
  const std::uint32_t hash = Hash(name);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_t* cr = cairo_create(surface);
  // A hue from the name, fairly saturated and dark enough for a light shape on it.
  const double hue = (hash % 360) / 60.0;
  const double x = 1 - std::fabs(std::fmod(hue, 2) - 1);
  double rgb[3] = {0, 0, 0};
  const int sector = static_cast<int>(hue);
  const double parts[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  for (int i = 0; i < 3; ++i) rgb[i] = 0.25 + 0.5 * parts[sector % 6][i];
  RoundedSquare(cr, 4, 4, kSide - 8, 14);
  cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Shape(cr, hash >> 9);
  cairo_set_source_rgba(cr, 1, 1, 0.95, 0.9);
  cairo_fill(cr);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

bool Has(const std::string& name, std::initializer_list<std::string_view> words) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// The images a template's nodes show: their sprite, else what their kind shows by default.
void CollectImages(const engine::ui::TemplateNode& node, std::set<std::string>& images) {
  std::string fallback;
  if (node.kind == "image") fallback = node.text;
  for (const char* kind : {"button", "toggle", "input", "dropdown"}) {
    if (node.kind == kind) fallback = kind;
  }
  const std::string sprite = node.Get("sprite", fallback);
  if (!sprite.empty()) images.insert(sprite);
  for (const engine::ui::TemplateNode& child : node.children) CollectImages(child, images);
}

void Fill(cairo_t* cr, double r, double g, double b, double a = 1) {
  cairo_set_source_rgba(cr, r, g, b, a);
  cairo_fill(cr);
}

// An emoji: a round face whose eyes and mouth the name chooses, so that each one looks different.
bool WriteEmoji(const std::string& name, const fs::path& file) {
  const std::uint32_t hash = Hash(name);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_t* cr = cairo_create(surface);
  const double c = kSide / 2.0;
  const bool hot = Has(name, {"angry", "rage", "love", "heart", "kiss", "shy"});
  const bool cold = Has(name, {"cry", "sob", "sad", "sick", "scared", "sweat"});
  cairo_arc(cr, c, c, kSide * 0.44, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, hot ? 1 : 0.99, hot ? 0.62 : cold ? 0.82 : 0.84, hot ? 0.45 : cold ? 0.55 : 0.25);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.55, 0.35, 0.1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.25, 0.15, 0.08);
  const double eyeY = c - kSide * 0.1;
  for (const double eyeX : {c - kSide * 0.15, c + kSide * 0.15}) {
    if (Has(name, {"wink", "sleepy", "laugh", "giggle"}) && eyeX > c) {
      cairo_move_to(cr, eyeX - 7, eyeY);
      cairo_line_to(cr, eyeX + 7, eyeY);
      cairo_stroke(cr);
    } else {
      cairo_arc(cr, eyeX, eyeY, 4 + (hash >> 4) % 4, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  // The mouth: a smile, a frown or an open mouth.
  const double mouthY = c + kSide * 0.14;
  if (cold || Has(name, {"angry", "rage", "doubt", "sigh"})) {
    cairo_arc_negative(cr, c, mouthY + 14, 14, -M_PI * 0.2, -M_PI * 0.8);
    cairo_stroke(cr);
  } else if (Has(name, {"shock", "laugh", "cheers", "dizzy"})) {
    cairo_arc(cr, c, mouthY, 9, 0, 2 * M_PI);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, c, mouthY - 8, 16, M_PI * 0.15, M_PI * 0.85);
    cairo_stroke(cr);
  }
  if (cold) {
    cairo_move_to(cr, c + kSide * 0.2, eyeY + 6);
    cairo_curve_to(cr, c + kSide * 0.26, eyeY + 18, c + kSide * 0.14, eyeY + 18, c + kSide * 0.2, eyeY + 6);
    cairo_set_source_rgb(cr, 0.3, 0.6, 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// A widget picture by what the name says; false for a name that says nothing (drawn as an icon).
bool WriteWidget(const std::string& name, const fs::path& file) {
  if (name.starts_with("emoji_")) return WriteEmoji(name, file);
  int width = 64, height = 64;
  if (Has(name, {"bg", "loading_update", "lottery"})) width = 150, height = 267;
  if (Has(name, {"bar", "shutter", "title", "banner", "notice", "tips"})) width = 128, height = 32;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  bool drawn = true;
  if (Has(name, {"shade", "mask", "glow"})) {
    // White, so that the image's colour decides.
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  } else if (Has(name, {"loading_bg", "login_bg", "lottery_bg", "loading_update"})) {
    // Art for a full screen: a sky over hills.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.24, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.62, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_arc(cr, width * 0.7, height * 0.35, width * 0.09, 0, 2 * M_PI);
    Fill(cr, 1, 0.93, 0.7);
    for (int hill = 0; hill < 3; ++hill) {
      cairo_move_to(cr, 0, height);
      cairo_curve_to(cr, width * 0.3, height * (0.55 + 0.1 * hill), width * 0.6,
                     height * (0.75 - 0.05 * hill), width, height * (0.6 + 0.08 * hill));
      cairo_line_to(cr, width, height);
      cairo_close_path(cr);
      Fill(cr, 0.15 + 0.08 * hill, 0.35 + 0.07 * hill, 0.2 + 0.03 * hill);
    }
  } else if (Has(name, {"select", "ring", "quality", "head_frame"})) {
    // A frame over a cell: its inside stays nearly clear.
    cairo_rectangle(cr, 3, 3, width - 6, height - 6);
    cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.35);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  } else if (Has(name, {"frame", "bg", "panel", "title", "banner", "notice", "tips", "shutter"})) {
    cairo_rectangle(cr, 0, 0, width, height);
    Fill(cr, 0.18, 0.2, 0.27);
    cairo_rectangle(cr, 2, 2, width - 4, height - 4);
    cairo_set_source_rgb(cr, 0.78, 0.68, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else if (Has(name, {"fill", "hp", "full"})) {
    cairo_pattern_t* bar = cairo_pattern_create_linear(0, 0, 0, height);
    const bool hp = Has(name, {"hp"});
    cairo_pattern_add_color_stop_rgb(bar, 0, hp ? 0.45 : 0.45, hp ? 0.9 : 0.75, hp ? 0.4 : 1);
    cairo_pattern_add_color_stop_rgb(bar, 1, hp ? 0.15 : 0.15, hp ? 0.55 : 0.4, hp ? 0.15 : 0.8);
    cairo_set_source(cr, bar);
    cairo_paint(cr);
    cairo_pattern_destroy(bar);
  } else if (Has(name, {"back", "empty", "grey", "lock", "inactive"})) {
    cairo_rectangle(cr, 0, 0, width, height);
    Fill(cr, 0.22, 0.22, 0.25);
    cairo_rectangle(cr, 1.5, 1.5, width - 3, height - 3);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else if (Has(name, {"button", "btn", "toggle", "input", "dropdown", "tab", "add"})) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, height);
    const bool field = Has(name, {"input", "dropdown"});
    cairo_pattern_add_color_stop_rgb(face, 0, field ? 0.92 : 0.95, field ? 0.92 : 0.75, field ? 0.9 : 0.35);
    cairo_pattern_add_color_stop_rgb(face, 1, field ? 0.8 : 0.8, field ? 0.8 : 0.5, field ? 0.78 : 0.15);
    RoundedSquare(cr, 2, 2, width - 4, 12);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.08);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else if (Has(name, {"dot", "badge"})) {
    cairo_arc(cr, width / 2.0, height / 2.0, width * 0.4, 0, 2 * M_PI);
    Fill(cr, 0.9, 0.15, 0.12);
  } else if (Has(name, {"star"})) {
    for (int point = 0; point < 10; ++point) {
      const double angle = -M_PI / 2 + point * M_PI / 5;
      const double reach = (point % 2 == 0 ? 0.48 : 0.2) * width;
      cairo_line_to(cr, width / 2.0 + reach * std::cos(angle), height / 2.0 + reach * std::sin(angle));
    }
    cairo_close_path(cr);
    Fill(cr, 1, 0.82, 0.2);
  } else if (Has(name, {"arrow", "up"})) {
    cairo_move_to(cr, width / 2.0, 6);
    cairo_line_to(cr, width - 10, height * 0.45);
    cairo_line_to(cr, width * 0.62, height * 0.45);
    cairo_line_to(cr, width * 0.62, height - 6);
    cairo_line_to(cr, width * 0.38, height - 6);
    cairo_line_to(cr, width * 0.38, height * 0.45);
    cairo_line_to(cr, 10, height * 0.45);
    cairo_close_path(cr);
    Fill(cr, 0.3, 0.85, 0.35);
  } else if (Has(name, {"new", "mark", "flash", "hand"})) {
    RoundedSquare(cr, 8, 8, width - 16, 10);
    Fill(cr, 0.95, 0.35, 0.2);
  } else {
    drawn = false;
  }
  cairo_destroy(cr);
  const bool written = drawn && cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn ? written : WriteIcon(name, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: atlasgen <config folder> <out folder> [<template folder>...]\n";
    return 2;
  }
  const fs::path config = argv[1];
  const fs::path out = argv[2];
  std::set<std::string> icons;
  // The templates' own images, and the chat's emoji pictures; a name that is an icon as well is drawn as
  // the icon.
  std::set<std::string> images;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(config, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const Json table = Json::parse(in, nullptr, false);
    if (table.is_discarded()) {
      std::cerr << "atlasgen: " << entry.path().string() << " is no JSON\n";
      return 1;
    }
    Collect(entry.path().stem().string(), table, false, icons);
    if (entry.path().stem() == "ChatEmoji" && table.is_array()) {
      for (const Json& row : table) {
        if (row.is_object() && row.value("emoRes", Json()).is_string()) images.insert(row["emoRes"]);
      }
    }
  }
  if (error) {
    std::cerr << "atlasgen: cannot read " << config.string() << ": " << error.message() << "\n";
    return 1;
  }
  for (int folder = 3; folder < argc; ++folder) {
    for (const auto& entry : fs::recursive_directory_iterator(argv[folder], error)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      if (entry.path().extension() == ".pictures") {
        for (std::string line; std::getline(in, line);) {
          if (!line.empty() && line[0] != '#') images.insert(line);
        }
        continue;
      }
      if (entry.path().extension() != ".ui") continue;
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      auto parsed = engine::ui::UiTemplate::Parse(text);
      if (!parsed) {
        std::cerr << "atlasgen: " << entry.path().string() << ": " << parsed.error() << "\n";
        return 1;
      }
      CollectImages(parsed.value(), images);
    }
    if (error) {
      std::cerr << "atlasgen: cannot read " << argv[folder] << ": " << error.message() << "\n";
      return 1;
    }
  }
  fs::create_directories(out, error);
  const auto write = [&out](const std::string& name, const char* kind,
                            bool (*draw)(const std::string&, const fs::path&)) {
    if (!PlainName(name)) {
      std::cerr << "atlasgen: the " << kind << " name \"" << name << "\" is no plain file name\n";
      return false;
    }
    if (draw(name, out / (name + ".png"))) return true;
    std::cerr << "atlasgen: cannot write " << (out / (name + ".png")).string() << "\n";
    return false;
  };
  for (const std::string& image : images) {
    if (!icons.contains(image) && !write(image, "image", &WriteWidget)) return 1;
  }
  for (const std::string& icon : icons) {
    if (!write(icon, "icon", &WriteIcon)) return 1;
  }
  return 0;
}
