/*
 * Turns the JSON text of a digest list into a vector of file and digest pairs, or into one error
 * that names the first problem met. The size and shape of the whole list are tested before any
 * item is read. Items are then checked in order, and a failure drops those already collected.
 * Entries keep the order of the text, and a file listed twice stays twice.
 */
#include "game/shell/updater/md5_item.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/core/string_compare.h"
#include "framework/net/safe_file_name.h"

namespace game {

namespace {

using nlohmann::json;

bool IsDigest(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace

engine::Result<std::vector<MD5Item>> MD5Item::ReadList(std::string_view text) {
  if (text.size() > MAX_TEXT_BYTES) {
    return engine::Error{"the list is longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes"};
  }
  // With exceptions off, broken JSON yields a discarded value, which is no array, so the next test
  // covers bad syntax too.
  const json list = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!list.is_array()) return engine::Error{"the list is not a JSON array"};
  if (list.size() > MAX_ITEMS)
    return engine::Error{"the list has more than " + std::to_string(MAX_ITEMS) + " items"};
  std::vector<MD5Item> items;
  items.reserve(list.size());
  for (std::size_t index = 0; index < list.size(); ++index) {
    const json& entry = list[index];
    const std::string where = "item " + std::to_string(index);
    if (!entry.is_object()) return engine::Error{where + " is not an object"};
    const auto file = entry.find("file");
    const auto digest = entry.find("MD5");
    if (file == entry.end() || !file->is_string()) return engine::Error{where + " has no \"file\" text"};
    if (digest == entry.end() || !digest->is_string()) return engine::Error{where + " has no \"MD5\" text"};
    const std::string& name = file->get_ref<const std::string&>();
    if (!Quillon::IsSafeRelativeName(name))
      return engine::Error{where + " names a file outside its folder: " + name};
    const std::string& hex = digest->get_ref<const std::string&>();
    if (!IsDigest(hex)) return engine::Error{where + " has no digest of 32 hexadecimal digits"};
    // Keeping one case makes equal digests equal strings: "AB" and "ab" both become "ab".
    items.push_back(MD5Item{name, Quillon::ToLowerAscii(hex)});
  }
  return items;
}

}  // namespace game
