/*
 * Rebuilds a new file from an old one and a bsdiff patch, wholly in memory. Apply checks the
 * header, opens a decompressor on each of the three blocks, then follows the control triples: each
 * fills the next stretch of output with difference bytes plus old bytes, then with extra bytes,
 * and moves the old position. Lengths and positions come from the patch, so they are checked
 * before they are used as sizes or indexes. ApplyFiles adds the file reading and writes only after
 * Apply has succeeded.
 */
#include "game/shell/updater/binary_patch.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace game {

namespace {

// Eight bytes of signature and three numbers of eight bytes; a control triple is three such
// numbers.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kTripleBytes = 24;
// A triple that moves nothing is legal but rare; this many of them beyond the new length is no real patch.
constexpr std::int64_t kSpareTriples = 1024;

// Sign and magnitude, least significant byte first.
std::int64_t ReadOffset(const std::uint8_t* bytes) {
  // The top bit of the last byte is the sign, so the magnitude stays below 2^63 and can be negated
  // without overflow. The bytes 06 00 00 00 00 00 00 80 read as -6.
  std::int64_t magnitude = bytes[7] & 0x7f;
  for (int i = 6; i >= 0; --i) magnitude = (magnitude << 8) | bytes[i];
  return (bytes[7] & 0x80) ? -magnitude : magnitude;
}

// One bzip2 block of the patch, decompressed as far as it is read.
class BlockReader {
 public:
  // The compressed bytes are not copied and must outlive the reader. If libbz2 cannot start,
  // m_open stays false and the first Read of any bytes fails.
  explicit BlockReader(std::span<const std::uint8_t> compressed) {
    m_stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(compressed.data()));
    m_stream.avail_in = static_cast<unsigned>(compressed.size());
    m_open = BZ2_bzDecompressInit(&m_stream, 0, 0) == BZ_OK;
  }
  ~BlockReader() {
    if (m_open) BZ2_bzDecompressEnd(&m_stream);
  }
  // A copy would end the same decompression state twice.
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // Fills `out` whole, or fails.
  bool Read(std::uint8_t* out, std::size_t count) {
    // A count of 0 succeeds without touching the stream, so a triple that takes nothing from a
    // block needs nothing in it.
    while (count > 0) {
      if (!m_open || m_ended) return false;
      // libbz2 counts the room for output in an unsigned int, so a large read goes in pieces of at
      // most 1 GiB.
      const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30));
      m_stream.next_out = reinterpret_cast<char*>(out);
      m_stream.avail_out = chunk;
      const int status = BZ2_bzDecompress(&m_stream);
      const std::size_t produced = chunk - m_stream.avail_out;
      out += produced;
      count -= produced;
      // The end of the stream may arrive together with the last bytes wanted; it is a failure only
      // if the loop still needs more.
      if (status == BZ_STREAM_END) {
        m_ended = true;
      } else if (status != BZ_OK || (produced == 0 && m_stream.avail_in == 0)) {
        // BZ_OK with no output and no input left means a block cut short; going on would loop
        // forever.
        return false;
      }
    }
    return true;
  }

 private:
  // Zeroed, so that libbz2 uses its default allocator.
  bz_stream m_stream{};
  bool m_open = false;
  bool m_ended = false;
};

engine::Result<std::vector<std::uint8_t>> ReadWhole(const std::string& path, std::int64_t maxBytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return engine::Error{"cannot read " + path + ": " + error.message()};
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > static_cast<std::uintmax_t>(maxBytes)) {
    return engine::Error{path + " is longer than " + std::to_string(maxBytes) + " bytes"};
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return engine::Error{"cannot read " + path};
  }
  return bytes;
}

}  // namespace

