/*
 * Turns the text of the two bundle map files into records. Each parser hands Read a lambda that
 * walks the JSON, and the helpers throw on a bad number or a refused name. Read turns such a throw
 * into an error result, so a caller gets either a complete record or a reason, not a half-filled
 * one. Absent and null members are skipped alike.
 */
#include "game/ui/panels/bundle_conf.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/bundle/bundle_manifest.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The longest map accepted: the shipped maps are far smaller.
constexpr std::size_t kMaxJsonBytes = 16u << 20;

// Throws rather than returns, so one refused name ends the parse of the whole file.
void CheckBundleName(const std::string& name) {
  if (std::optional<std::string> problem = engine::BundleNameProblem(name))
    throw std::invalid_argument("bundle name \"" + name + "\" refused: " + *problem);
}

// A bundle's kind: a whole number that fits 32 bits, never a fraction or a number beyond them.
std::int32_t Kind(const Json& value) {
  if (value.is_number_integer()) {
    // The parser stores non-negative whole numbers as unsigned, so those are compared unsigned.
    // Read as signed, 18446744073709551615 would become -1 and pass. 1.5 is a float, skips this
    // block and reaches the throw.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                          : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (fits) return static_cast<std::int32_t>(value.get<std::int64_t>());
  }
  throw std::invalid_argument("a bundle's type is not a 32-bit whole number: " + value.dump());
}

std::vector<std::string> Names(const Json& array) {
  std::vector<std::string> names = array.get<std::vector<std::string>>();
  return names;
}

// The result type follows from what the lambda returns, so one function serves both records.
template <class Parse>
auto Read(std::string_view json, Parse parse) -> engine::Result<decltype(parse(Json()))> {
  // Checked before parsing, so an oversized text costs no parse. Exactly 16 << 20 = 16777216 bytes
  // still passes.
  if (json.size() > kMaxJsonBytes) return engine::Error{"the file is larger than 16 MiB"};
  try {
    return parse(Json::parse(json));
  } catch (const std::exception& failure) {
    return engine::Error{failure.what()};
  }
}

}  // namespace

engine::Result<AssetBundleConf> ParseAssetBundleConf(std::string_view json) {
  return Read(json, [](const Json& root) {
    AssetBundleConf conf;
    if (!root.is_object()) throw std::invalid_argument("the file is not a JSON object");
    if (auto all = root.find("AllBundles"); all != root.end() && !all->is_null()) {
      // get_ref throws when the member is not an array, so a wrong shape fails the file instead of
      // reading as an empty list.
      for (const Json& entry : all->get_ref<const Json::array_t&>()) {
        AssetBundleConfItem item;
        if (auto name = entry.find("name"); name != entry.end() && !name->is_null()) {
          item.name = name->get<std::string>();
          CheckBundleName(item.name);
        }
        if (auto type = entry.find("type"); type != entry.end() && !type->is_null()) item.type = Kind(*type);
        if (auto assets = entry.find("allAssets"); assets != entry.end() && !assets->is_null())
          item.allAssets = Names(*assets);
        conf.AllBundles.push_back(std::move(item));
      }
    }
    return conf;
  });
}

engine::Result<BundleTypeConf> ParseBundleTypeConf(std::string_view json) {
  return Read(json, [](const Json& root) {
    BundleTypeConf conf;
    if (!root.is_object()) throw std::invalid_argument("the file is not a JSON object");
    if (auto all = root.find("lstAllType"); all != root.end() && !all->is_null()) {
      for (const Json& entry : all->get_ref<const Json::array_t&>()) {
        BundleTypeConfItem item;
        if (auto type = entry.find("Type"); type != entry.end() && !type->is_null()) item.Type = Kind(*type);
        if (auto hasLan = entry.find("HasLan"); hasLan != entry.end() && !hasLan->is_null())
          item.HasLan = hasLan->get<bool>();
        if (auto names = entry.find("BundleName"); names != entry.end() && !names->is_null()) {
          item.BundleName = Names(*names);
          for (const std::string& name : *item.BundleName) CheckBundleName(name);
        }
        if (auto lan = entry.find("Lan"); lan != entry.end() && !lan->is_null()) {
          // Engaged before the loop, so an empty object stays distinct from an absent one.
          item.Lan.emplace();
          for (const auto& [locale, names] : lan->get_ref<const Json::object_t&>()) {
            item.Lan->emplace_back(locale, Names(names));
            for (const std::string& name : item.Lan->back().second) CheckBundleName(name);
          }
        }
        conf.lstAllType.push_back(std::move(item));
      }
    }
    return conf;
  });
}

}  // namespace game
