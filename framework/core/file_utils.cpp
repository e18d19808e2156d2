/*
 * Turns a file name into the downloaded copy or, failing that, the shipped file, and reads it from
 * disk or through a local address. GetAssetPath and GetFileUrl test the cache on each call, so a
 * finished download takes effect at the next read. On Android, LoadString and LoadText go through
 * GetFileUrl and ReadUrl into the package; elsewhere they open the path directly. The inner
 * readers report failure as false plus a reason, which the public loaders turn into FileError, a
 * log line or an empty reader. The remaining methods change write permission or cut and join path
 * texts.
 */
#include "framework/core/file_utils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/device.h"
#include "engine/folders.h"
#include "framework/core/archive_entry.h"
#include "framework/core/enum_utils.h"
#include "framework/core/log.h"
#include "framework/core/platform_settings.h"
#include "framework/core/string_compare.h"

namespace Quillon {
namespace {

namespace fs = std::filesystem;

// The error_code overload turns a missing path or a failed query into false instead of an
// exception. A folder of that name is not a file either, so the lookups below pass over it.
bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Reads a whole file of at most `limit` bytes; false for a missing, unreadable or larger file.
bool ReadFile(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "Could not find file \"" + path + "\"";
    return false;
  }
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // Checked before anything is read, so an oversized file is not pulled into memory first. A file
  // of exactly `limit` bytes is still accepted.
  if (!error && size > limit) {
    why = "the file is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  std::ostringstream buffer;
  // Inserting an empty file sets failbit on `buffer` alone, which is not tested here, so an empty
  // file gives an empty text and true.
  buffer << in.rdbuf();
  if (in.bad()) {
    why = "the file cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

// The Android forms of paths and URLs: shipped files live inside the application package.
bool OnAndroid() { return PlatformSettings::OS() == OSCategory::Android; }

// "jar:file://<package>!/<entry>": an entry of a package archive.
constexpr std::string_view kPackageScheme = "jar:file://";
constexpr std::string_view kPackageSeparator = "!/";

constexpr std::string_view kFileScheme = "file://";

// A path as the path of an address: every byte but the unreserved ones, '/' and ':' percent-encoded, so that
// a space, '#', '?' or '%' in a folder or file name stays part of the path.
std::string EncodeUrlPath(std::string_view path) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    // isalnum must not be given a negative value, which a plain char above 0x7f may be. The bound
    // of 0x80 also keeps such bytes encoded whatever the locale: "é" in UTF-8 is C3 A9 and becomes
    // "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte < 0x80 && std::isalnum(byte) != 0) ||
                       std::string_view("-._~/:").find(c) != std::string_view::npos;
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0f];
    }
  }
  return encoded;
}

// The path of an address; a '%' without two hexadecimal digits after it stands for itself.
std::string DecodeUrlPath(std::string_view path) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Both digits must lie inside the text, so "%2" at the very end is copied as it stands.
    if (path[i] == '%' && i + 2 < path.size() && digit(path[i + 1]) >= 0 && digit(path[i + 2]) >= 0) {
      decoded += static_cast<char>(digit(path[i + 1]) * 16 + digit(path[i + 2]));
      // Steps over the two digits just used. The decoded byte is not examined again, so "%2541"
      // gives "%41" and not "A".
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  return decoded;
}

// The content at a local URL: "jar:file://<package>!/<entry>", "file://<path>" or a plain path.
bool ReadUrl(std::string_view url, std::string& text, std::string& why) {
  if (url.starts_with(kPackageScheme) && url.find(kPackageSeparator) != std::string_view::npos) {
    // The first "!/" ends the package path. That path is used undecoded, because GetFileUrl puts
    // the streaming-assets prefix in unencoded; the entry after it is decoded, because GetFileUrl
    // encodes the file name.
    const std::string_view inner = url.substr(kPackageScheme.size());
    const std::size_t separator = inner.find(kPackageSeparator);
    return ReadArchiveEntry(std::string(inner.substr(0, separator)),
                            DecodeUrlPath(inner.substr(separator + kPackageSeparator.size())),
                            FileUtils::MAX_TEXT_BYTES, text, why);
  }
  if (url.starts_with(kFileScheme)) {
    return ReadFile(DecodeUrlPath(url.substr(kFileScheme.size())), FileUtils::MAX_TEXT_BYTES, text, why);
  }
  if (url.find("://") == std::string_view::npos) {
    return ReadFile(std::string(url), FileUtils::MAX_TEXT_BYTES, text, why);
  }
  why = "only local files can be loaded";
  return false;
}

}  // namespace

