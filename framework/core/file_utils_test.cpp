/*
 * Exercises file lookup, addresses, write permission, path texts and zip extraction on real files
 * in a scratch folder. The fixture builds archives with libzip, and DeclareSize then falsifies
 * their headers where a test needs a lying archive. Several tests change process-wide state, such
 * as the device facts, the extraction limit and the suspension, which TearDown puts back so that
 * the order of the tests does not matter. The extraction tests check the files left on disk as
 * well as the result, since a refused archive must leave the target untouched.
 */
#include "framework/core/file_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "engine/device.h"
#include "framework/core/log_capture.h"
#include "framework/core/platform_settings.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
 protected:
  // The device is reset before the settings are recomputed, the same order the Android test uses
  // to switch; the other way round, the settings would be worked out from the phone again. The
  // suspension must be lifted too, because it otherwise lasts for the rest of the process and
  // later extractions would return false.
  void TearDown() override {
    engine::Device::Reset();
    PlatformSettings::RecomputeDeviceSettings();
    FileUtils::ResumeDecompressForTests();
    FileUtils::SetDecompressLimit(FileUtils::DEFAULT_DECOMPRESS_LIMIT);
  }

  // An archive of the given entries; a name ending in "/" is a folder.
  std::string MakeZip(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false) {
    const std::string path = m_folder.Root() + "/" + name;
    int error = 0;
    // ZIP_TRUNCATE discards an earlier archive of the same name, so a test can rebuild one under
    // an unchanged path.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [entry, content] : entries) {
      if (entry.ends_with('/')) {
        zip_dir_add(archive, entry.c_str(), 0);
      } else {
        // libzip does not copy the buffer and reads it only in zip_close, so the strings in
        // `entries` must outlive that call. They do, because the caller holds them until MakeZip
        // returns.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, 0);
        // Stored entries keep their bytes uncompressed, which lets a test find and alter the
        // content inside the archive.
        if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      }
    }
    EXPECT_EQ(zip_close(archive), 0);
    // libzip leaves no file behind for an archive without entries, so the end record is written by
    // hand: the 4-byte signature and 18 zero bytes make the 22 bytes of a ZIP end record with no
    // entries and no comment.
    if (entries.empty())
      std::ofstream(path, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
    return path;
  }

  ScratchFolder m_folder;
  // Records what the loaders write to the system log, so tests can check both a message and
  // silence.
  LogCapture m_log{"System"};
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rewrites the uncompressed size that an archive's local header and central directory declare for one entry.
void DeclareSize(const std::string& path, const std::string& entry, std::uint32_t size) {
  std::string bytes = ReadAll(path);
  auto patch = [&](std::string_view signature, std::size_t nameOffset, std::size_t sizeOffset) {
    // Each header of this kind is visited until one carries the wanted name. Only the name's own
    // length is compared, so an earlier entry whose longer name starts the same way would be
    // patched instead.
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 1)) {
      if (bytes.compare(at + nameOffset, entry.size(), entry) != 0) continue;
      // ZIP numbers are little-endian, lowest byte first: 4000 is 0x0FA0 and is written as A0 0F
      // 00 00.
      for (int i = 0; i < 4; ++i) bytes[at + sizeOffset + i] = static_cast<char>((size >> (8 * i)) & 0xff);
      return;
    }
    ADD_FAILURE() << "no header of " << entry;
  };
  // The name starts at byte 30 and the uncompressed size at byte 22 of a local header; in a
  // central directory record they are at 46 and 24. Both are changed so that the two headers still
  // agree with each other and only the content contradicts them.
  patch(std::string_view("PK\x03\x04", 4), 30, 22);
  patch(std::string_view("PK\x01\x02", 4), 46, 24);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(FileUtilsTest, DownloadedCopyWinsOverTheShippedFile) {
  // The desktop cache folder is "Updates" in the working folder; the test points it at the scratch folder.
  struct WorkingFolder {
    // The old folder is saved before the constructor body changes it. The destructor restores it
    // even when ASSERT_TRUE leaves the test early, and does so before the fixture's scratch folder
    // is destroyed.
    fs::path before = fs::current_path();
    explicit WorkingFolder(const std::string& path) { fs::current_path(path); }
    ~WorkingFolder() { fs::current_path(before); }
  } working(m_folder.Root());
  m_folder.Write("shipped/table.txt", "shipped");
  EXPECT_EQ(FileUtils::GetAssetPath("table.txt"), m_folder.Shipped() + "/table.txt");
  // The expected text joins the folder unencoded, so it holds only while the scratch path has no
  // characters that need encoding.
  EXPECT_EQ(FileUtils::GetFileUrl("table.txt"), "file://" + m_folder.Shipped() + "/table.txt");
  EXPECT_EQ(FileUtils::LoadString("table.txt"), "shipped");

  // Written after the first lookups, so the changed answers below also show that the choice is
  // made anew on each call and not remembered.
  m_folder.Write("Updates/table.txt", "downloaded");
  EXPECT_EQ(FileUtils::GetAssetPath("table.txt"), "Updates/table.txt");
  EXPECT_EQ(FileUtils::GetFileUrl("table.txt"), "file://Updates/table.txt");
  EXPECT_EQ(FileUtils::LoadString("table.txt"), "downloaded");
  EXPECT_EQ(FileUtils::LoadTextFromWWW("table.txt"), "downloaded");
  auto reader = FileUtils::LoadText("table.txt");
  ASSERT_TRUE(reader);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*reader), {}), "downloaded");

  // One missing file, different contracts: LoadText gives an empty reader, LoadString throws, and
  // LoadWWW both logs and throws.
  EXPECT_FALSE(FileUtils::LoadText("none.txt"));
  EXPECT_THROW(FileUtils::LoadString("none.txt"), FileError);
  EXPECT_THROW(FileUtils::LoadWWW("file:///no/such/file"), FileError);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LoadWWW() - \"file:///no/such/file\" www load failed.("));
}

