// The zip archive operations of FileUtils, on libzip.
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "framework/core/archive_entry.h"
#include "framework/core/file_utils.h"
#include "framework/core/log.h"

namespace Quillon {
namespace {

namespace fs = std::filesystem;

// Shared by all extractions in the process and checked before each entry and each chunk. Nothing
// in DecompressToDirectory clears it, so an extraction started after SuspendDecompress also
// returns false at its first entry, until the flag is reset.
std::atomic<bool> s_skipDecompress{false};

// Discarding closes an archive without writing pending changes. That suits the read-only archives,
// and it drops a half-built one when an exception leaves CompressFolderOrFile before zip_close.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// An entry handle reads through its archive, so an Entry is declared after the Archive it came
// from and is destroyed before it.
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The result of fclose is lost here, which is acceptable on error paths. A caller that must know
// whether the data was written releases the file and closes it itself, as ExtractEntry does.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Writes `why` only on failure, so a text the caller put there beforehand survives a successful
// open. DecompressToDirectory relies on this.
Archive OpenArchive(const std::string& path, std::string& why) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) why = OpenErrorText(code);
  return Archive(archive);
}

// The entry's path relative to the target folder, or none when its name would lead outside it: an absolute
// name, a drive letter, or ".." segments that climb above the folder.
std::optional<fs::path> PathInsideFolder(std::string name) {
  // Backslashes count as separators too, so "a\..\..\b" is checked in the same way as "a/../../b".
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return std::nullopt;
  std::vector<std::string> segments;
  std::size_t start = 0;
  // The `<=` lets the last segment through even when it is empty: "a/b/" yields "a", "b" and "",
  // and the empty one is dropped below.
  while (start <= name.size()) {
    const auto slash = std::min(name.find('/', start), name.size());
    const std::string segment = name.substr(start, slash - start);
    if (segment == "..") {
      // For "a/../../b" the first ".." removes "a" and the second finds nothing left to remove, so
      // the name is refused. "a/../b" passes and becomes "b".
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  // A name that comes down to the target folder itself, such as "." or "a/..", is refused too, so
  // a returned path has at least one segment.
  if (segments.empty()) return std::nullopt;
  fs::path path;
  for (const std::string& segment : segments) path /= segment;
  return path;
}

// Shared by the extraction helpers. Because it always throws, the code after a failed check can
// rely on the condition without an else branch.
[[noreturn]] void Fail(const std::string& why) {
  throw FileError("FileUtils.DecompressToDirectory - " + why);
}

void CreateFolders(const fs::path& folder) {
  // The parent path of a bare relative file name is empty and means the current folder, so there
  // is nothing to create.
  if (folder.empty()) return;
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  fs::create_directories(folder, error);
  if (error) Fail("cannot create " + folder.string() + ": " + error.message());
}

// Returns a reference so that the setter and the checks work on one value. As a local static it is
// initialized on first use, whatever the order in which other globals are set up.
std::uint64_t& DecompressLimitSetting() {
  static std::uint64_t limit = FileUtils::DEFAULT_DECOMPRESS_LIMIT;
  return limit;
}

// libzip leaves some failures without a text of their own; a reason is never empty.
std::string Reason(const char* text) {
  return text && *text ? std::string(text) : std::string("the archive is damaged or truncated");
}

// The name is kept as the archive spells it, for messages and for telling folders from files,
// while files on disk are addressed through the checked path. A folder keeps size 0 and does not
// count towards the limit.
struct PlannedEntry {
  zip_uint64_t index = 0;
  std::string name;
  fs::path path;  // relative to the target folder
  bool isFolder = false;
  std::uint64_t size = 0;  // the declared uncompressed size
};

// Every entry checked before anything is written: its name stays inside the target, its declared size is
// known, and the declared sizes together stay within the limit.
std::vector<PlannedEntry> PlanExtraction(zip_t* archive, const std::string& zipFilePath,
                                         const fs::path& target) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) Fail("cannot read " + zipFilePath + ": " + Reason(zip_strerror(archive)));
  std::vector<PlannedEntry> plan;
  std::uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    PlannedEntry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The name flag must be tested as well: without it stat.name may not be set, and the string
    // built from it below would read an invalid pointer.
    if (zip_stat_index(archive, entry.index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      Fail("unreadable entry " + std::to_string(i) + " in " + zipFilePath + ": " +
           Reason(zip_strerror(archive)));
    entry.name = stat.name;
    std::optional<fs::path> path = PathInsideFolder(entry.name);
    if (!path) Fail("entry \"" + entry.name + "\" lies outside " + target.string());
    entry.path = std::move(*path);
    // Tested on the raw name, because PathInsideFolder has already dropped the trailing slash from
    // the path. It also refuses empty names, so back() has a character to read.
    entry.isFolder = entry.name.back() == '/' || entry.name.back() == '\\';
    if (!entry.isFolder) {
      if (!(stat.valid & ZIP_STAT_SIZE)) Fail("entry \"" + entry.name + "\" declares no size");
      entry.size = stat.size;
      // Compared with the room that is left rather than by adding first, since a huge declared
      // size could overflow the sum. With a limit of 100 and 70 already declared, an entry of 40
      // is refused because 40 > 30.
      if (entry.size > DecompressLimitSetting() - declared)
        Fail(zipFilePath + " declares more than " + std::to_string(DecompressLimitSetting()) +
             " bytes of content, the limit of an extraction");
      declared += entry.size;
    }
    plan.push_back(std::move(entry));
  }
  return plan;
}

// Copies one entry, exactly its declared size: a stream that ends early or runs on is an error. False when
// the extraction was suspended meanwhile.
bool ExtractEntry(zip_t* archive, const PlannedEntry& entry, const fs::path& path,
                  std::vector<char>& buffer) {
  // Opened by index, not by name, so the stream belongs to exactly the entry whose size was
  // checked in the plan. The parent folder of `path` must already exist.
  Entry file(zip_fopen_index(archive, entry.index, 0));
  if (!file) Fail("cannot open entry \"" + entry.name + "\": " + Reason(zip_strerror(archive)));
  File out(std::fopen(path.c_str(), "wb"));
  if (!out) Fail("cannot write " + path.string());
  std::uint64_t left = entry.size;
  while (left > 0) {
    // Checked for every chunk so that a large entry stops promptly. The partly written file is
    // closed on return and goes with the staging folder.
    if (s_skipDecompress) return false;
    // The request is capped at what is left, so this loop cannot write more than the declared
    // size. With a 2048-byte buffer, an entry of 5000 bytes is requested as 2048, 2048 and 904
    // when each read is filled.
    const zip_int64_t read =
        zip_fread(file.get(), buffer.data(), std::min<std::uint64_t>(buffer.size(), left));
    if (read < 0) Fail("entry \"" + entry.name + "\": " + Reason(zip_file_strerror(file.get())));
    if (read == 0)
      Fail("entry \"" + entry.name + "\" ends after " + std::to_string(entry.size - left) + " of its " +
           std::to_string(entry.size) + " bytes: the archive is truncated");
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out.get()) !=
        static_cast<std::size_t>(read))
      Fail("cannot write " + path.string());
    left -= static_cast<std::uint64_t>(read);
  }
  // One byte more either finds the end (and libzip checks the entry's CRC there) or shows a longer stream.
  char extra = 0;
  const zip_int64_t more = zip_fread(file.get(), &extra, 1);
  if (more < 0) Fail("entry \"" + entry.name + "\": " + Reason(zip_file_strerror(file.get())));
  if (more > 0)
    Fail("entry \"" + entry.name + "\" holds more than its declared " + std::to_string(entry.size) +
         " bytes");
  // Buffered data may reach the disk only at fclose, so a full disk can first show here. The
  // release comes first so that the deleter does not close the file a second time.
  if (std::fclose(out.release()) != 0) Fail("cannot write " + path.string());
  return true;
}