std::string FileUtils::PersistentDataPath() {
  const std::string path = engine::Folders::PersistentData();
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    fs::create_directories(path, error);
    // A failed creation is only logged; the caller still receives the path, and later file
    // operations on it report their own errors.
    if (error) {
      Log::System().Error("FileUtils.PersistentDataPath - Error creating {0}. Exception={1}", path,
                          error.message());
    }
  }
  return path;
}

std::string FileUtils::StreamingAssetsPath() { return engine::Folders::StreamingAssets(); }

std::string FileUtils::PlatformName() { return EnumUtils::GetString(PlatformSettings::OS()); }

// The parsed value is dropped, since only whether the name parses matters. Letter case counts:
// "Android" is accepted and "android" is not.
bool FileUtils::IsPlatformName(std::string_view name) {
  OSCategory os{};
  return EnumUtils::TryGetEnum(name, os);
}

// The desktop folder is relative, so it follows the process's working folder. The phone branch may
// create the persistent folder as a side effect, but neither branch creates "Updates" itself.
std::string FileUtils::CachedFileFolder() {
  if (engine::Device::IsMobilePlatform(engine::Device::Facts().platform))
    return PersistentDataPath() + "/Updates";
  return "Updates";
}

std::string FileUtils::CachedFilePath(std::string_view fileName) {
  return CachedFileFolder() + "/" + std::string(fileName);
}

std::string FileUtils::GetAssetPath(std::string_view fileName) {
  const std::string cached = CachedFilePath(fileName);
  if (IsFile(cached)) return cached;
  // The form in which the engine opens a file inside the package.
  if (OnAndroid()) return engine::Folders::Data() + "!assets/" + std::string(fileName);
  return (fs::path(StreamingAssetsPath()) / std::string(fileName)).generic_string();
}

// Makes the same choice as GetAssetPath, so both name the same copy of a file; a change to the
// lookup order in one needs the same change in the other.
std::string FileUtils::GetFileUrl(std::string_view fileName) {
  const std::string cached = CachedFilePath(fileName);
  const std::string scheme(kFileScheme);
  if (IsFile(cached)) return scheme + EncodeUrlPath(cached);
  // On Android the streaming-assets path is already a URL into the package.
  if (OnAndroid()) return StreamingAssetsPath() + "/" + EncodeUrlPath(fileName);
  // The whole path is encoded here, folder included, while the Android branch encodes the file
  // name only: its prefix is already an address, and encoding that again would turn its '!' into
  // "%21" and hide the separator from ReadUrl.
  return scheme + EncodeUrlPath(StreamingAssetsPath() + "/" + std::string(fileName));
}

std::string FileUtils::LoadString(std::string_view fileName) {
  // The package entry cannot be opened as a file, so Android reads through the address. That route
  // also logs a failure before throwing; the direct one below only throws.
  if (OnAndroid()) return LoadTextFromWWW(fileName);
  const std::string path = GetAssetPath(fileName);
  std::string text, why;
  if (!ReadFile(path, MAX_TEXT_BYTES, text, why)) throw FileError("FileUtils.LoadString - " + why);
  return text;
}

std::unique_ptr<std::istream> FileUtils::LoadText(std::string_view fileName) {
  if (OnAndroid()) {
    // A file in neither place is none, quietly, as elsewhere: the caller reports the failed load.
    std::string text, why;
    if (!ReadUrl(GetFileUrl(fileName), text, why)) return nullptr;
    // The text is moved into the stream, so the reader owns its content and does not depend on
    // this call's locals.
    return std::make_unique<std::istringstream>(std::move(text));
  }
  const std::string path = GetAssetPath(fileName);
  if (!IsFile(path)) return nullptr;
  auto reader = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*reader) return nullptr;
  return reader;
}

std::string FileUtils::LoadTextFromWWW(std::string_view fileName) { return LoadWWW(GetFileUrl(fileName)); }

