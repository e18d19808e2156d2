// The patch manifest "update.txt": one record a line, three fields separated by ';'.
//
//   flag;version;12          the assets version the manifest describes
//   flag;required;true       whether the update may not be skipped
//   remap;ui+icon;ui_extra   the bundle that holds an asset ("<bundle>+<asset>" to a bundle name)
//   ui/main.bundle;5120;<md5>  a file: its path below the cache folder, its size and the MD5 of its bytes
//
// Reading stops at the first line without three fields (logged "Bad update manifest"), keeping what came
// before. A file line whose name is empty or would leave the cache folder, has no '.' in its file name, whose
// size is negative or a number beyond 32 bits, or whose md5 is shorter than the 7 characters of its address
// tag is refused (logged) and skipped. Digests compare in either letter case.
// Texts longer than MAX_TEXT_BYTES and manifests of more than MAX_ITEMS files are refused whole.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quillon {

struct UpdateItem {
  std::string fileName;
  std::int32_t size = 0;
  std::string md5;

  // "{name};{size};{md5}"
  std::string ToString() const;
  // Whether a digest in hexadecimal, in either letter case, is this item's.
  bool HasDigest(std::string_view digest) const;
  friend bool operator==(const UpdateItem&, const UpdateItem&) = default;
};

// Names in the order they were first added; a later entry of a name replaces its value in place.
template <class Value>
class InsertionOrderedMap {
 public:
  void Set(const std::string& key, Value value) {
    const auto [found, added] = m_index.try_emplace(key, m_entries.size());
    if (added) {
      m_entries.emplace_back(key, std::move(value));
    } else {
      m_entries[found->second].second = std::move(value);
    }
  }
  const Value* Find(std::string_view key) const {
    const auto found = m_index.find(std::string(key));
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
  }
  const std::vector<std::pair<std::string, Value>>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

 private:
  std::vector<std::pair<std::string, Value>> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

class UpdateManifest {
 public:
  static constexpr std::size_t MAX_TEXT_BYTES = 16u << 20;
  static constexpr std::size_t MAX_ITEMS = 200000;

  // Reads the file; false (logged) when it cannot be read or is too long. A missing file reads as empty.
  bool Load(const std::string& path);
  // False when the text is refused whole (too long, too many files); a bad line is not a refusal.
  bool Parse(std::string_view text);
  bool Parse(std::istream& reader);
  // A version of 0 or more replaces this manifest's first. False (logged) when the file cannot be written;
  // it is written whole or not at all.
  bool Save(const std::string& path, int version);
  std::string ToString() const;

  // The version of the manifest file, 0 without one.
  static int GetVersion(const std::string& path);

  // The items of this manifest that `other` lacks or lists with another md5, in this manifest's order.
  std::vector<UpdateItem> CompareDifference(const UpdateManifest& other) const;
  bool Contains(const UpdateItem& item) const;
  void UpdateData(const std::vector<UpdateItem>& items);
  // Lists a shipped file by its path below the shipped data folder, its length and its digest.
  bool AddFile(const std::string& path);

  // True for a file line's fields that name a file this updater may fetch and write.
  static bool IsAcceptedItem(const UpdateItem& item);

  int version() const { return m_version; }
  bool isRequired() const { return m_isRequired; }
  const InsertionOrderedMap<UpdateItem>& items() const { return m_itemDict; }
  // None until the first remap line.
  const std::optional<InsertionOrderedMap<std::string>>& GetRemapBundleDic() const {
    return m_remapBundleNameDic;
  }

 private:
  int m_version = 0;
  bool m_isRequired = true;
  InsertionOrderedMap<UpdateItem> m_itemDict;
  std::optional<InsertionOrderedMap<std::string>> m_remapBundleNameDic;
};

}  // namespace Quillon