// A fresh folder beside the target that receives the extraction, so that a failure part-way leaves the
// target as it was. It is removed with everything left in it when it goes.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& target) {
    // A bare target such as "out" has no parent path, so "." stands in for it. Being a sibling
    // normally puts the staging folder on the target's own file system, which the renames in
    // MoveInto need.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    CreateFolders(parent);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const fs::path candidate =
          parent / ("." + target.filename().string() + ".unzip-" + std::to_string(random()));
      std::error_code error;
      // create_directory gives false without an error when the folder already exists. Another
      // random name is then tried, so an existing folder is never taken over.
      if (fs::create_directory(candidate, error)) {
        m_path = candidate;
        return;
      }
      if (error) Fail("cannot create a folder beside " + target.string() + ": " + error.message());
    }
    Fail("cannot create a folder beside " + target.string());
  }
  // Uses the error_code form because this may run while an exception is unwinding, where a second
  // exception would end the program. A failed removal is ignored.
  ~StagingFolder() {
    std::error_code error;
    fs::remove_all(m_path, error);
  }
  // A copy would remove the same folder when it is destroyed, while the original still needs it.
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const fs::path& path() const { return m_path; }

  // Moves every extracted file to its place in the target, replacing what is there. Places that cannot
  // take them (a folder where a file goes, a file where a folder goes) are found before anything moves.
  void MoveInto(const fs::path& target, const std::vector<PlannedEntry>& plan) const {
    std::error_code error;
    for (const PlannedEntry& entry : plan) {
      for (fs::path place = target / entry.path; place != target; place = place.parent_path()) {
        // Links are not followed. A link where an entry needs a folder therefore counts as a
        // non-folder and is refused, so no file is moved through it to somewhere else. A link
        // where a file goes is replaced by the rename.
        const fs::file_status status = fs::symlink_status(place, error);
        if (!fs::exists(status)) continue;
        // Only the entry's own place may be a file; the levels above it must be folders. For
        // "a/b.txt", a folder at "a/b.txt" or a file at "a" is refused.
        const bool wantsFolder = place != target / entry.path || entry.isFolder;
        if (wantsFolder != fs::is_directory(status))
          Fail("\"" + entry.name + "\" cannot take the place of " + place.string());
      }
    }
    // The first change to the target, made once all places are checked. An empty plan still gets
    // its target folder.
    CreateFolders(target);
    for (const PlannedEntry& entry : plan) {
      const fs::path place = target / entry.path;
      CreateFolders(entry.isFolder ? place : place.parent_path());
      // Folder entries are created anew in the target rather than moved. Their staged counterparts
      // are removed with the staging folder.
      if (entry.isFolder) continue;
      fs::rename(m_path / entry.path, place, error);
      if (error) Fail("cannot move " + entry.name + " into " + target.string() + ": " + error.message());
    }
  }

 private:
  fs::path m_path;
};

