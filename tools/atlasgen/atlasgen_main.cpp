// atlasgen <config folder> <out folder>: a plain picture "<name>.png" for every icon that the readable
// config tables name, for the sample content's atlas bundle. An icon is a text member whose name holds
// "icon" (in any case), at any depth, or a text in a list under such a member; the player's head pictures
// are the "assets" of PlayerICON. Each picture is a coloured tile with a shape, both chosen by the name,
// so that different icons look different.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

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
      const bool icon = NamesAnIcon(member) || (table == "PlayerICON" && member == "assets");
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: atlasgen <config folder> <out folder>\n";
    return 2;
  }
  const fs::path config = argv[1];
  const fs::path out = argv[2];
  std::set<std::string> icons;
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
  }
  if (error) {
    std::cerr << "atlasgen: cannot read " << config.string() << ": " << error.message() << "\n";
    return 1;
  }
  fs::create_directories(out, error);
  for (const std::string& icon : icons) {
    if (!PlainName(icon)) {
      std::cerr << "atlasgen: the icon name \"" << icon << "\" is no plain file name\n";
      return 1;
    }
    if (!WriteIcon(icon, out / (icon + ".png"))) {
      std::cerr << "atlasgen: cannot write " << (out / (icon + ".png")).string() << "\n";
      return 1;
    }
  }
  return 0;
}