engine::Result<std::vector<std::uint8_t>> BinaryPatch::Apply(std::span<const std::uint8_t> oldBytes,
                                                             std::span<const std::uint8_t> patch,
                                                             std::int64_t maxNewBytes) {
  // The size is tested first, so that the signature and the three numbers can be read within the
  // patch.
  if (patch.size() < kHeaderBytes || std::memcmp(patch.data(), "BSDIFF40", 8) != 0) {
    return engine::Error{"not a bsdiff patch"};
  }
  const std::int64_t controlLength = ReadOffset(patch.data() + 8);
  const std::int64_t differenceLength = ReadOffset(patch.data() + 16);
  const std::int64_t newLength = ReadOffset(patch.data() + 24);
  const auto blocks = static_cast<std::int64_t>(patch.size() - kHeaderBytes);
  // Written with a subtraction, because the sum of two lengths from the header could overflow.
  if (controlLength < 0 || differenceLength < 0 || controlLength > blocks ||
      differenceLength > blocks - controlLength) {
    return engine::Error{"the block lengths do not fit the patch"};
  }
  if (newLength < 0 || newLength > maxNewBytes) {
    return engine::Error{"the new length " + std::to_string(newLength) + " is not within 0 to " +
                         std::to_string(maxNewBytes)};
  }
  const auto blockData = patch.subspan(kHeaderBytes);
  BlockReader control(blockData.first(static_cast<std::size_t>(controlLength)));
  BlockReader difference(
      blockData.subspan(static_cast<std::size_t>(controlLength), static_cast<std::size_t>(differenceLength)));
  // The header gives no length for the extra block: it takes all that remains.
  BlockReader extra(blockData.subspan(static_cast<std::size_t>(controlLength + differenceLength)));

  const auto oldLength = static_cast<std::int64_t>(oldBytes.size());
  std::vector<std::uint8_t> out(static_cast<std::size_t>(newLength));
  std::int64_t newPos = 0;
  std::int64_t oldPos = 0;
  // A triple that yields output yields at least one byte, so newLength of them are enough. The
  // bound stops a patch of endless idle triples: for 4 new bytes, 1028 triples are allowed and the
  // next is refused.
  std::int64_t triplesLeft = newLength + kSpareTriples;
  while (newPos < newLength) {
    if (--triplesLeft < 0) return engine::Error{"too many control triples"};
    std::array<std::uint8_t, kTripleBytes> triple{};
    if (!control.Read(triple.data(), triple.size())) {
      return engine::Error{"the control block ends at new byte " + std::to_string(newPos)};
    }
    const std::int64_t add = ReadOffset(triple.data());
    const std::int64_t copy = ReadOffset(triple.data() + 8);
    const std::int64_t seek = ReadOffset(triple.data() + 16);
    // `add` is checked before it is subtracted for the test of `copy`, so neither comparison can
    // overflow.
    if (add < 0 || copy < 0 || add > newLength - newPos || copy > newLength - newPos - add) {
      return engine::Error{"a control triple runs past the new length at new byte " + std::to_string(newPos)};
    }
    std::uint8_t* target = out.data() + newPos;
    // The difference bytes go straight into the output, and the old bytes are then added to them
    // in place, modulo 256.
    if (!difference.Read(target, static_cast<std::size_t>(add))) {
      return engine::Error{"the difference block ends at new byte " + std::to_string(newPos)};
    }
    // Only the part of [oldPos, oldPos + add) that lies inside the old file adds anything.
    if (oldPos < oldLength && oldPos > -add) {
      // With oldPos -3 and add 5, old bytes 0 and 1 are added to target[3] and target[4]; the
      // first three keep their difference bytes.
      const std::int64_t from = std::max<std::int64_t>(oldPos, 0);
      const std::int64_t to = std::min(oldPos + add, oldLength);
      for (std::int64_t i = from; i < to; ++i) target[i - oldPos] += oldBytes[static_cast<std::size_t>(i)];
    }
    newPos += add;
    // The old position may lie anywhere outside the old file, but a signed overflow would be
    // undefined behaviour, so it is refused.
    if (__builtin_add_overflow(oldPos, add, &oldPos)) {
      return engine::Error{"the old position overflows at new byte " + std::to_string(newPos)};
    }
    if (!extra.Read(out.data() + newPos, static_cast<std::size_t>(copy))) {
      return engine::Error{"the extra block ends at new byte " + std::to_string(newPos)};
    }
    newPos += copy;
    if (__builtin_add_overflow(oldPos, seek, &oldPos)) {
      return engine::Error{"the old position overflows at new byte " + std::to_string(newPos)};
    }
  }
  return out;
}

engine::Result<void> BinaryPatch::ApplyFiles(const std::string& oldFile, const std::string& newFile,
                                             const std::string& patchFile) {
  auto patch = ReadWhole(patchFile, MAX_NEW_BYTES);
  if (!patch) return engine::Error{patch.error()};
  auto old = ReadWhole(oldFile, MAX_OLD_BYTES);
  if (!old) return engine::Error{old.error()};
  // The result is complete before newFile is opened, so a refused patch leaves a file already
  // there as it was.
  auto bytes = Apply(old.value(), patch.value());
  if (!bytes) return engine::Error{bytes.error()};
  std::ofstream out(newFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.value().data()),
            static_cast<std::streamsize>(bytes.value().size()));
  // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
  // afterwards.
  out.close();
  if (!out) {
    std::error_code ignored;
    // Removes the partial file; a failure to do so is ignored, since the write error is what gets
    // reported.
    std::filesystem::remove(newFile, ignored);
    return engine::Error{"cannot write " + newFile};
  }
  return {};
}

}  // namespace game
