/*
 * Turns bundle assets into UI resources: decoded pictures, sprites built from a JSON description,
 * and animator controllers that carry only a name. RegisterUiAssetKinds hands the asset framework
 * one reader per extension; a picture or sprite reader that fails logs the reason and returns a
 * null resource. For a sprite, ReadSprite parses the text and ReadSpriteJson checks the members
 * and builds the result. Sprites of one bundle meet in SharedTexture, which hands them the same
 * texture object by name.
 */
#include "game/ui/loaders/ui_asset_kinds.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/image/texture2d.h"
#include "engine/singleton.h"
#include "framework/assets/asset_object.h"
#include "framework/core/log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Cuts the folder and the last extension: "ui/icon.big.png" gives "icon.big". A point at the very
// start is kept, so ".png" stays ".png" and does not become an empty name.
std::string ShortName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t point = name.find_last_of('.');
  if (point != std::string::npos && point > 0) name.resize(point);
  return name;
}

// The atlas pages that sprites name, shared while any sprite holds them.
struct AtlasTextures {
  // Keyed by bundle and texture name, so equal names in two bundles stay two textures. The
  // references are weak: the table never keeps a page alive once its last sprite is gone.
  std::map<std::pair<std::string, std::string>, std::weak_ptr<engine::SizedTexture>> m_textures;
};

// Sizes are checked by the caller.
engine::Result<std::shared_ptr<engine::SizedTexture>> SharedTexture(const std::string& bundle,
                                                                    const std::string& name, int width,
                                                                    int height) {
  auto& textures = engine::Singleton<AtlasTextures>::Instance().m_textures;
  // The sweep runs only when a new texture is about to be made, which keeps dead entries from
  // piling up without a scan on each hit.
  if (auto found = textures.find({bundle, name}); found == textures.end() || found->second.expired())
    std::erase_if(textures,
                  [](const auto& entry) { return entry.second.expired(); });  // pages no sprite holds
  // Adds an empty entry when there is none; its lock then fails and the texture is made below.
  auto& held = textures[{bundle, name}];
  if (auto texture = held.lock()) {
    // Sprites that share a page must agree on its size: after one says 512 x 512, another that
    // says 512 x 256 is an error for as long as the first page lives.
    if (texture->width() != width || texture->height() != height)
      return engine::Error{"the texture " + name + " has two sizes"};
    return texture;
  }
  auto texture = std::make_shared<engine::SizedTexture>(name, width, height);
  held = texture;
  return texture;
}

engine::Result<engine::Vector2> ReadPair(const Json& value, const char* member) {
  // The size is tested before the elements are read, so a short list is reported and never indexed
  // past its end.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return engine::Error{std::string(member) + " is no pair of numbers"};
  return engine::Vector2(value[0].get<float>(), value[1].get<float>());
}

engine::Result<std::vector<engine::Vector2>> ReadPairs(const Json& value, const char* member) {
  if (!value.is_array()) return engine::Error{std::string(member) + " is no list"};
  std::vector<engine::Vector2> pairs;
  for (const Json& item : value) {
    auto pair = ReadPair(item, member);
    // One bad pair fails the whole list; no partial geometry is returned.
    if (!pair) return engine::Error{pair.error()};
    pairs.push_back(pair.value());
  }
  return pairs;
}

