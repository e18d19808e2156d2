// Test helper: a fresh folder that stands in for the persistent data and shipped data folders while alive.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/folders.h"

namespace Quillon {

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    m_root = std::filesystem::temp_directory_path() /
             ("quillon-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "data");
    std::filesystem::create_directories(m_root / "shipped");
    engine::Folders::SetPersistentData(Persistent());
    engine::Folders::SetStreamingAssets(Shipped());
  }
  ~ScratchFolder() {
    engine::Folders::Reset();
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Root() const { return m_root.string(); }
  std::string Persistent() const { return (m_root / "data").string(); }
  std::string Shipped() const { return (m_root / "shipped").string(); }

  // Writes a file below the root ("data/log.config") and returns its full path.
  std::string Write(std::string_view relativePath, std::string_view text) const {
    const std::filesystem::path path = m_root / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The file's bytes, or the empty text when it is missing.
  std::string Read(std::string_view relativePath) const {
    std::ifstream in(m_root / relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(std::string_view relativePath) const { return std::filesystem::exists(m_root / relativePath); }

 private:
  std::filesystem::path m_root;
};

// "W 09:05:03.1250000 text" as "W text"; empty when the line has no time of day after its prefix.
inline std::string WithoutTimeOfDay(std::string_view line) {
  auto digits = [&](std::size_t at, std::size_t count) {
    if (line.size() < at + count) return false;
    for (std::size_t i = at; i < at + count; ++i) {
      if (line[i] < '0' || line[i] > '9') return false;
    }
    return true;
  };
  if (!digits(2, 2) || line.substr(4, 1) != ":" || !digits(5, 2) || line.substr(7, 1) != ":" || !digits(8, 2))
    return "";
  std::size_t end = 10;
  if (line.substr(10, 1) == ".") {
    if (!digits(11, 7)) return "";
    end = 18;
  }
  if (line.substr(end, 1) != " ") return "";
  return std::string(line.substr(0, 2)) + std::string(line.substr(end + 1));
}

}  // namespace Quillon
