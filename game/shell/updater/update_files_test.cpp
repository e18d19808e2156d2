/*
 * Checks the updater's file work on real files in the test's own folder: unpacking an archive,
 * applying whole files and patches, comparing listed digests and formatting sizes. Archives are
 * made with libzip and the patch with the bsdiff program, so the code under test meets data it did
 * not write itself. The tests lay files out under `folders`, call one function for one file, and
 * read the cache back. ApplyUnpackedFile returns an empty optional on success, which is why
 * success is asserted with a FALSE macro.
 */
#include "game/shell/updater/update_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/crypto/crypto_utils.h"
#include "game/shell/updater/resource_archive.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// any non-empty text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A zip of the given entries, names as they are.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  // Truncating lets a test write several archives to the same path without entries of the previous
  // one staying in.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them only in zip_close,
    // so `entries` must live until then, which the loop's references ensure.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

class UpdateFilesTest : public testing::GameTest {
 protected:
  // Everything lies under the test's root, with "Android" as the platform, so Cached("Android/x")
  // is the place where a platform file ends up.
  UpdateFolders folders{m_folder.Root() + "/cache", "Android"};
  std::string Cached(const std::string& name) const { return folders.cache + "/" + name; }
  std::string Unpacked(const std::string& name) const { return folders.Temp() + "/" + name; }
};

TEST_F(UpdateFilesTest, ArchivesUnpackEntryByEntryFoldersIncludedAndRefuseNamesOutsideTheirFolder) {
  const std::string zipPath = m_folder.Root() + "/0-5.zip";
  const std::string big(10000, 'b');  // several copy blocks
  WriteZip(zipPath, {{"ui.bundle", big},
                     {"MD5.json", "[]"},
                     {"Android/", ""},
                     {"Android/a.bundle", "a"},
                     {"deep/er/b.bundle", "b"}});
  auto archive = ResourceArchive::Open(zipPath);
  ASSERT_TRUE(archive) << archive.error();
  // The folder entry counts like a file, so five names give five.
  ASSERT_EQ(archive.value()->Count(), 5);
  ASSERT_TRUE(archive.value()->ExtractEntry(0, folders.Temp()));
  EXPECT_EQ(ReadText(Unpacked("ui.bundle")), big);
  // The second entry is still missing: one call writes one entry, which lets the updater spread
  // the work over frames.
  EXPECT_FALSE(fs::exists(Unpacked("MD5.json")));
  ASSERT_TRUE(archive.value()->ExtractEntry(1, folders.Temp()));
  EXPECT_EQ(ReadText(Unpacked("MD5.json")), "[]");
  // A folder entry makes its folder; files in sub-folders land in theirs.
  ASSERT_TRUE(archive.value()->ExtractEntry(2, folders.Temp()));
  EXPECT_TRUE(fs::is_directory(Unpacked("Android")));
  ASSERT_TRUE(archive.value()->ExtractEntry(3, folders.Temp()));
  EXPECT_EQ(ReadText(Unpacked("Android/a.bundle")), "a");
  ASSERT_TRUE(archive.value()->ExtractEntry(4, folders.Temp()));
  EXPECT_EQ(ReadText(Unpacked("deep/er/b.bundle")), "b");

  // Names that would climb out, start at the root, use a backslash or hold an empty part.
  const struct {
    const char* entry;
    const char* reason;
  } refused[] = {
      {"../escape.bundle", "would leave the target folder"},
      {"sub/../../escape.bundle", "would leave the target folder"},
      {"/tmp/escape.bundle", "would leave the target folder"},
      {"sub\\escape.bundle", "would leave the target folder"},
      {"sub//", "would leave the target folder"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.entry);
    // The bad name comes second, after a good one, so a check of the first entry alone would not
    // pass.
    WriteZip(zipPath, {{"ok.bundle", "x"}, {c.entry, "y"}});
    auto opened = ResourceArchive::Open(zipPath);
    // The refusal comes from Open, before any entry could be written.
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error(), HasSubstr(c.reason));
  }
  EXPECT_FALSE(fs::exists(m_folder.Root() + "/escape.bundle"));

  // A symbolic link, as a Unix archiver stores one: its target is the entry's content.
  WriteZip(zipPath, {{"ok.bundle", "x"}, {"link.bundle", "/etc/passwd"}});
  {
    int error = 0;
    // Opened without the truncate flag, so both entries stay and only the attributes of one
    // change.
    zip_t* edited = zip_open(zipPath.c_str(), 0, &error);
    ASSERT_NE(edited, nullptr);
    // Index 1 is "link.bundle". Zip keeps the Unix mode in the upper 16 bits of the external
    // attributes, hence the shift; 0120000 is the file type of a symbolic link and 0777 its
    // permissions.
    ASSERT_EQ(zip_file_set_external_attributes(edited, 1, 0, ZIP_OPSYS_UNIX, 0120777u << 16), 0);
    ASSERT_EQ(zip_close(edited), 0);
  }
  auto linked = ResourceArchive::Open(zipPath);
  ASSERT_FALSE(linked);
  EXPECT_THAT(linked.error(), HasSubstr("\"link.bundle\" is a link"));

  WriteText(zipPath, "not a zip");
  EXPECT_FALSE(ResourceArchive::Open(zipPath));
}

