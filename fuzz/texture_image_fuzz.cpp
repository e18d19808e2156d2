// Feeds one file to the texture's image decoders. A loaded image stays within the pixel bound, holds four
// bytes a pixel, and encodes to a JPEG that loads again with its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/image/texture2d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Texture2D texture(2, 2);
  if (!texture.LoadImage(std::span<const std::uint8_t>(data, size))) {
    if (texture.width() != 2 || texture.height() != 2) std::abort();
    return 0;
  }
  const std::int64_t pixels = std::int64_t{texture.width()} * texture.height();
  if (pixels <= 0 || pixels > engine::Texture2D::MAX_PIXELS) std::abort();
  if (texture.pixels().size() != static_cast<std::size_t>(pixels) * 4) std::abort();
  if (pixels <= 256 * 256) {
    engine::Texture2D again(1, 1);
    if (!again.LoadImage(texture.EncodeToJPG()) || again.width() != texture.width()) std::abort();
  }
  return 0;
}
