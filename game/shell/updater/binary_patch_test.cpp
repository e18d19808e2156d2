/*
 * Checks patching against the real bsdiff program and against patches assembled by hand. MakePatch
 * encodes triples, compresses the three blocks with libbz2 and joins them behind a header, without
 * checking that they agree, so a test can ask for things no proper patch would. The refusal cases
 * match part of the error text, which shows that the intended check stopped the patch and not an
 * earlier one.
 */
#include "game/shell/updater/binary_patch.h"

#include <bzlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/scratch_folder.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

// Fields in the order in which the control block stores them.
struct Triple {
  std::int64_t add, copy, seek;
};

// The inverse of the patch reader's number format: magnitude with the lowest byte first, sign in
// the top bit of the last byte, so -6 ends in 0x80.
void PutOffset(Bytes& out, std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(magnitude >> (8 * i)));
  if (value < 0) out.back() |= 0x80;
}

Bytes Compress(const Bytes& bytes) {
  // libbz2 asks for room for the source plus 1% plus 600 bytes, as data that does not compress
  // grows a little.
  Bytes out(bytes.size() + bytes.size() / 100 + 600);
  auto length = static_cast<unsigned>(out.size());
  char none = 0;  // libbz2 wants a source even for no bytes
  EXPECT_EQ(BZ2_bzBuffToBuffCompress(
                reinterpret_cast<char*>(out.data()), &length,
                bytes.empty() ? &none : const_cast<char*>(reinterpret_cast<const char*>(bytes.data())),
                static_cast<unsigned>(bytes.size()), 9, 0, 0),
            BZ_OK);
  // The call has replaced the capacity in `length` with the compressed size.
  out.resize(length);
  return out;
}

