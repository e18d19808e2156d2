/*
 * Feeds UpdateManifest small texts and checks the items, flags and remaps it keeps, their order,
 * and the errors it logs. Most tests work on strings alone; those for saving and for reading
 * versions go through files in a scratch folder. A LogCapture is created before the parse it
 * observes, because the number of messages is often part of the result.
 */
#include "framework/net/update_manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

// Two different digests in lower case. Parsing only stores them and hashes nothing, so they need
// not belong to real bytes.
constexpr const char* kMd5A = "0123456789abcdef0123456789abcdef";
constexpr const char* kMd5B = "fedcba9876543210fedcba9876543210";

// Returns the names in stored order, so an ElementsAre check on them covers the order too.
std::vector<std::string> Names(const UpdateManifest& manifest) {
  std::vector<std::string> names;
  for (const auto& [name, item] : manifest.items().entries()) names.push_back(name);
  return names;
}

TEST(UpdateManifestTest, FlagsRemapsAndFilesAreReadLineByLine) {
  LogCapture log("UpdateManager");
  UpdateManifest manifest;
  // One text for many cases: keywords in mixed case, a "\r\n" line end, a blank line, an unknown
  // flag, a remap without a key, a repeated remap and a repeated file.
  ASSERT_TRUE(manifest.Parse(std::string("FLAG;Version;12\r\n\nflag;required;yes\nflag;colour;red\n") +
                             "remap;ui+icon;ui_extra\nremap;;x\nremap;ui+icon;ui_more\n" +
                             "ui/Main.bundle;5120;" + kMd5A + "\n;7;" + kMd5A + "\nsound.bundle;x;" + kMd5A +
                             "\nui/Main.bundle;99;" + kMd5B + "\n"));
  EXPECT_EQ(manifest.version(), 12);
  EXPECT_FALSE(manifest.isRequired());
  // Exactly two messages are expected, so the remap without a key and the size "x" must pass
  // without one.
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("colour is unsupported",
                          std::string("UpdateManifest.Parse() - refused the file line ;7;") + kMd5A));
  ASSERT_TRUE(manifest.GetRemapBundleDic().has_value());
  EXPECT_EQ(*manifest.GetRemapBundleDic()->Find("ui+icon"), "ui_more");
  EXPECT_EQ(manifest.GetRemapBundleDic()->size(), 1u);
  // The later line of a name wins in the first one's place; an empty name is refused; a size that is no
  // number reads 0.
  EXPECT_THAT(Names(manifest), ElementsAre("ui/Main.bundle", "sound.bundle"));
  EXPECT_EQ(*manifest.items().Find("ui/Main.bundle"), (UpdateItem{"ui/Main.bundle", 99, kMd5B}));
  EXPECT_EQ(manifest.items().Find("sound.bundle")->size, 0);

  UpdateManifest required;
  ASSERT_TRUE(required.Parse("flag;required;TRUE\n"));
  EXPECT_TRUE(required.isRequired());
  EXPECT_FALSE(required.GetRemapBundleDic().has_value());
}

TEST(UpdateManifestTest, ALineWithoutThreeFieldsEndsTheReading) {
  LogCapture log("UpdateManager");
  UpdateManifest manifest;
  // The bad line is no refusal, so the result is still true, but b.bundle behind it is never read.
  EXPECT_TRUE(
      manifest.Parse(std::string("a.bundle;1;") + kMd5A + "\nflag;version\nb.bundle;2;" + kMd5A + "\n"));
  EXPECT_THAT(Names(manifest), ElementsAre("a.bundle"));
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("Bad update manifest"));
}

TEST(UpdateManifestTest, FileLinesThatCannotBeFetchedSafelyAreRefused) {
  const std::string refused[] = {
      "../../evil.bundle", "/etc/evil.bundle",     "a/../../evil.bundle",
      "a\\evil.bundle",    "C:evil.bundle",        std::string("a\0b.bundle", 10),
      "a//b.bundle",       "folder.d/noextension", "./a.bundle",
  };
  // Each name gets its own capture and manifest, so the single error counted belongs to that name.
  // The name with a zero byte is built with an explicit length of 10, as it would otherwise end
  // after "a".
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    LogCapture log("UpdateManager");
    UpdateManifest manifest;
    EXPECT_TRUE(manifest.Parse(name + ";10;" + kMd5A + "\n"));
    EXPECT_TRUE(manifest.items().empty());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  }
  // A short digest, a negative size, and sizes beyond 32 bits, which would read as 0 and never fetch.
  LogCapture log("UpdateManager");
  UpdateManifest badFields;
  // Seven lines, five of them refused: a has a 6-character digest, b a negative size, and d, e and
  // g sizes out of range, g even with spaces around it. That leaves c with the shortest digest
  // allowed and f with the largest size, one below that of e.
  EXPECT_TRUE(badFields.Parse(
      "a.bundle;10;012345\nb.bundle;-1;0123456\nc.bundle;1;0123456\nd.bundle;99999999999;0123456\n"
      "e.bundle;2147483648;0123456\nf.bundle;2147483647;0123456\ng.bundle; 99999999999999999999 ;0123456\n"));
  EXPECT_THAT(Names(badFields), ElementsAre("c.bundle", "f.bundle"));
  EXPECT_EQ(badFields.items().Find("f.bundle")->size, 2147483647);
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 5u);
}