TEST_F(FileUtilsTest, FileAddressesEncodeTheirPathAndAreReadBack) {
  m_folder.Write("shipped/my packs/ui #1%.txt", "odd name");
  const std::string url = FileUtils::GetFileUrl("my packs/ui #1%.txt");
  // The space becomes "%20", '#' becomes "%23" and '%' becomes "%25", while '/' stays a separator.
  // Without the last of these, a '%' followed by two hexadecimal digits in a file name would be
  // decoded into another character.
  EXPECT_EQ(url, "file://" + m_folder.Shipped() + "/my%20packs/ui%20%231%25.txt");
  EXPECT_EQ(FileUtils::LoadWWW(url), "odd name");
  EXPECT_EQ(FileUtils::LoadTextFromWWW("my packs/ui #1%.txt"), "odd name");
}

TEST_F(FileUtilsTest, FoldersFollowThePlatform) {
  EXPECT_EQ(FileUtils::CachedFileFolder(), "Updates");
  EXPECT_EQ(FileUtils::CachedFilePath("Android/ui.bundle"), "Updates/Android/ui.bundle");
  engine::DeviceFacts phone;
  phone.platform = engine::RuntimePlatform::Android;
  // The cache folder is chosen from the device facts directly, so this test needs no recomputed
  // platform settings.
  engine::Device::Set(phone);
  EXPECT_EQ(FileUtils::CachedFileFolder(), m_folder.Persistent() + "/Updates");

  // With the folder gone, the next call must create it again and not merely return its path.
  fs::remove_all(m_folder.Persistent());
  EXPECT_EQ(FileUtils::PersistentDataPath(), m_folder.Persistent());
  EXPECT_TRUE(fs::is_directory(m_folder.Persistent()));
  EXPECT_TRUE(FileUtils::IsPlatformName("Android"));
  EXPECT_FALSE(FileUtils::IsPlatformName("android"));
}

