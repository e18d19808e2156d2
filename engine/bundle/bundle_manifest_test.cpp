/*
 * Pins down the manifest format from both sides: the exact text written, what the reader accepts,
 * and the message for each kind of refusal. Refusals are driven by tables whose rows each break
 * one rule in an otherwise plausible manifest, so a failing row points at a single check. The
 * limits are tested just past their edge. The hash is compared with fixed values as well as with
 * itself, because a change to it would no longer match manifests already written.
 */
#include "engine/bundle/bundle_manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Views the characters as bytes without copying, so the text must stay alive while the span is
// used.
std::span<const std::uint8_t> BundleManifestBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The sample covers two easily lost details: a hash with leading zeros, which the writer must pad
// to 16 digits, and an asset name containing a space, which the reader must not split.
TEST(BundleManifest, WritesTheDocumentedFormAndReadsItBack) {
  BundleManifest manifest{"ui.bundle",
                          {"config.bundle", "shared/fonts.bundle"},
                          {{"a.txt", 3}, {"screens/login screen.txt", 1234}},
                          0x00123456789abcdeull};
  const std::string text =
      "bundle 1\n"
      "name ui.bundle\n"
      "dep config.bundle\n"
      "dep shared/fonts.bundle\n"
      "asset 3 a.txt\n"
      "asset 1234 screens/login screen.txt\n"
      "hash 00123456789abcde\n";
  EXPECT_EQ(WriteBundleManifest(manifest), text);
  auto read = ReadBundleManifest(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), manifest);
}

// The hash here is the FNV offset basis, the value for a bundle with no assets. The reader would
// accept any other 16 digits as well, since it does not verify them.
TEST(BundleManifest, ReadsABundleWithoutDependenciesOrAssets) {
  auto read = ReadBundleManifest("bundle 1\nname empty.bundle\nhash cbf29ce484222325\n");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value().name, "empty.bundle");
  EXPECT_TRUE(read.value().dependencies.empty());
  EXPECT_TRUE(read.value().assets.empty());
}

TEST(BundleManifest, RefusesMalformedText) {
  const std::string head = "bundle 1\nname x.bundle\n";
  const std::string tail = "hash 0000000000000000\n";
  struct Case {
    std::string label, text, error;
  };
  // The numbers sit right at the limits: 67108865 is 64 MiB plus one byte, and eight assets of
  // 67108864 fill 512 MiB exactly, so the ninth, of one byte, is the one refused. The NUL case
  // passes an explicit length of 12, because a plain literal would end at the NUL. The last case
  // is too large only by the length of head and is refused before any line is parsed.
  const Case cases[] = {
      {"empty", "", "line 1: ends before the bundle record"},
      {"unknown version", "bundle 2\nname x.bundle\n" + tail, "line 1: unknown format version 2"},
      {"version not a number", "bundle one\n", "bad format version"},
      {"version with a leading zero", "bundle 01\n", "bad format version"},
      {"no name", "bundle 1\n" + tail, "line 2: expected \"name <bundle name>\""},
      {"no hash", head + "asset 1 a.txt\n", "ends before the hash record"},
      {"last line without a line feed", head + "hash 0000000000000000", "ends before the hash record"},
      {"text after the hash", head + tail + "asset 1 a.txt\n", "line 4: text after the \"hash\" record"},
      {"unknown record", head + "sauce 1\n" + tail, "line 3: unknown record \"sauce\""},
      {"windows line ends", "bundle 1\r\n", "bad format version"},
      {"short hash", head + "hash abc\n", "expected 16 lower-case hex digits"},
      {"upper-case hash", head + "hash 00000000000000AB\n", "expected 16 lower-case hex digits"},
      {"asset without a size", head + "asset a.txt\n" + tail, "expected \"asset <size> <name>\""},
      {"negative size", head + "asset -1 a.txt\n" + tail, "bad asset size"},
      {"size beyond 64 bits", head + "asset 99999999999999999999 a.txt\n" + tail, "bad asset size"},
      {"oversized asset", head + "asset 67108865 a.txt\n" + tail, "asset larger than 67108864 bytes"},
      {"oversized bundle",
       head +
           "asset 67108864 a\nasset 67108864 b\nasset 67108864 c\nasset 67108864 d\nasset 67108864 e\n"
           "asset 67108864 f\nasset 67108864 g\nasset 67108864 h\nasset 1 i\n" +
           tail,
       "assets larger than 536870912 bytes together"},
      {"duplicate asset", head + "asset 1 a.txt\nasset 2 a.txt\n" + tail, "asset \"a.txt\" listed twice"},
      {"unsorted assets", head + "asset 1 b.txt\nasset 2 a.txt\n" + tail, "assets out of order at \"a.txt\""},
      {"asset named as the manifest", head + "asset 1 bundle.manifest\n" + tail, "reserved for the manifest"},
      {"asset with ..", head + "asset 1 ../a.txt\n" + tail, "\"../a.txt\" refused: name contains \"..\""},
      {"asset with a leading /", head + "asset 1 /a.txt\n" + tail, "name starts with \"/\""},
      {"asset with \\", head + "asset 1 a\\b.txt\n" + tail, "name contains \"\\\""},
      {"asset with NUL", head + std::string("asset 1 a\0b\n", 12) + tail, "control character"},
      {"asset with an empty name", head + "asset 1 \n" + tail, "empty name"},
      {"dependency with ..", head + "dep ../up.bundle\n" + tail, "name contains \"..\""},
      {"dependency on itself", head + "dep x.bundle\n" + tail, "the bundle depends on itself"},
      {"dependency twice", head + "dep y.bundle\ndep y.bundle\n" + tail,
       "dependency \"y.bundle\" listed twice"},
      {"dependency after an asset", head + "asset 1 a\ndep y.bundle\n" + tail,
       "\"dep\" after the first \"asset\""},
      {"bundle name with a trailing /", "bundle 1\nname x/\n" + tail, "name ends with \"/\""},
      {"larger than the bound", head + std::string(kMaxManifestBytes, '#'), "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto read = ReadBundleManifest(c.text);
    // ASSERT ends the whole test at the first text wrongly accepted, since error() below is only
    // meaningful for a failure.
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error(), HasSubstr(c.error));
    // Messages must name the manifest whichever check produced them, including the size check that
    // has no line number.
    EXPECT_THAT(read.error(), HasSubstr("bundle.manifest"));
  }
}

