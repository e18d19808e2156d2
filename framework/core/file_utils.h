// Where the client's files live (persistent data, download cache, shipped data), reading shipped texts with a
// downloaded copy taking precedence, read-only flags, path texts and zip archives.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quillon {

// A file that cannot be read, an archive that cannot be extracted, an entry that would leave its folder.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileUtils {
 public:
  static constexpr std::string_view FOLDER_SEPARATOR_CHARS = "/\\";
  // Longest text LoadString and LoadWWW read: shipped texts are small, and a runaway file must not be read
  // whole.
  static constexpr std::size_t MAX_TEXT_BYTES = 64u << 20;

  // The engine's writable per-application folder, created when missing.
  static std::string PersistentDataPath();
  static std::string StreamingAssetsPath();
  // "Windows", "Mac", "iOS" or "Android": the platform folder of asset bundles.
  static std::string PlatformName();
  static bool IsPlatformName(std::string_view name);

  // Downloaded files that replace shipped ones: "<persistent>/Updates" on a phone, "Updates" elsewhere.
  static std::string CachedFileFolder();
  static std::string CachedFilePath(std::string_view fileName);
  // The downloaded copy when there is one, else the shipped file. On Android (the OS category) shipped files
  // lie in the package: the path is "<package>!assets/<file>", the URL "<streaming assets>/<file>".
  static std::string GetAssetPath(std::string_view fileName);
  // The address's path is percent-encoded ("a b#1" is "a%20b%231"), so any file name gives a valid address.
  static std::string GetFileUrl(std::string_view fileName);
  // The whole text of a shipped file (on Android through its URL); throws FileError when it cannot be read.
  static std::string LoadString(std::string_view fileName);
  // A reader over a shipped file, or none when there is no such file.
  static std::unique_ptr<std::istream> LoadText(std::string_view fileName);
  static std::string LoadTextFromWWW(std::string_view fileName);
  // The content at a "file://" address, a plain path, or a "jar:file://<package>!/<entry>" address into a
  // package archive (the path of an address, and an entry, percent-decoded); logs and throws FileError when
  // it cannot be read.
  static std::string LoadWWW(std::string_view url);

  // Clears or sets the owner's write permission; false (with a warning) when the file is missing or the
  // change fails.
  static bool SetFileWritableFlag(const std::string& path, bool setWritable);
  // The same for every file below the folder; throws FileError when the folder is missing.
  static bool SetFolderWritableFlag(const std::string& dirPath, bool writable);

  // The last folder name and the file name of a path ("a/b/c" gives "b" and "c"); false when it has neither.
  static bool GetLastFolderAndFileFromPath(std::string_view path, std::optional<std::string>& folderName,
                                           std::optional<std::string>& fileName);
  static std::string GameAssetPathToName(std::string_view path);
  // The path from the project's "Assets" folder on, with "/" separators.
  static std::string MakeSourceAssetPath(std::string_view path);
  static std::string MakeMetaPathFromSourcePath(std::string_view path);
  static std::string MakeSourceAssetMetaPath(std::string_view path);
  // "<folder>/<locale>/<file>"; a folder that ends in the default locale's folder has that folder replaced.
  static std::string MakeLocalizedPathFromSourcePath(std::string_view localeName, std::string_view path,
                                                     std::string_view defaultLocaleName);

  // Writes "<targetFolder>/<name without extension>.zip" holding the folder's files by their paths below it.
  static void CompressFolderOrFile(const std::string& folderOrFilePath, const std::string& targetFolderPath);
  // Extracts every entry below the target folder, writing done / total to `progress` before each entry. The
  // entries go to a fresh folder beside the target first and move into place only when every one is whole,
  // so a failure or a suspension leaves the target as it was. Throws FileError, saying why, for an
  // unreadable archive, a file system failure, an entry whose path would lie outside the target folder, an
  // entry whose stream is shorter or longer than its declared size, or declared sizes that together pass
  // DecompressLimit(). False once SuspendDecompress has been called.
  static bool DecompressToDirectory(const std::string& zipFilePath, const std::string& targetFolderPath,
                                    std::atomic<float>& progress);
  // The most bytes one extraction writes, checked against the entries' declared sizes before anything is
  // written (archives may come from outside).
  static constexpr std::uint64_t DEFAULT_DECOMPRESS_LIMIT = 2ull << 30;
  static void SetDecompressLimit(std::uint64_t maxBytes);
  static std::uint64_t DecompressLimit();
  // Stops a running extraction at its next buffer or entry, and every later one, for the rest of the process.
  static void SuspendDecompress();
  // The number of entries (folders count), or -1 for an archive that cannot be read; throws FileError for a
  // missing file.
  static int GetZippedFileCount(const std::string& zipFilePath);

  // Tests only: extraction allowed again after SuspendDecompress.
  static void ResumeDecompressForTests();
};

}  // namespace Quillon