// Works through the required members first, then pivot, alpha texture and geometry, and returns at
// the first error. A page made for a sprite that then fails goes away with the local pointer, as
// the table holds it only weakly.
engine::Result<std::shared_ptr<engine::Sprite>> ReadSpriteJson(const engine::Asset& asset, const Json& json) {
  if (!json.is_object()) return engine::Error{"no object"};
  // A missing member reads as JSON null, so it fails the type checks below just like one of the
  // wrong type.
  const Json& textureName = json.value("texture", Json());
  const Json& size = json.value("size", Json());
  const Json& rect = json.value("rect", Json());
  if (!textureName.is_string() || textureName.get<std::string>().empty()) return engine::Error{"no texture"};
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
    return engine::Error{"size is no pair of whole numbers"};
  if (!rect.is_array() || rect.size() != 4 ||
      !std::all_of(rect.begin(), rect.end(), [](const Json& v) { return v.is_number(); }))
    return engine::Error{"rect is no four numbers"};
  constexpr std::int64_t kMaxSide = 16384;
  // Read as 64 bits and limited before the cast to int, so a side such as 4294967297 is refused
  // and cannot wrap round to 1.
  const auto wide = size[0].get<std::int64_t>();
  const auto high = size[1].get<std::int64_t>();
  if (wide <= 0 || high <= 0 || wide > kMaxSide || high > kMaxSide)
    return engine::Error{"the texture size " + size.dump() + " is refused"};
  const int width = static_cast<int>(wide);
  const int height = static_cast<int>(high);
  auto texture = SharedTexture(asset.bundleName(), textureName.get<std::string>(), width, height);
  if (!texture) return engine::Error{texture.error()};
  engine::Vector2 pivot{0.5f, 0.5f};
  // Only an absent pivot means the centre; one that is present but malformed, null included, is an
  // error.
  if (json.contains("pivot")) {
    auto read = ReadPair(json["pivot"], "pivot");
    if (!read) return engine::Error{read.error()};
    pivot = read.value();
  }
  auto sprite = engine::Sprite::Create(
      texture.value(),
      engine::Rect{rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()},
      pivot);
  sprite->setName(ShortName(asset.name()));
  if (json.contains("alphaTexture")) {
    const Json& alphaName = json["alphaTexture"];
    if (!alphaName.is_string() || alphaName.get<std::string>().empty())
      return engine::Error{"alphaTexture is no name"};
    // The alpha texture takes the size of the colour texture, so both can be addressed with the
    // same uv.
    auto alpha = SharedTexture(asset.bundleName(), alphaName.get<std::string>(), width, height);
    if (!alpha) return engine::Error{alpha.error()};
    sprite->setAssociatedAlphaSplitTexture(alpha.value());
  }
  if (json.contains("vertices")) {
    auto vertices = ReadPairs(json["vertices"], "vertices");
    // Once vertices are given, uv and triangles are required too: a missing one arrives as null
    // and is reported as no list.
    auto uv = ReadPairs(json.value("uv", Json()), "uv");
    const Json& triangles = json.value("triangles", Json());
    if (!vertices) return engine::Error{vertices.error()};
    if (!uv) return engine::Error{uv.error()};
    if (!triangles.is_array()) return engine::Error{"triangles is no list"};
    std::vector<std::uint16_t> indices;
    for (const Json& index : triangles) {
      // The parser types whole numbers from 0 up as unsigned, so -1 and 1.5 are both refused here.
      // The limit of 65535 is what the 16-bit index can hold.
      if (!index.is_number_unsigned() || index.get<std::uint64_t>() > 0xFFFF)
        return engine::Error{"a triangle index is no vertex index"};
      indices.push_back(index.get<std::uint16_t>());
    }
    if (!sprite->OverrideGeometry(std::move(vertices.value()), std::move(uv.value()), std::move(indices)))
      return engine::Error{"vertices, uv and triangles do not fit each other"};
  }
  return sprite;
}

}  // namespace

engine::Result<std::shared_ptr<engine::Sprite>> ReadSprite(const engine::Asset& asset) {
  // With exceptions switched off, malformed text gives a discarded value, which the next line
  // turns into an error.
  const Json json = Json::parse(asset.text(), nullptr, false);
  if (json.is_discarded()) return engine::Error{"no JSON"};
  return ReadSpriteJson(asset, json);
}

void RegisterUiAssetKinds() {
  Quillon::AssetObject::RegisterResourceKind(".png", [](const engine::Asset& asset) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(asset.bytes())) {
      Quillon::Log::Asset().Error("{0}: no picture", asset.name());
      return std::shared_ptr<engine::Resource>();
    }
    texture->setName(ShortName(asset.name()));
    return std::shared_ptr<engine::Resource>(std::move(texture));
  });
  Quillon::AssetObject::RegisterResourceKind(".sprite", [](const engine::Asset& asset) {
    auto sprite = ReadSprite(asset);
    if (!sprite) {
      Quillon::Log::Asset().Error("{0}: {1}", asset.name(), sprite.error());
      return std::shared_ptr<engine::Resource>();
    }
    return std::shared_ptr<engine::Resource>(std::move(sprite.value()));
  });
  // The asset's content is not read: the controller is made from the name alone, so this reader
  // has no failure path.
  Quillon::AssetObject::RegisterResourceKind(".controller", [](const engine::Asset& asset) {
    return std::shared_ptr<engine::Resource>(
        std::make_shared<engine::AnimatorController>(ShortName(asset.name())));
  });
}

}  // namespace game