TEST_F(UpdateFilesTest, WholeFilesGoToTheCacheOrItsPlatformFolder) {
  WriteText(Unpacked("bundle.json"), "catalogue");
  WriteText(Unpacked("ui.bundle"), "new ui");
  // An older file already stands at the target, so the move has to replace it.
  WriteText(Cached("Android/ui.bundle"), "old ui");
  EXPECT_FALSE(ApplyUnpackedFile(Unpacked("bundle.json"), folders));
  EXPECT_FALSE(ApplyUnpackedFile(Unpacked("ui.bundle"), folders));
  EXPECT_EQ(ReadText(Cached("bundle.json")), "catalogue");
  EXPECT_EQ(ReadText(Cached("Android/ui.bundle")), "new ui");
  EXPECT_FALSE(fs::exists(Unpacked("ui.bundle")));
}

TEST_F(UpdateFilesTest, APatchAppliesToTheCachedFileOrElseThePackagedCopy) {
  const std::string oldText(5000, 'o');
  // The new text has seven characters put in at 3000, so everything behind them shifts and the
  // patch must cope with a change of length.
  const std::string newText = oldText.substr(0, 3000) + "changed" + oldText.substr(3000);
  WriteText(m_folder.Root() + "/old", oldText);
  WriteText(m_folder.Root() + "/new", newText);
  fs::create_directories(folders.Temp());
  // The program takes old file, new file and patch, in that order, and must be installed where the
  // test runs. The capital extension checks that the case of ".patch" does not matter.
  ASSERT_EQ(std::system(("bsdiff '" + m_folder.Root() + "/old' '" + m_folder.Root() + "/new' '" +
                         Unpacked("ui.bundle.PATCH") + "'")
                            .c_str()),
            0);
  // Nothing in the cache: the shipped copy is the old file.
  m_folder.Write("shipped/Android/ui.bundle", oldText);
  const auto applied = ApplyUnpackedFile(Unpacked("ui.bundle.PATCH"), folders);
  ASSERT_FALSE(applied) << applied->error;
  EXPECT_EQ(ReadText(Cached("Android/ui.bundle")), newText);
  EXPECT_FALSE(fs::exists(Unpacked("ui.bundle.PATCH")));

  // A patch of a file that is nowhere, and a patch that does not fit.
  WriteText(Unpacked("gone.bundle.patch"), "BSDIFF40");
  const auto nothing = ApplyUnpackedFile(Unpacked("gone.bundle.patch"), folders);
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->kind, ApplyFailure::Kind::NothingToPatch);
  // Eight bytes are only the beginning of a bsdiff header, so the patcher has to refuse it. By now
  // the cache holds the patched file, which gives the refusal something it could spoil.
  WriteText(Unpacked("ui.bundle.patch"), "BSDIFF40");
  const auto refused = ApplyUnpackedFile(Unpacked("ui.bundle.patch"), folders);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, ApplyFailure::Kind::PatchRefused);
  EXPECT_EQ(ReadText(Cached("Android/ui.bundle")), newText);  // left as it was
}

TEST_F(UpdateFilesTest, ListedDigestsAreCheckedOnCachedFilesOnly) {
  WriteText(Cached("Android/ui.bundle"), "cached");
  // Exists only as a shipped file, to tell "not cached" apart from "nowhere"; both have the same
  // outcome.
  m_folder.Write("shipped/Android/sound.bundle", "shipped");
  const std::string cachedDigest = Quillon::CryptoUtils::MD5Encrypt(std::string_view("cached"));
  // The digest in capitals stands for a list that writes its digests that way.
  std::string upper = cachedDigest;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  using Outcome = ListedFileCheck::Outcome;
  const struct {
    MD5Item item;
    Outcome outcome;
  } cases[] = {
      {{"ui.bundle", upper}, Outcome::Matches},
      {{"ui.bundle", "0123456789abcdef0123456789abcdef"}, Outcome::Differs},
      // Not in the cache: still the packaged copy, whatever its digest, and not checked.
      {{"sound.bundle", cachedDigest}, Outcome::NotCached},
      {{"missing.bundle", cachedDigest}, Outcome::NotCached},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.file);
    const ListedFileCheck checked = CheckListedFile(c.item, folders);
    EXPECT_EQ(checked.outcome, c.outcome);
    // The path is filled in for every outcome, since the updater's log names it.
    EXPECT_EQ(checked.path, Cached("Android/" + c.item.file));
  }
}

TEST(TransByteLenTest, SizesTruncateToTheirUnit) {
  // The pairs sit on both sides of each unit's limit: 1023 stays in bytes and 1024 is the first
  // "1K".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0B"},       {1023, "1023B"},       {1024, "1K"},       {1048575, "1023K"},
      {1048576, "1M"}, {1073741823, "1023M"}, {1073741824, "1G"}, {5368709120, "5G"},
  };
  for (const auto& [length, text] : cases) EXPECT_EQ(TransByteLen(length), text) << length;
}

}  // namespace
}  // namespace game