TEST(BundleManifest, RefusesTooManyAssetsOrDependencies) {
  std::string assets = "bundle 1\nname x\n";
  // The <= makes one asset too many, 16385. Starting at 1000000 gives every number seven digits,
  // so counting order is also byte order; with plain numbers "a10" would follow "a9" and be
  // refused as out of order first. Size 0 keeps the total size limit out of play.
  for (std::size_t i = 0; i <= kMaxBundleAssets; ++i)
    assets += "asset 0 a" + std::to_string(1000000 + i) + "\n";
  EXPECT_THAT(ReadBundleManifest(assets + "hash 0000000000000000\n").error(),
              HasSubstr("more than 16384 assets"));

  std::string dependencies = "bundle 1\nname x\n";
  // Again one too many, 257. Plain numbers do here, because dependencies need only be unique, not
  // sorted.
  for (std::size_t i = 0; i <= kMaxBundleDependencies; ++i)
    dependencies += "dep d" + std::to_string(i) + "\n";
  EXPECT_THAT(ReadBundleManifest(dependencies + "hash 0000000000000000\n").error(),
              HasSubstr("more than 256 dependencies"));
}

TEST(BundleManifest, JudgesNames) {
  // Names close to a refused form that must still pass: a space, a leading dot, and dots inside a
  // segment.
  for (std::string_view name : {"a", "config.bundle", "ui/screens/Login Panel.txt", ".hidden", "a.b/c"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BundleNameProblem(name), std::nullopt);
  }
  struct Case {
    std::string name, problem;
  };
  // The whole message is compared, so these rows also fix which check wins when several could
  // apply: "a/../b" is reported for "..", not for its segments.
  const Case refused[] = {
      {"", "empty name"},
      {std::string(kMaxNameBytes + 1, 'a'), "name longer than 512 bytes"},
      {"..", "name contains \"..\""},
      {"a/../b", "name contains \"..\""},
      {"a..b", "name contains \"..\""},
      {"/etc/passwd", "name starts with \"/\""},
      {"dir/", "name ends with \"/\""},
      {"a//b", "name has an empty segment"},
      {"./a", "name has a \".\" segment"},
      {"a/./b", "name has a \".\" segment"},
      {"a/.", "name has a \".\" segment"},
      {"C:\\x", "name contains \"\\\""},
      {std::string("a\0b", 3), "name contains a control character"},
      {"line\nbreak", "name contains a control character"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BundleNameProblem(c.name), c.problem);
  }
}

TEST(BundleContentHash, IsFnv1a64OverNameSizeAndBytes) {
  BundleContentHash empty;
  EXPECT_EQ(empty.value(), 0xcbf29ce484222325ull);

  BundleContentHash plain;
  plain.Add(BundleManifestBytes("foobar"));
  // A known vector checks the prime and the order of xor and multiply, independently of how assets
  // are framed.
  EXPECT_EQ(plain.value(), 0x85944171f73967e8ull);  // the published FNV-1a test vector

  // "a.txt", NUL, 3 as 8 bytes little-endian, "abc": the same as hashing those bytes in one go.
  BundleContentHash asset;
  asset.BeginAsset("a.txt", 3);
  asset.Add(BundleManifestBytes("abc"));
  BundleContentHash spelledOut;
  // The length 17 is 5 for the name, 1 for the NUL, 8 for the size and 3 for "abc". It must be
  // given, as a view made from the bare literal would stop after "a.txt".
  spelledOut.Add(BundleManifestBytes(std::string_view("a.txt\0\3\0\0\0\0\0\0\0abc", 17)));
  EXPECT_EQ(asset.value(), spelledOut.value());
  // The comparison above could still hold if Add changed, since both sides use it; the fixed
  // number would not.
  EXPECT_EQ(asset.value(), 0xb004779d000d9843ull);
}

}  // namespace
}  // namespace engine