// A file that cannot be added is logged and left out, and the rest of the archive goes on. The
// source covers the whole file, but libzip reads it during zip_close, so the file has to stay in
// place until then.
void AddFile(zip_t* archive, const fs::path& file, const std::string& entryName) {
  zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
  if (!source) {
    Log::System().Warning("FileUtils.CompressFolderOrFile - cannot read {0}: {1}", file.string(),
                          zip_strerror(archive));
    return;
  }
  const zip_int64_t index =
      zip_file_add(archive, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A successful zip_file_add takes over the source; after a failure it still belongs to the
    // caller and must be freed here.
    zip_source_free(source);
    Log::System().Warning("FileUtils.CompressFolderOrFile - cannot add {0}: {1}", entryName,
                          zip_strerror(archive));
    return;
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
}

// `folder` changes with each level while `basePath` stays the root, so entry names are relative to
// the root: with base "data", "data/a/b.txt" is stored as "a/b.txt". A folder gets no entry of its
// own, so empty ones leave no trace.
void AddFolder(zip_t* archive, const fs::path& folder, const fs::path& basePath) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry);
  if (error) throw FileError("FileUtils.CompressFolderOrFile - " + error.message() + ": " + folder.string());
  // The order of a directory listing is unspecified; sorting gives the same tree the same entry
  // order each time.
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries) {
    if (entry.is_directory(error)) {
      AddFolder(archive, entry.path(), basePath);
    } else if (entry.is_regular_file(error)) {
      AddFile(archive, entry.path(), fs::relative(entry.path(), basePath).generic_string());
    }
  }
}

}  // namespace

// Reports failure through the result and `why`, not by throwing FileError. `content` is assigned
// only after the whole entry has been read, so a failure leaves it untouched.
bool ReadArchiveEntry(const std::string& archivePath, const std::string& entryName, std::size_t limit,
                      std::string& content, std::string& why) {
  Archive archive = OpenArchive(archivePath, why);
  if (!archive) return false;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive.get(), entryName.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_INDEX)) {
    why = "no entry \"" + entryName + "\" in " + archivePath;
    return false;
  }
  // Checked before the buffer below is allocated from the declared size. An entry without a
  // declared size is refused too.
  if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > limit) {
    why = "the entry is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  Entry entry(zip_fopen_index(archive.get(), stat.index, 0));
  if (!entry) {
    why = Reason(zip_strerror(archive.get()));
    return false;
  }
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One read may deliver fewer bytes than asked for, so each continues where the last one
    // stopped. An entry of size 0 skips the loop and gives an empty content.
    const zip_int64_t read = zip_fread(entry.get(), bytes.data() + done, bytes.size() - done);
    if (read <= 0) {
      why = read < 0 ? Reason(zip_file_strerror(entry.get())) : "the entry ends early";
      return false;
    }
    done += static_cast<std::size_t>(read);
  }
  content = std::move(bytes);
  return true;
}

