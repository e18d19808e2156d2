// The application's folders: persistent data (writable, kept), streaming assets (shipped bundles), temporary
// cache.
#pragma once

#include <string>

namespace engine {

// Process-wide folder paths. The defaults suit a desktop run; the client overrides them from
// "--data" and "--content", and tests point them at scratch folders. Nothing here creates a folder.
class Folders {
 public:
  static std::string PersistentData();
  static std::string StreamingAssets();
  static std::string TemporaryCache();
  // The application's own data: on Android the package it was installed from (an archive), elsewhere a
  // folder. On Android the streaming-assets path is a URL into that package ("jar:file://<package>!/assets").
  static std::string Data();

  static void SetPersistentData(std::string path);
  static void SetStreamingAssets(std::string path);
  static void SetTemporaryCache(std::string path);
  static void SetData(std::string path);

  // Back to the defaults (tests).
  static void Reset();

  static std::string DefaultPersistentData();   // $XDG_DATA_HOME or ~/.local/share, then "card_client"
  static std::string DefaultStreamingAssets();  // "Data" in the working folder
  static std::string DefaultTemporaryCache();   // the system temporary folder, then "card_client"
  static std::string DefaultData();             // the working folder
};

}  // namespace engine
