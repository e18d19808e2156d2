// Reads one text as a sprite description: it either fails with a reason or gives a sprite whose mesh fits
// together (as many texture coordinates as vertices, triangles in triples of vertex indices) over a texture
// of a bounded size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/ui/loaders/ui_asset_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Asset asset("fuzz.sprite", "fuzz.bundle", std::vector<std::uint8_t>(data, data + size));
  auto sprite = game::ReadSprite(asset);
  if (!sprite) {
    if (sprite.error().empty()) std::abort();
    return 0;
  }
  const engine::Sprite& made = *sprite.value();
  if (!made.texture() || made.texture()->width() <= 0 || made.texture()->width() > 16384 ||
      made.texture()->height() <= 0 || made.texture()->height() > 16384)
    std::abort();
  if (made.uv().size() != made.vertices().size() || made.triangles().size() % 3 != 0) std::abort();
  for (std::uint16_t index : made.triangles()) {
    if (index >= made.vertices().size()) std::abort();
  }
  return 0;
}