// Folder entries count as well. A missing file throws, whereas a file that cannot be opened as an
// archive gives -1 and a warning, so callers have to handle both.
int FileUtils::GetZippedFileCount(const std::string& zipFilePath) {
  std::error_code error;
  if (!fs::is_regular_file(zipFilePath, error)) {
    throw FileError("FileUtils.GetZippedFileCount - Could not find file \"" + zipFilePath + "\"");
  }
  std::string why;
  Archive archive = OpenArchive(zipFilePath, why);
  if (!archive) {
    Log::System().Warning("FileUtils.GetZippedFileCount - {0}: {1}", zipFilePath, why);
    return -1;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  return count < 0 ? -1 : static_cast<int>(count);
}

bool FileUtils::DecompressToDirectory(const std::string& zipFilePath, const std::string& targetFolderPath,
                                      std::atomic<float>& progress) {
  const int total = GetZippedFileCount(zipFilePath);
  // Remains the reason when the archive opens here although the count failed, because OpenArchive
  // changes it only on failure.
  std::string why = "the archive cannot be read";
  Archive archive = OpenArchive(zipFilePath, why);
  if (!archive || total < 0) Fail("cannot read " + zipFilePath + ": " + why);
  const fs::path target(targetFolderPath);
  // The plan is complete before progress is reset or the staging folder is created, so a refused
  // archive touches neither the disk nor the caller's progress.
  const std::vector<PlannedEntry> plan = PlanExtraction(archive.get(), zipFilePath, target);

  progress = 0.0f;
  StagingFolder staging(target);
  std::vector<char> buffer(2048);
  int done = 0;
  // The progress is set before the end test, so the last round reports the final value: four
  // entries give 0, 0.25, 0.5, 0.75 and 1. It counts entries, not bytes, and reaches 1 before the
  // files move into the target.
  for (std::size_t i = 0;; ++i) {
    // An empty archive has no fraction to show; it stays at 0.
    progress = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
    if (i >= plan.size()) break;
    // A suspended extraction leaves the target as it was: what it has written so far goes with the staging
    // folder.
    if (s_skipDecompress) return false;
    const PlannedEntry& entry = plan[i];
    const fs::path staged = staging.path() / entry.path;
    // An archive may hold "a/b.txt" without an entry for "a/", so the parents of each file are
    // created as well.
    CreateFolders(entry.isFolder ? staged : staged.parent_path());
    if (!entry.isFolder && !ExtractEntry(archive.get(), entry, staged, buffer)) return false;
    ++done;
  }
  staging.MoveInto(target, plan);
  return true;
}

// Read while an extraction is being planned, so a change does not affect one already past that
// stage. With 0, only archives whose files are all empty pass.
void FileUtils::SetDecompressLimit(std::uint64_t maxBytes) { DecompressLimitSetting() = maxBytes; }

std::uint64_t FileUtils::DecompressLimit() { return DecompressLimitSetting(); }

// A running extraction sees this at its next entry or chunk. Once the last entry has been copied
// there is no further check, and the move into the target goes ahead.
void FileUtils::SuspendDecompress() { s_skipDecompress = true; }

void FileUtils::ResumeDecompressForTests() { s_skipDecompress = false; }

void FileUtils::CompressFolderOrFile(const std::string& folderOrFilePath,
                                     const std::string& targetFolderPath) {
  fs::path source(folderOrFilePath);
  // "data/" ends in an empty file name, which would leave the archive without a stem; its parent
  // path is "data".
  if (!source.has_filename()) source = source.parent_path();
  // The stem replaces the extension, so "notes.txt" becomes "notes.zip". The target folder is not
  // created here.
  const fs::path archivePath = fs::path(targetFolderPath) / (source.stem().string() + ".zip");
  int code = 0;
  zip_t* raw = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!raw)
    throw FileError("FileUtils.CompressFolderOrFile - cannot create " + archivePath.string() + ": " +
                    OpenErrorText(code));
  Archive archive(raw);
  std::error_code error;
  if (fs::is_directory(source, error)) {
    AddFolder(archive.get(), source, source);
  } else {
    AddFile(archive.get(), source, source.filename().string());
  }
  // The archive is written here, including the reading of the added files. After a failure the
  // handle is still valid, so its error text can be read before Archive discards it.
  if (zip_close(archive.get()) != 0) {
    throw FileError("FileUtils.CompressFolderOrFile - cannot write " + archivePath.string() + ": " +
                    zip_strerror(archive.get()));
  }
  // A successful zip_close has already freed the handle, so ownership is given up to keep the
  // deleter from discarding it again.
  archive.release();
}

}  // namespace Quillon