TEST_F(FileUtilsTest, OnAndroidShippedFilesLieInThePackage) {
  const std::string package = MakeZip("app.apk", {{"assets/table.txt", "packaged"}});
  engine::DeviceFacts phone;
  phone.platform = engine::RuntimePlatform::Android;
  engine::Device::Set(phone);
  // Two sources have to agree here: the cache folder follows the device facts, while the package
  // paths follow PlatformSettings::OS(), which changes only when recomputed.
  PlatformSettings::RecomputeDeviceSettings();
  engine::Folders::SetData(package);
  // The prefix ends inside the package, so adding "/table.txt" names the entry "assets/table.txt".
  engine::Folders::SetStreamingAssets("jar:file://" + package + "!/assets");

  // The two forms differ by one slash: the engine's path has "!assets/", the address has
  // "!/assets/".
  EXPECT_EQ(FileUtils::GetAssetPath("table.txt"), package + "!assets/table.txt");
  EXPECT_EQ(FileUtils::GetFileUrl("table.txt"), "jar:file://" + package + "!/assets/table.txt");
  EXPECT_EQ(FileUtils::LoadString("table.txt"), "packaged");
  auto reader = FileUtils::LoadText("table.txt");
  ASSERT_TRUE(reader);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*reader), {}), "packaged");
  // Cleared so that the empty log below speaks for LoadText alone: it returns nothing quietly,
  // where LoadString for the same name logs the archive reader's reason.
  m_log.Clear();
  EXPECT_FALSE(FileUtils::LoadText("missing.txt"));
  EXPECT_TRUE(m_log.Entries().empty());
  EXPECT_THROW(FileUtils::LoadString("missing.txt"), FileError);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "no entry \"assets/missing.txt\""));
  // Rebuilt under the same name, so the folders set above still point at it. The entry has a plain
  // space and the address has "%20", so the load succeeds only if the entry name is decoded.
  MakeZip("app.apk", {{"assets/table.txt", "packaged"}, {"assets/two words.txt", "spaced"}});
  EXPECT_EQ(FileUtils::GetFileUrl("two words.txt"), "jar:file://" + package + "!/assets/two%20words.txt");
  EXPECT_EQ(FileUtils::LoadString("two words.txt"), "spaced");

  // A downloaded copy still wins.
  m_folder.Write("data/Updates/table.txt", "downloaded");
  const std::string cached = m_folder.Persistent() + "/Updates/table.txt";
  EXPECT_EQ(FileUtils::GetAssetPath("table.txt"), cached);
  EXPECT_EQ(FileUtils::GetFileUrl("table.txt"), "file://" + cached);
  EXPECT_EQ(FileUtils::LoadString("table.txt"), "downloaded");
}

