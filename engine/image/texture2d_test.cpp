/*
 * Tests loading and encoding by round trips: a small two-colour image goes to JPEG or PNG bytes
 * and is loaded into a texture of another size. JPEG is compared within a tolerance and PNG byte
 * for byte. Damaged or foreign bytes must leave size and pixels alone.
 */
#include "engine/image/texture2d.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// A 4 x 3 image of flat colour blocks, which JPEG keeps close.
Texture2D Blocks() {
  Texture2D texture(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, x < 2 ? 0xC81E1EFFu : 0x1E1EC8FFu);
  }
  return texture;
}

// Writes twice: the first call has no buffer and only reports the size needed, the second fills a
// buffer of that size.
std::vector<std::uint8_t> Png(const Texture2D& texture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width());
  image.height = static_cast<png_uint_32>(texture.height());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), 0, nullptr));
  std::vector<std::uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, texture.pixels().data(), 0, nullptr));
  return bytes;
}

int Channel(std::uint32_t rgba, int index) { return static_cast<int>((rgba >> (24 - 8 * index)) & 0xFF); }

TEST(Texture2DTest, AJpegCopyLoadsBackWithItsSizeAndNearlyItsColours) {
  const std::vector<std::uint8_t> jpeg = Blocks().EncodeToJPG();
  ASSERT_GT(jpeg.size(), 3u);
  Texture2D loaded(2, 2);
  ASSERT_TRUE(loaded.LoadImage(jpeg));
  EXPECT_EQ(loaded.width(), 4);
  EXPECT_EQ(loaded.height(), 3);
  // Only red, green and blue are compared, as JPEG keeps no alpha. Columns 0 and 3 lie away from
  // the colour border between columns 1 and 2, where compression blurs most.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Channel(loaded.GetPixel(0, 1), i), Channel(0xC81E1EFFu, i), 40) << i;
    EXPECT_NEAR(Channel(loaded.GetPixel(3, 1), i), Channel(0x1E1EC8FFu, i), 40) << i;
  }
}

TEST(Texture2DTest, APngLoadsExactly) {
  Texture2D source = Blocks();
  // A half-transparent pixel, so the comparison also covers alpha.
  source.SetPixel(1, 2, 0x00FF0080u);
  Texture2D loaded(2, 2);
  ASSERT_TRUE(loaded.LoadImage(Png(source)));
  EXPECT_EQ(loaded.pixels(), source.pixels());
}

TEST(Texture2DTest, BytesThatAreNoGoodImageLeaveTheTextureAsItWas) {
  std::vector<std::uint8_t> png = Png(Blocks());
  std::vector<std::uint8_t> jpeg = Blocks().EncodeToJPG();
  std::vector<std::uint8_t> hugeJpeg = jpeg;  // the frame header claims 60000 x 60000 pixels
  for (std::size_t i = 0; i + 8 < hugeJpeg.size(); ++i) {
    // FF C0 opens the baseline frame header: two bytes of length and one of precision follow, then
    // the height at i + 5 and the width at i + 7, high byte first. 0xEA60 is 60000.
    if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
      hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xEA;
      hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0x60;
      break;
    }
  }
  const std::string text = "not an image";
  // The two cut files still carry valid signatures, so they reach the decoders: 20 bytes end
  // inside the PNG header chunk, and 4 bytes hold little more than the JPEG start marker.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      std::vector<std::uint8_t>(text.begin(), text.end()),
      std::vector<std::uint8_t>(png.begin(), png.begin() + 20),
      std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 4),
      hugeJpeg,
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, 0x11223344u);
    EXPECT_FALSE(texture.LoadImage(cases[i]));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), 0x11223344u);
  }
}

}  // namespace
}  // namespace engine
