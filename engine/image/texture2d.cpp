/*
 * Recognises an image by its leading signature bytes, decodes it through libpng or libjpeg into
 * RGBA rows, and compresses such rows to JPEG. LoadImage lets a decoder fill a scratch Decoded and
 * moves that into the texture only on success, which is how a failed load keeps the old picture.
 * Both decoders check the size in the image header before they allocate pixels. Rows are packed
 * without padding, so pixel (x, y) starts at byte (y * width + x) * 4.
 */
#include "engine/image/texture2d.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The length test comes first because png_sig_cmp reads eight bytes whatever the span holds; it
// returns 0 on a match.
bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The product is taken in 64 bits: 60000 x 60000 is 3600000000, which a 32-bit int cannot hold.
// The limit is on the area, not on a side, so 8192 x 2048 just passes.
bool Allowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= Texture2D::MAX_PIXELS;
}

// A decoder that returns false may have filled this in part, so it counts only after true.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

bool DecodePng(std::span<const std::uint8_t> bytes, Decoded& out) {
  png_image image;
  // libpng's simplified reader wants a zeroed struct with its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (!Allowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  // Asking for RGBA makes libpng convert grey, palette and RGB images. It must be set before
  // PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the decode or
// encode call, whose frame holds no object with a destructor between the jump's ends.
struct JpegErrors {
  // Must stay the first member: error_exit gets only a pointer to the manager and casts it to the
  // whole JpegErrors to reach `jump`.
  jpeg_error_mgr manager;
  std::jmp_buf jump;

  // Faults jump back, warnings are dropped.
  jpeg_error_mgr* Manager() {
    jpeg_std_error(&manager);
    manager.error_exit = [](j_common_ptr info) {
      std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
    };
    manager.emit_message = [](j_common_ptr, int) {};
    return &manager;
  }
};

bool DecodeJpeg(std::span<const std::uint8_t> bytes, Decoded& out) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = errors.Manager();
  // setjmp returns 0 when it arms the jump and 1 when error_exit comes back through it. It stands
  // before the first libjpeg call on `info`, since that call can already fail.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !Allowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to come after jpeg_read_header, which sets a default colour space, and before
  // jpeg_start_decompress, which fixes the output layout.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline itself, so it serves as the loop counter. With a width of
    // 4, row 2 starts at byte 32.
    JSAMPROW row = out.pixels.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Into a buffer of libjpeg's making, freed by the caller.
bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, int quality, unsigned char** buffer,
                unsigned long* size) {
  jpeg_compress_struct info;
  JpegErrors errors;
  info.err = errors.Manager();
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on in_color_space, so that is set above; they also reset the quality, so
  // jpeg_set_quality comes after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row =
        const_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(info.next_scanline) * width * 4;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

// Negative sizes become 0. The buffer is sized from the clamped members, which works because they
// are declared, and so initialised, before m_pixels.
Texture2D::Texture2D(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height * 4, 0) {}

// Red is the highest byte: 0xC81E1EFF is stored as C8, 1E, 1E, FF. Positions outside the image are
// ignored.
void Texture2D::SetPixel(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  std::uint8_t* pixel = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  for (int i = 0; i < 4; ++i) pixel[i] = static_cast<std::uint8_t>(rgba >> (24 - 8 * i));
}

// The inverse of SetPixel; outside the image it gives 0, the same value as a transparent black
// pixel.
std::uint32_t Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  const std::uint8_t* pixel = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  return (std::uint32_t{pixel[0]} << 24) | (std::uint32_t{pixel[1]} << 16) | (std::uint32_t{pixel[2]} << 8) |
         pixel[3];
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
  Decoded decoded;
  const bool loaded =
      (IsPng(bytes) && DecodePng(bytes, decoded)) || (IsJpeg(bytes) && DecodeJpeg(bytes, decoded));
  if (!loaded) return false;
  m_width = decoded.width;
  m_height = decoded.height;
  m_pixels = std::move(decoded.pixels);
  return true;
}

// An empty result stands for both an image without area and a failed encode. A quality out of
// range is clamped, so 0 encodes as 1 and 250 as 100.
std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  if (m_width == 0 || m_height == 0) return {};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool encoded =
      EncodeJpeg(m_pixels.data(), m_width, m_height, std::clamp(quality, 1, 100), &buffer, &size);
  std::vector<std::uint8_t> jpeg;
  if (encoded && buffer) jpeg.assign(buffer, buffer + size);
  std::free(buffer);
  return jpeg;
}

}  // namespace engine