std::string FileUtils::LoadWWW(std::string_view url) {
  std::string text, why;
  if (!ReadUrl(url, text, why)) {
    const std::string message = "LoadWWW() - \"" + std::string(url) + "\" www load failed.(" + why + ")";
    Log::System().Error(message);
    throw FileError(message);
  }
  return text;
}

bool FileUtils::SetFileWritableFlag(const std::string& path, bool setWritable) {
  if (!IsFile(path)) return false;
  std::error_code error;
  const fs::perms before = fs::status(path, error).permissions();
  if (!error) {
    // Only the owner's write bit changes: 0644 with the flag cleared becomes 0444, and group and
    // other bits stay as they were.
    const fs::perms after = setWritable ? before | fs::perms::owner_write : before & ~fs::perms::owner_write;
    if (after == before) return true;
    fs::permissions(path, after, fs::perm_options::replace, error);
    // The permissions are read back, because a file system may accept the request without applying
    // it in full.
    if (!error) return fs::status(path, error).permissions() == after && !error;
  }
  Log::System().Warning("FileUtils.SetFileWritableFlag - Exception: " + error.message());
  return false;
}

bool FileUtils::SetFolderWritableFlag(const std::string& dirPath, bool writable) {
  std::error_code error;
  fs::recursive_directory_iterator it(dirPath, error);
  if (error) throw FileError("FileUtils.SetFolderWritableFlag - " + error.message() + ": " + dirPath);
  for (const auto& entry : it) {
    if (entry.is_regular_file(error)) SetFileWritableFlag(entry.path().string(), writable);
  }
  return true;
}

bool FileUtils::GetLastFolderAndFileFromPath(std::string_view path, std::optional<std::string>& folderName,
                                             std::optional<std::string>& fileName) {
  folderName.reset();
  fileName.reset();
  if (path.empty()) return false;
  const auto last = path.find_last_of(FOLDER_SEPARATOR_CHARS);
  if (last == std::string_view::npos) {
    fileName = std::string(path);
    return true;
  }
  // A separator at position 0 has no folder before it, and `last - 1` would wrap round to npos and
  // search the whole path. For "a/b/c.txt", last is 3 and before is 1, so the folder is the one
  // character from position 2, "b".
  if (last > 0) {
    const auto before = path.find_last_of(FOLDER_SEPARATOR_CHARS, last - 1);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    folderName = std::string(path.substr(start, last - start));
  }
  // A path ending in a separator has no file name: "a/b/" leaves fileName empty and gives the
  // folder "b".
  if (last + 1 < path.size()) fileName = std::string(path.substr(last + 1));
  return folderName.has_value() || fileName.has_value();
}

std::string FileUtils::GameAssetPathToName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FileUtils::MakeSourceAssetPath(std::string_view path) {
  std::string turned(path);
  std::replace(turned.begin(), turned.end(), '\\', '/');
  // The search runs on a lower-case copy of equal length, so the position also fits `turned`,
  // whose own letter case is returned. "C:/work/game/assets/UI/a.png" matches at 12 and is cut
  // from 13, giving "assets/UI/a.png".
  const auto at = ToLowerAscii(turned).find("/assets");
  return at == std::string::npos ? turned : turned.substr(at + 1);
}

std::string FileUtils::MakeMetaPathFromSourcePath(std::string_view path) {
  return std::string(path) + ".meta";
}

std::string FileUtils::MakeSourceAssetMetaPath(std::string_view path) {
  return MakeMetaPathFromSourcePath(MakeSourceAssetPath(path));
}

std::string FileUtils::MakeLocalizedPathFromSourcePath(std::string_view localeName, std::string_view path,
                                                       std::string_view defaultLocaleName) {
  const auto slash = path.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto folderSlash = folder.rfind('/');
  const std::string_view lastSegment =
      folderSlash == std::string_view::npos ? folder : folder.substr(folderSlash + 1);
  // Only the innermost folder is compared. With the default "zhCN", "Assets/Strings/zhCN/ui.txt"
  // drops that folder before "enUS" is added, while "Assets/Strings/ui.txt" keeps "Strings" and
  // gets "enUS" below it; both end as "Assets/Strings/enUS/ui.txt".
  if (lastSegment == defaultLocaleName) {
    folder = folderSlash == std::string_view::npos ? std::string_view{} : folder.substr(0, folderSlash);
  }
  return std::string(folder) + "/" + std::string(localeName) + "/" + std::string(file);
}

}  // namespace Quillon
