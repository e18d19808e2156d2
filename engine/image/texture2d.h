// Images as data: a texture of RGBA pixels, loaded from PNG or JPEG bytes and encoded to JPEG. Nothing is
// drawn; the pixels are what a screen would show.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/media/texture.h"

namespace engine {

class Texture2D final : public Texture {
 public:
  static constexpr int DEFAULT_JPG_QUALITY = 75;
  // Images with more pixels are refused, so a small file cannot ask for a huge allocation.
  static constexpr std::int64_t MAX_PIXELS = 4096 * 4096;

  // Transparent black pixels.
  Texture2D(int width, int height);

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  // Four bytes a pixel (red, green, blue, alpha), rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  void SetPixel(int x, int y, std::uint32_t rgba);
  std::uint32_t GetPixel(int x, int y) const;

  // Takes the size and pixels of a PNG or JPEG image; false, with the texture unchanged, for bytes that are
  // neither or that are broken.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  // The image as a JPEG file (alpha dropped); quality 1 to 100.
  std::vector<std::uint8_t> EncodeToJPG(int quality = DEFAULT_JPG_QUALITY) const;

 private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
