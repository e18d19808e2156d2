// The resource updater's work on files, one file a call, so that its routine can take one step a frame:
//
//   ApplyUnpackedFile   one file of the unpacking folder into the cache: "<name>.patch" patches
//                       <cache>/<platform>/<name> (from the packaged copy when the cache has none) through
//                       BinaryPatch; "bundle.json", "BundleType.json" and "MD5.json" replace their namesakes
//                       directly in the cache; any other file replaces <cache>/<platform>/<name>
//   CheckListedFile     one item of "MD5.json": the cached file's digest must be the listed one; a file the
//                       cache lacks is still the packaged copy and is not checked
//   TransByteLen        a size as "1023B", "1K", "1M", "1G" (truncated, no decimals)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/result.h"
#include "game/shell/updater/md5_item.h"

namespace game {

struct UpdateFolders {
  std::string cache;     // FileUtils::CachedFileFolder()
  std::string platform;  // FileUtils::PlatformName()
  std::string Temp() const { return cache + "/tmp"; }
  std::string PlatformFolder() const { return cache + "/" + platform; }
};

// Why a file could not be applied: the patch itself was refused, or there was nothing to patch.
struct ApplyFailure {
  enum class Kind { PatchRefused, NothingToPatch, FileSystem };
  Kind kind;
  std::string error;
};

// Empty on success.
std::optional<ApplyFailure> ApplyUnpackedFile(const std::string& unpackedFile, const UpdateFolders& folders);

struct ListedFileCheck {
  enum class Outcome { Matches, Differs, NotCached };
  Outcome outcome;
  std::string path;  // <cache>/<platform>/<file>
};
ListedFileCheck CheckListedFile(const MD5Item& item, const UpdateFolders& folders);

std::string TransByteLen(std::int64_t len);

}  // namespace game