// A patch written by hand, so that a test can say exactly what its triples ask for.
Bytes MakePatch(const std::vector<Triple>& triples, const Bytes& difference, const Bytes& extra,
                std::int64_t newLength) {
  Bytes control;
  for (const Triple& triple : triples) {
    PutOffset(control, triple.add);
    PutOffset(control, triple.copy);
    PutOffset(control, triple.seek);
  }
  const Bytes controlBlock = Compress(control);
  const Bytes differenceBlock = Compress(difference);
  const Bytes extraBlock = Compress(extra);
  Bytes patch = {'B', 'S', 'D', 'I', 'F', 'F', '4', '0'};
  PutOffset(patch, static_cast<std::int64_t>(controlBlock.size()));
  PutOffset(patch, static_cast<std::int64_t>(differenceBlock.size()));
  // Written as given, not derived from the triples, so that a test can make the two disagree.
  PutOffset(patch, newLength);
  for (const Bytes* block : {&controlBlock, &differenceBlock, &extraBlock})
    patch.insert(patch.end(), block->begin(), block->end());
  return patch;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything else opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(BinaryPatchTest, APatchOfTheBsdiffProgramGivesTheNewFile) {
  Quillon::ScratchFolder scratch;
  Bytes oldBytes;
  // The product stays below 1.6 billion and so fits an int.
  for (int i = 0; i < 200000; ++i) oldBytes.push_back(static_cast<std::uint8_t>((i * 7919) >> 5));
  Bytes newBytes = oldBytes;
  // The edits build on each other: 200000 bytes shrink to 196000, and the insertion brings them to
  // 199000. The later indexes refer to the already shortened data.
  newBytes.erase(newBytes.begin() + 1000, newBytes.begin() + 5000);                   // removed
  for (int i = 60000; i < 60100; ++i) newBytes[static_cast<std::size_t>(i)] ^= 0x5a;  // changed
  newBytes.insert(newBytes.begin() + 90000, 3000, 0x42);                              // inserted
  const std::string oldFile = scratch.Root() + "/ui.bundle";
  const std::string wanted = scratch.Root() + "/wanted.bundle";
  const std::string patchFile = scratch.Root() + "/ui.bundle.patch";
  const std::string newFile = scratch.Root() + "/new.bundle";
  WriteFile(oldFile, oldBytes);
  WriteFile(wanted, newBytes);
  // Needs the bsdiff program on the path; without it the test fails here.
  ASSERT_EQ(std::system(("bsdiff '" + oldFile + "' '" + wanted + "' '" + patchFile + "'").c_str()), 0);

  ASSERT_TRUE(BinaryPatch::ApplyFiles(oldFile, newFile, patchFile));
  EXPECT_EQ(ReadFile(newFile), newBytes);
}

TEST(BinaryPatchTest, TriplesAddToTheOldBytesCopyTheExtraAndSeekEitherWay) {
  const Bytes oldBytes = {10, 20, 30, 40, 50};
  // Adds 1 to old bytes 3..4 and one byte past the end (counted as 0), copies "xy", seeks back to byte 0.
  const Bytes patch = MakePatch({{3, 2, -6}, {2, 0, 0}}, {0, 1, 1, 5, 5}, {'x', 'y'}, 7);
  // The second triple asks for old bytes -3 and -2, both before the start of the file, so its
  // difference bytes 5 and 5 come out unchanged.
  auto applied = BinaryPatch::Apply(oldBytes, patch);
  ASSERT_TRUE(applied) << applied.error();
  // First triple starts at old 0: 10+0, 20+1, 30+1; extra x, y; old position 3 - 6 = -3: adds 0 twice.
  EXPECT_EQ(applied.value(), (Bytes{10, 21, 31, 'x', 'y', 5, 5}));
}

TEST(BinaryPatchTest, FaultyPatchesAreRefusedWithTheirReason) {
  const Bytes oldBytes(64, 1);
  Bytes truncated = MakePatch({{2, 2, 0}}, {0, 0}, {1, 2}, 4);
  // Bytes 8 and 16 are the lowest bytes of the two block lengths; blocks this small have lengths
  // that fit in one byte.
  truncated.resize(32 + truncated[8] + truncated[16] + 8);  // the extra block's first bytes only
  Bytes badHeader = MakePatch({{4, 0, 0}}, {0, 0, 0, 0}, {}, 4);
  badHeader[8] = 0xff;  // a control block longer than the patch
  struct Case {
    const char* name;
    Bytes patch;
    const char* reason;
  };
  // The less obvious cases: "control ends" fills 2 of 4 bytes and then finds no second triple;
  // "idle triples" has 2000 where 4 + 1024 are allowed; "seek overflows" already fails in its
  // first triple, where the old position is 1 and INT64_MAX is added.
  const std::vector<Case> cases = {
      {"not a patch", Bytes{'B', 'S', 'D', 'I', 'F', 'F', '3', '9'}, "not a bsdiff patch"},
      {"block lengths", badHeader, "block lengths"},
      {"cut off", truncated, "extra block"},  // the last block is gone
      {"negative new length", MakePatch({}, {}, {}, -1), "new length"},
      {"over the bound", MakePatch({}, {}, {}, BinaryPatch::MAX_NEW_BYTES + 1), "new length"},
      {"past the new length", MakePatch({{5, 0, 0}}, {0, 0, 0, 0, 0}, {}, 4), "runs past the new length"},
      {"negative count", MakePatch({{-1, 0, 0}}, {}, {}, 4), "runs past the new length"},
      {"control ends", MakePatch({{2, 0, 0}}, {0, 0}, {}, 4), "control block ends"},
      {"difference ends", MakePatch({{4, 0, 0}}, {0, 0}, {}, 4), "difference block ends"},
      {"extra ends", MakePatch({{0, 4, 0}}, {}, {1}, 4), "extra block ends"},
      {"idle triples", MakePatch(std::vector<Triple>(2000, {0, 0, 0}), {}, {}, 4),
       "too many control triples"},
      {"seek overflows", MakePatch({{1, 0, INT64_MAX}, {1, 0, INT64_MAX}}, {0, 0}, {}, 4), "overflows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto applied = BinaryPatch::Apply(oldBytes, c.patch);
    // Asserted, because the error may be read only from a result that failed.
    ASSERT_FALSE(applied);
    EXPECT_THAT(applied.error(), HasSubstr(c.reason));
  }
}

TEST(BinaryPatchTest, ARefusedPatchWritesNoFile) {
  Quillon::ScratchFolder scratch;
  const std::string oldFile = scratch.Root() + "/old";
  const std::string patchFile = scratch.Root() + "/old.patch";
  const std::string newFile = scratch.Root() + "/new";
  WriteFile(oldFile, {1, 2, 3});
  // Adding 9 bytes to a file of 3 is refused inside Apply, after both inputs were read and before
  // the output is opened.
  WriteFile(patchFile, MakePatch({{9, 0, 0}}, {}, {}, 3));
  EXPECT_FALSE(BinaryPatch::ApplyFiles(oldFile, newFile, patchFile));
  EXPECT_FALSE(std::filesystem::exists(newFile));
  // Here the patch can be read but the old file cannot, so the failure comes before any patching.
  EXPECT_FALSE(BinaryPatch::ApplyFiles(scratch.Root() + "/missing", newFile, patchFile));
}

}  // namespace
}  // namespace game
