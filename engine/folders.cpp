/*
 * Resolves four folder paths lazily and remembers them for the process. Getters name a field and
 * its default function to a shared reader, which computes the default on first use; setters store
 * an override in the same field. Resetting empties the fields, so the defaults are worked out
 * again on the next read.
 */
#include "engine/folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/singleton.h"

namespace engine {
namespace {

constexpr const char* kApplicationFolder = "card_client";

struct FolderState {
  using KeptByResetAll = void;
  std::mutex mutex;
  std::optional<std::string> persistentData;
  std::optional<std::string> streamingAssets;
  std::optional<std::string> temporaryCache;
  std::optional<std::string> data;

  void Reset() {
    std::lock_guard lock(mutex);
    persistentData.reset();
    streamingAssets.reset();
    temporaryCache.reset();
    data.reset();
  }
};

FolderState& FoldersState() { return Singleton<FolderState>::Instance(); }

// The fallback runs with the mutex held, so a default function must not call one of the getters.
// Its result is kept: later changes to the environment or the working folder go unnoticed until a
// reset.
std::string Read(std::optional<std::string> FolderState::*field, std::string (*fallback)()) {
  FolderState& state = FoldersState();
  std::lock_guard lock(state.mutex);
  if (!(state.*field)) state.*field = fallback();
  return *(state.*field);
}

// An empty path still counts as set, so Read then returns it instead of the default.
void FoldersWrite(std::optional<std::string> FolderState::*field, std::string path) {
  FolderState& state = FoldersState();
  std::lock_guard lock(state.mutex);
  state.*field = std::move(path);
}

std::string Generic(const std::filesystem::path& path) { return path.generic_string(); }

std::filesystem::path WorkingFolder() {
  // The error_code overload reports failure without throwing, for instance when the working folder
  // has been deleted; "." then stands in.
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : folder;
}

}  // namespace

std::string Folders::PersistentData() { return Read(&FolderState::persistentData, &DefaultPersistentData); }
std::string Folders::StreamingAssets() {
  return Read(&FolderState::streamingAssets, &DefaultStreamingAssets);
}
std::string Folders::TemporaryCache() { return Read(&FolderState::temporaryCache, &DefaultTemporaryCache); }
std::string Folders::Data() { return Read(&FolderState::data, &DefaultData); }

void Folders::SetPersistentData(std::string path) {
  FoldersWrite(&FolderState::persistentData, std::move(path));
}
void Folders::SetStreamingAssets(std::string path) {
  FoldersWrite(&FolderState::streamingAssets, std::move(path));
}
void Folders::SetTemporaryCache(std::string path) {
  FoldersWrite(&FolderState::temporaryCache, std::move(path));
}
void Folders::SetData(std::string path) { FoldersWrite(&FolderState::data, std::move(path)); }

void Folders::Reset() { Singleton<FolderState>::Reset(); }

std::string Folders::DefaultPersistentData() {
  // A variable that is set but empty is treated as unset. With XDG_DATA_HOME=/x the result is
  // /x/card_client; without it, HOME=/home/u gives /home/u/.local/share/card_client; with neither,
  // the folder lies under the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return Generic(std::filesystem::path(xdg) / kApplicationFolder);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return Generic(std::filesystem::path(home) / ".local" / "share" / kApplicationFolder);
  }
  return Generic(WorkingFolder() / "PersistentData");
}

std::string Folders::DefaultData() { return Generic(WorkingFolder()); }

std::string Folders::DefaultStreamingAssets() { return Generic(WorkingFolder() / "Data"); }

std::string Folders::DefaultTemporaryCache() {
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  // The lookup fails when, say, TMPDIR names a folder that does not exist.
  if (error) temp = "/tmp";
  return Generic(temp / kApplicationFolder);
}

}  // namespace engine