TEST(UpdateManifestTest, DigestsMatchInEitherLetterCase) {
  const UpdateItem upper{"a.bundle", 1, "0123456789ABCDEF0123456789ABCDEF"};
  EXPECT_TRUE(upper.HasDigest(kMd5A));
  EXPECT_FALSE(upper.HasDigest(kMd5B));
  // The first half of the right digest is not enough; the lengths must agree.
  EXPECT_FALSE(upper.HasDigest("0123456789abcdef"));
  UpdateManifest local;
  ASSERT_TRUE(local.Parse(std::string("a.bundle;1;") + kMd5A + "\n"));
  // The other direction: the stored digest is in lower case and the one asked for in upper case.
  EXPECT_TRUE(local.Contains(upper));
}

TEST(UpdateManifestTest, TheWrittenFormReadsBackTheSame) {
  UpdateManifest manifest;
  // The names are not in alphabetical order, so a map that sorted its keys would fail the
  // comparison. The text has no required flag, yet the written form shows the default as "True".
  ASSERT_TRUE(manifest.Parse(std::string("flag;version;3\nremap;a+b;c\nz/one.bundle;1;") + kMd5A +
                             "\na.bundle;2;" + kMd5B + "\n"));
  const std::string written = manifest.ToString();
  EXPECT_EQ(written, std::string("flag;version;3\nflag;required;True\nremap;a+b;c\nz/one.bundle;1;") + kMd5A +
                         "\na.bundle;2;" + kMd5B + "\n");
  UpdateManifest again;
  ASSERT_TRUE(again.Parse(written));
  EXPECT_EQ(again.ToString(), written);

  ScratchFolder folder;
  // Neither folder in this path exists yet, so Save has to create both.
  const std::string path = folder.Root() + "/Updates/1.0/update.txt";
  // Version 9 replaces 3 in the object as well as in the file, which is why the final comparison
  // asks the manifest for its text again.
  ASSERT_TRUE(manifest.Save(path, 9));
  EXPECT_EQ(UpdateManifest::GetVersion(path), 9);
  UpdateManifest loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.ToString(), manifest.ToString());
}

TEST(UpdateManifestTest, VersionsAreReadFromTheFirstVersionFlag) {
  ScratchFolder folder;
  LogCapture log("UpdateManager");
  struct Case {
    std::string text;
    int version;
  };
  // In order: the first of two flags wins, file lines before the flag are passed over, a line with
  // two fields ends the reading before the flag, a word reads as 0, and so does an empty file.
  const Case cases[] = {
      {"\nflag;Version;7\nflag;version;8\n", 7},
      {"a.bundle;1;0123456\nflag;version;4\n", 4},
      {"a.bundle;1\nflag;version;4\n", 0},
      {"flag;version;seven\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same file is overwritten for each case, and the path that Write returns is read at once.
    EXPECT_EQ(UpdateManifest::GetVersion(folder.Write("update.txt", c.text)), c.version);
  }
  EXPECT_EQ(UpdateManifest::GetVersion(folder.Root() + "/missing.txt"), 0);
}

TEST(UpdateManifestTest, TheDifferenceListsNewAndChangedFilesInRemoteOrder) {
  // Of the remote files, c is new, a is unchanged and b has another digest, so c and b remain, in
  // remote order. The local old.bundle plays no part.
  UpdateManifest remote, local;
  ASSERT_TRUE(remote.Parse(std::string("c.bundle;1;") + kMd5A + "\na.bundle;2;" + kMd5A + "\nb.bundle;3;" +
                           kMd5B + "\n"));
  ASSERT_TRUE(local.Parse(std::string("a.bundle;2;") + kMd5A + "\nb.bundle;3;" + kMd5A + "\nold.bundle;1;" +
                          kMd5A + "\n"));
  std::vector<std::string> changed;
  for (const UpdateItem& item : remote.CompareDifference(local)) changed.push_back(item.fileName);
  EXPECT_THAT(changed, ElementsAre("c.bundle", "b.bundle"));
  // The size 0 differs from the listed 2, but only the name and the digest are compared.
  EXPECT_TRUE(local.Contains({"a.bundle", 0, kMd5A}));
  EXPECT_FALSE(local.Contains({"b.bundle", 3, kMd5B}));
}

}  // namespace
}  // namespace Quillon