TEST_F(FileUtilsTest, LastFolderAndFile) {
  struct Case {
    const char* path;
    bool result;
    std::optional<std::string> folder, file;
  } cases[] = {
      {"a/b/c.txt", true, "b", "c.txt"},
      {"a\\b\\c", true, "b", "c"},
      {"a/b", true, "a", "b"},
      {"a/b/", true, "b", std::nullopt},
      {"/name", true, std::nullopt, "name"},
      {"name", true, std::nullopt, "name"},
      {"/", false, std::nullopt, std::nullopt},
      {"", false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both start filled, so a result left over from the caller would show up where the case
    // expects none.
    std::optional<std::string> folder = "x", file = "x";
    EXPECT_EQ(FileUtils::GetLastFolderAndFileFromPath(c.path, folder, file), c.result);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(file, c.file);
  }
}

TEST_F(FileUtilsTest, PathTexts) {
  EXPECT_EQ(FileUtils::GameAssetPathToName("Assets/UI/icon.png"), "icon.png");
  EXPECT_EQ(FileUtils::GameAssetPathToName("icon.png"), "icon.png");
  // Covers turned separators and a lower-case "assets" in one path; the next case has no such
  // folder and comes back whole, with only its separator turned.
  EXPECT_EQ(FileUtils::MakeSourceAssetPath("C:\\work\\game\\assets\\UI\\a.png"), "assets/UI/a.png");
  EXPECT_EQ(FileUtils::MakeSourceAssetPath("data\\a.png"), "data/a.png");
  EXPECT_EQ(FileUtils::MakeSourceAssetMetaPath("/p/Assets/a.png"), "Assets/a.png.meta");
  EXPECT_EQ(FileUtils::MakeLocalizedPathFromSourcePath("enUS", "Assets/Strings/zhCN/ui.txt", "zhCN"),
            "Assets/Strings/enUS/ui.txt");
  EXPECT_EQ(FileUtils::MakeLocalizedPathFromSourcePath("enUS", "Assets/Strings/ui.txt", "zhCN"),
            "Assets/Strings/enUS/ui.txt");
}

TEST_F(FileUtilsTest, WritableFlags) {
  const std::string path = m_folder.Write("flag.txt", "x");
  EXPECT_TRUE(FileUtils::SetFileWritableFlag(path, false));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(FileUtils::SetFileWritableFlag(path, true));
  // The repeated call has nothing to change and takes the early return, which must count as
  // success.
  EXPECT_TRUE(FileUtils::SetFileWritableFlag(path, true));
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(FileUtils::SetFileWritableFlag(m_folder.Root() + "/none.txt", true));
  // The file lies two levels down, so the change reaches it only if the walk goes into subfolders.
  m_folder.Write("tree/sub/deep.txt", "x");
  EXPECT_TRUE(FileUtils::SetFolderWritableFlag(m_folder.Root() + "/tree", false));
  EXPECT_EQ(fs::status(m_folder.Root() + "/tree/sub/deep.txt").permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_THROW(FileUtils::SetFolderWritableFlag(m_folder.Root() + "/no-tree", true), FileError);
}

TEST_F(FileUtilsTest, CompressedFolderExtractsWhole) {
  m_folder.Write("pack/top.txt", "top");
  m_folder.Write("pack/sub/inner.txt", std::string(5000, 'i'));
  fs::create_directories(m_folder.Root() + "/out");
  FileUtils::CompressFolderOrFile(m_folder.Root() + "/pack", m_folder.Root() + "/out");
  const std::string archive = m_folder.Root() + "/out/pack.zip";
  // Two entries for two files: the subfolder "sub" is part of the inner file's name and gets no
  // entry of its own.
  ASSERT_EQ(FileUtils::GetZippedFileCount(archive), 2);

  // Starts at -1, a value no share of done entries can have, so the 1.0 at the end must have been
  // written by the extraction.
  std::atomic<float> progress{-1};
  EXPECT_TRUE(FileUtils::DecompressToDirectory(archive, m_folder.Root() + "/unpacked", progress));
  EXPECT_FLOAT_EQ(progress, 1.0f);
  EXPECT_EQ(m_folder.Read("unpacked/top.txt"), "top");
  EXPECT_EQ(m_folder.Read("unpacked/sub/inner.txt"), std::string(5000, 'i'));
}

TEST_F(FileUtilsTest, ArchiveEdgeCases) {
  const std::string empty = MakeZip("empty.zip", {});
  EXPECT_EQ(FileUtils::GetZippedFileCount(empty), 0);
  std::atomic<float> progress{-1};
  EXPECT_TRUE(FileUtils::DecompressToDirectory(empty, m_folder.Root() + "/x", progress));
  // With no entries, done / total would be 0 / 0; the expected value is a plain 0, replacing the
  // -1 set above.
  EXPECT_EQ(progress, 0.0f);

  const std::string folders = MakeZip("folders.zip", {{"a/", ""}, {"a/b/", ""}, {"a/b/c.txt", "c"}});
  // The two folder entries count along with the file, unlike in the archive made by
  // CompressFolderOrFile.
  EXPECT_EQ(FileUtils::GetZippedFileCount(folders), 3);
  EXPECT_TRUE(FileUtils::DecompressToDirectory(folders, m_folder.Root() + "/f", progress));
  EXPECT_EQ(m_folder.Read("f/a/b/c.txt"), "c");

  const std::string garbage = m_folder.Write("garbage.zip", "not a zip at all");
  // An unreadable archive counts as -1 but a missing one throws, so callers of GetZippedFileCount
  // must handle both.
  EXPECT_EQ(FileUtils::GetZippedFileCount(garbage), -1);
  EXPECT_THROW(FileUtils::DecompressToDirectory(garbage, m_folder.Root() + "/g", progress), FileError);
  EXPECT_THROW(FileUtils::GetZippedFileCount(m_folder.Root() + "/missing.zip"), FileError);

  // The same archive was extracted a few steps earlier, so the false can only come from the
  // suspension. It is a normal result and not an exception.
  FileUtils::SuspendDecompress();
  EXPECT_FALSE(FileUtils::DecompressToDirectory(folders, m_folder.Root() + "/s", progress));
  EXPECT_FALSE(m_folder.Exists("s/a"));
}

TEST_F(FileUtilsTest, EntriesOutsideTheTargetAreRefused) {
  // The names climb directly, climb after going down, start at the root, use a backslash, name a
  // drive, or hide the climb behind ".". In "a/../../evil.txt", one step down and two up end one
  // level above the target.
  for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt", "C:/evil.txt",
                           "a/./../../evil.txt"}) {
    SCOPED_TRACE(name);
    // The good entry comes first, so code that checked each name only when its turn came would
    // already have written "first.txt".
    const std::string archive = MakeZip("slip.zip", {{"first.txt", "fine"}, {name, "evil"}});
    std::atomic<float> progress{0};
    // The target is two levels deep so that "../evil.txt" would land in "target", still inside the
    // scratch folder, where the checks below can look for it.
    EXPECT_THROW(FileUtils::DecompressToDirectory(archive, m_folder.Root() + "/target/inner", progress),
                 FileError);
    EXPECT_FALSE(m_folder.Exists("target/inner/first.txt"));  // refused before anything is written
    EXPECT_FALSE(m_folder.Exists("target/evil.txt"));
    EXPECT_FALSE(m_folder.Exists("evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
  }
  // This path also contains "..", but it ends inside the target as "b.txt". What counts is where a
  // path leads, not whether it has dots.
  const std::string inside = MakeZip("inside.zip", {{"a/../b.txt", "fine"}});
  std::atomic<float> progress{0};
  EXPECT_TRUE(FileUtils::DecompressToDirectory(inside, m_folder.Root() + "/target", progress));
  EXPECT_EQ(m_folder.Read("target/b.txt"), "fine");
}

TEST_F(FileUtilsTest, AFaultyArchiveLeavesTheTargetAsItWasAndSaysWhy) {
  struct Case {
    const char* name;
    // Run inside the loop and not when the table is built, since the last case also lowers the
    // limit, which must not affect the cases before it.
    std::function<std::string()> make;  // the archive's path
    const char* why;
  } cases[] = {
      {"longer than declared",
       [&] {
         const std::string path =
             MakeZip("long.zip", {{"first.txt", "new"}, {"bad.txt", "0123456789"}}, true);
         // The entry really holds 10 bytes, so extraction must stop by what comes out of the
         // stream and not trust the header.
         DeclareSize(path, "bad.txt", 4);
         return path;
       },
       "holds more than its declared 4 bytes"},
      {"shorter than declared",
       [&] {
         const std::string path =
             MakeZip("short.zip", {{"first.txt", "new"}, {"bad.txt", "0123456789"}}, true);
         DeclareSize(path, "bad.txt", 4000);
         return path;
       },
       "entry \"bad.txt\": Zip archive inconsistent"},
      {"damaged content",
       [&] {
         const std::string path = MakeZip("crc.zip", {{"first.txt", "new"}, {"bad.txt", "0123456789"}}, true);
         std::string bytes = ReadAll(path);
         // One content byte changes while the recorded checksum stays, so the size is right and
         // only the CRC can reveal the damage. The entry is stored, otherwise the digits could not
         // be found in the file.
         bytes[bytes.find("0123456789")] = 'X';
         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         return path;
       },
       "CRC"},
      {"cut short",
       [&] {
         const std::string path =
             MakeZip("cut.zip", {{"first.txt", "new"}, {"bad.txt", std::string(3000, 'b')}});
         // The central directory stands at the end of a ZIP file, so cutting off the second half
         // removes it and the archive cannot be opened.
         fs::resize_file(path, fs::file_size(path) / 2);
         return path;
       },
       "cannot read"},
      {"over the limit",
       [&] {
         // The declared sizes add up to 3003 bytes, over the 2048 allowed. Three thousand equal
         // letters compress to far less, so the refusal shows that the unpacked size is what is
         // measured.
         FileUtils::SetDecompressLimit(2048);
         return MakeZip("big.zip", {{"first.txt", "new"}, {"big.txt", std::string(3000, 'b')}});
       },
       "declares more than 2048 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_folder.Root() + "/parent");
    // The archive's first entry has the same name and is intact, so a file by file extraction
    // would overwrite "old" before it reached the bad entry.
    m_folder.Write("parent/target/first.txt", "old");
    m_folder.Write("parent/target/keep.txt", "kept");
    const std::string archive = c.make();
    std::atomic<float> progress{0};
    try {
      FileUtils::DecompressToDirectory(archive, m_folder.Root() + "/parent/target", progress);
      ADD_FAILURE() << "the extraction succeeded";
    } catch (const FileError& failure) {
      EXPECT_THAT(failure.what(), ::testing::HasSubstr(c.why));
      // A message ending in ": " would mean that the reason after the colon was empty.
      EXPECT_FALSE(std::string(failure.what()).ends_with(": ")) << failure.what();
    }
    EXPECT_EQ(m_folder.Read("parent/target/first.txt"), "old");
    EXPECT_EQ(m_folder.Read("parent/target/keep.txt"), "kept");
    EXPECT_FALSE(m_folder.Exists("parent/target/bad.txt"));
    // Nothing is left beside the target either.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Root() + "/parent"), fs::directory_iterator()),
              1);
    FileUtils::SetDecompressLimit(FileUtils::DEFAULT_DECOMPRESS_LIMIT);
  }
}

TEST_F(FileUtilsTest, AWholeArchiveReplacesFilesAndKeepsTheOthers) {
  m_folder.Write("target/first.txt", "old");
  m_folder.Write("target/keep.txt", "kept");
  const std::string archive =
      MakeZip("good.zip", {{"first.txt", "new"}, {"sub/", ""}, {"sub/inner.txt", "in"}});
  // "new" has 3 bytes, "in" has 2 and the folder entry has none, so the total equals the limit,
  // which must still be allowed.
  FileUtils::SetDecompressLimit(5);  // exactly the declared content
  std::atomic<float> progress{0};
  EXPECT_TRUE(FileUtils::DecompressToDirectory(archive, m_folder.Root() + "/target", progress));
  EXPECT_EQ(m_folder.Read("target/first.txt"), "new");
  // Extraction merges into the target: files the archive does not name stay as they are.
  EXPECT_EQ(m_folder.Read("target/keep.txt"), "kept");
  EXPECT_EQ(m_folder.Read("target/sub/inner.txt"), "in");

  // A file where the archive has a folder is refused before anything moves.
  m_folder.Write("clash/sub", "a file");
  // "first.txt" comes before the clashing "sub" in the archive, so its absence shows that clashes
  // are looked for before the first move.
  EXPECT_THROW(FileUtils::DecompressToDirectory(archive, m_folder.Root() + "/clash", progress), FileError);
  EXPECT_FALSE(m_folder.Exists("clash/first.txt"));
}

}  // namespace
}  // namespace Quillon
