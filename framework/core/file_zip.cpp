// The zip archive operations of FileUtils, on libzip.
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/core/file_utils.h"
#include "framework/core/log.h"

namespace Quillon {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> s_skipDecompress{false};

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

Archive OpenArchive(const std::string& path, std::string& why) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) why = OpenErrorText(code);
  return Archive(archive);
}

// The entry's path below the target folder, or none when its name would lead outside it: an absolute
// name, a drive letter, or ".." segments that climb above the folder.
std::optional<fs::path> PathInsideFolder(const fs::path& folder, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return std::nullopt;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= name.size()) {
    const auto slash = std::min(name.find('/', start), name.size());
    const std::string segment = name.substr(start, slash - start);
    if (segment == "..") {
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  if (segments.empty()) return std::nullopt;
  fs::path path = folder;
  for (const std::string& segment : segments) path /= segment;
  return path;
}

void CreateFolders(const fs::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  fs::create_directories(folder, error);
  if (error)
    throw FileError("FileUtils.DecompressToDirectory - cannot create " + folder.string() + ": " +
                    error.message());
}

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
    zip_source_free(source);
    Log::System().Warning("FileUtils.CompressFolderOrFile - cannot add {0}: {1}", entryName,
                          zip_strerror(archive));
    return;
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
}

void AddFolder(zip_t* archive, const fs::path& folder, const fs::path& basePath) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry);
  if (error) throw FileError("FileUtils.CompressFolderOrFile - " + error.message() + ": " + folder.string());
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
  std::string why;
  Archive archive = total < 0 ? nullptr : OpenArchive(zipFilePath, why);
  if (!archive) throw FileError("FileUtils.DecompressToDirectory - cannot read " + zipFilePath + ": " + why);
  const fs::path folder(targetFolderPath);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // Every name is checked before anything is written, so a refused archive leaves the folder as it was.
  std::vector<fs::path> paths;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* rawName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!rawName) throw FileError("FileUtils.DecompressToDirectory - unreadable entry in " + zipFilePath);
    std::optional<fs::path> path = PathInsideFolder(folder, rawName);
    if (!path) {
      throw FileError("FileUtils.DecompressToDirectory - entry \"" + std::string(rawName) +
                      "\" lies outside " + targetFolderPath);
    }
    paths.push_back(std::move(*path));
  }
  int done = 0;
  progress = 0.0f;
  std::vector<char> buffer(2048);
  for (zip_int64_t i = 0;; ++i) {
    // An empty archive has no fraction to show; it stays at 0.
    progress = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
    if (i >= count || s_skipDecompress) break;
    const std::string name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    const fs::path* path = &paths[static_cast<std::size_t>(i)];
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    CreateFolders(isFolder ? *path : path->parent_path());
    if (isFolder) {
      ++done;
      continue;
    }
    Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!entry)
      throw FileError("FileUtils.DecompressToDirectory - " + std::string(zip_strerror(archive.get())));
    File out(std::fopen(path->c_str(), "wb"));
    if (!out) throw FileError("FileUtils.DecompressToDirectory - cannot write " + path->string());
    while (!s_skipDecompress) {
      const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
      if (read < 0)
        throw FileError("FileUtils.DecompressToDirectory - " + std::string(zip_file_strerror(entry.get())));
      if (read == 0) break;
      if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out.get()) !=
          static_cast<std::size_t>(read)) {
        throw FileError("FileUtils.DecompressToDirectory - cannot write " + path->string());
      }
    }
    if (std::fclose(out.release()) != 0)
      throw FileError("FileUtils.DecompressToDirectory - cannot write " + path->string());
    ++done;
  }
  return !s_skipDecompress;
}

void FileUtils::SuspendDecompress() { s_skipDecompress = true; }

void FileUtils::ResumeDecompressForTests() { s_skipDecompress = false; }

void FileUtils::CompressFolderOrFile(const std::string& folderOrFilePath,
                                     const std::string& targetFolderPath) {
  fs::path source(folderOrFilePath);
  if (!source.has_filename()) source = source.parent_path();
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
  if (zip_close(archive.get()) != 0) {
    throw FileError("FileUtils.CompressFolderOrFile - cannot write " + archivePath.string() + ": " +
                    zip_strerror(archive.get()));
  }
  archive.release();
}

}  // namespace Quillon
