/*
 * Applies one unpacked file to the download cache, checks one cached file against its listed
 * digest, and formats byte sizes. A whole file is moved to its place, while a patch is first
 * turned into a complete new file in the temporary folder and then moved the same way. Failures
 * come back as values, so the caller chooses the message and whether to go on.
 */
#include "game/shell/updater/update_files.h"

#include <filesystem>
#include <fstream>

#include "framework/core/file_utils.h"
#include "framework/core/string_compare.h"
#include "framework/crypto/crypto_utils.h"
#include "game/shell/updater/binary_patch.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPatchExtension = ".patch";

// The comparison is exact, case included; any other name goes to the platform folder.
bool IsCacheRootFile(const std::string& name) {
  return name == "bundle.json" || name == "BundleType.json" || name == "MD5.json";
}

// Replaces `target` by `source`, moved.
std::optional<ApplyFailure> MoveInto(const std::string& source, const std::string& target) {
  // Each call overwrites `error`, so the result is that of the rename. A folder that could not be
  // made shows up there too.
  std::error_code error;
  fs::create_directories(fs::path(target).parent_path(), error);
  fs::remove(target, error);
  fs::rename(source, target, error);
  if (error)
    return ApplyFailure{ApplyFailure::Kind::FileSystem,
                        "cannot move " + source + " to " + target + ": " + error.message()};
  return std::nullopt;
}

// The shipped copy of a file of the platform folder, or none.
std::optional<std::string> PackagedCopy(const std::string& platformFile) {
  try {
    return Quillon::FileUtils::LoadWWW(Quillon::FileUtils::GetFileUrl(platformFile));
  } catch (const Quillon::FileError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<ApplyFailure> ApplyUnpackedFile(const std::string& unpackedFile, const UpdateFolders& folders) {
  const std::string name = fs::path(unpackedFile).filename().string();
  // Lowered before comparing, so "ui.bundle.PATCH" counts as a patch as well.
  const std::string extension = Quillon::ToLowerAscii(fs::path(name).extension().string());
  if (extension != kPatchExtension) {
    return MoveInto(unpackedFile, IsCacheRootFile(name) ? folders.cache + "/" + name
                                                        : folders.PlatformFolder() + "/" + name);
  }
  // Only the last extension goes: "ui.bundle.patch" patches "ui.bundle".
  const std::string baseName = name.substr(0, name.size() - kPatchExtension.size());
  const std::string oldFile = folders.PlatformFolder() + "/" + baseName;
  std::error_code error;
  fs::create_directories(folders.PlatformFolder(), error);
  if (!fs::is_regular_file(oldFile, error)) {
    const std::optional<std::string> packaged = PackagedCopy(folders.platform + "/" + baseName);
    if (!packaged) return ApplyFailure{ApplyFailure::Kind::NothingToPatch, name};
    // The patcher works on files, so the packaged copy is put into the cache first. The stream is
    // a temporary and closes at the end of this statement, before the patcher opens the file.
    std::ofstream(oldFile, std::ios::binary)
        .write(packaged->data(), static_cast<std::streamsize>(packaged->size()));
  }
  // The result is built beside the old file, never over it, so a refused patch leaves the cached
  // file as it was.
  const std::string newFile = folders.Temp() + "/" + baseName;
  if (auto patched = BinaryPatch::ApplyFiles(oldFile, newFile, unpackedFile); !patched) {
    return ApplyFailure{ApplyFailure::Kind::PatchRefused, patched.error()};
  }
  fs::remove(unpackedFile, error);
  return MoveInto(newFile, oldFile);
}

ListedFileCheck CheckListedFile(const MD5Item& item, const UpdateFolders& folders) {
  const std::string path = folders.PlatformFolder() + "/" + item.file;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return {ListedFileCheck::Outcome::NotCached, path};
  std::ifstream in(path, std::ios::binary);
  // The file is digested as a stream, without loading it whole. The listed digest is lowered for
  // the comparison, so a list may write it in either case.
  const std::string digest = Quillon::CryptoUtils::MD5Encrypt(in);
  if (digest != Quillon::ToLowerAscii(item.MD5)) return {ListedFileCheck::Outcome::Differs, path};
  return {ListedFileCheck::Outcome::Matches, path};
}

// Integer division cuts the remainder: 1048575 / 1024 is 1023, so one byte short of a megabyte
// reads "1023K".
std::string TransByteLen(std::int64_t len) {
  if (len < 1024) return std::to_string(len) + "B";
  if (len < 1024 * 1024) return std::to_string(len / 1024) + "K";
  if (len < 1024ll * 1024 * 1024) return std::to_string(len / (1024 * 1024)) + "M";
  return std::to_string(len / (1024ll * 1024 * 1024)) + "G";
}

}  // namespace game
