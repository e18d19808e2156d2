/*
 * Turns manifest text into flags, remaps and file items, compares two manifests, and writes one
 * back. Text from a file, stream or string passes a length limit and is then split by ForEachLine
 * and Fields, which GetVersion shares so that it can read a version without building a manifest.
 * Parsing adds to what the object already holds and clears nothing, so a fresh reading needs a
 * fresh object. ToString writes a form that Parse reads back to the same content, and Save puts
 * that form on disk through a temporary neighbour.
 */
#include "framework/net/update_manifest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/net/safe_file_name.h"

namespace Quillon {

namespace fs = std::filesystem;

namespace {

// The characters pass through unsigned char because std::tolower is undefined for negative values,
// which plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The three fields of a line, or none for any other count.
std::optional<std::array<std::string_view, 3>> Fields(std::string_view line) {
  const std::size_t first = line.find(';');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(';', first + 1);
  // A third semicolon is refused like a missing second one: "a;b" and "a;b;c;d" both give none,
  // while ";;" gives three empty fields.
  if (second == std::string_view::npos || line.find(';', second + 1) != std::string_view::npos)
    return std::nullopt;
  // The views point into the caller's text, so they must not outlive it.
  return std::array<std::string_view, 3>{line.substr(0, first), line.substr(first + 1, second - first - 1),
                                         line.substr(second + 1)};
}

// A size as the manifest gives it: like ForceInt (0 for what is no number), except that a whole number
// beyond 32 bits is none, since reading it as 0 would make its file impossible to fetch.
std::optional<std::int32_t> SizeField(std::string_view text) {
  std::int32_t size = 0;
  if (GeneralUtils::TryParseInt(text, size)) return size;
  std::string_view digits = text;
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
  // Drops one sign only, so "-99999999999" still counts as a whole number, while "--5" does not.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const bool wholeNumber = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                          [](char c) { return c >= '0' && c <= '9'; });
  // The parse above has already failed, so a field of nothing but digits must be out of range.
  // "99999999999" therefore gives none, while "x" and an empty field give 0.
  if (wholeNumber) return std::nullopt;
  return 0;
}

// Calls `line` for each line without its line end; stops when it returns false.
template <class Visit>
void ForEachLine(std::string_view text, Visit line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts: start then becomes size + 1 and the loop ends.
    // Text that ends in a line end yields no extra empty line.
    if (end == std::string_view::npos) end = text.size();
    std::string_view current = text.substr(start, end - start);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    if (!line(current)) return;
    start = end + 1;
  }
}

// The file's text, or none (with the reason) when it is missing, unreadable or longer than the bound.
std::optional<std::string> ReadManifestFile(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open " + path;
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read is usually short and sets the fail state, yet its bytes count. They are
    // appended before the loop tests the stream again.
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so a huge file costs at most one block of memory beyond the limit.
    if (text.size() > UpdateManifest::MAX_TEXT_BYTES) {
      why = path + " is longer than " + std::to_string(UpdateManifest::MAX_TEXT_BYTES) + " bytes";
      return std::nullopt;
    }
  }
  // Reaching the end of the file sets the eof and fail bits but not the bad bit, which is left for
  // real read errors.
  if (in.bad()) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string UpdateItem::ToString() const { return fileName + ";" + std::to_string(size) + ";" + md5; }

bool UpdateItem::HasDigest(std::string_view digest) const {
  // The lengths are compared first because std::equal takes only the start of the second range and
  // would read past a shorter md5.
  return digest.size() == md5.size() &&
         std::equal(digest.begin(), digest.end(), md5.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool UpdateManifest::IsAcceptedItem(const UpdateItem& item) {
  const std::string_view name = item.fileName;
  const std::size_t slash = name.rfind('/');
  // Looks for the dot behind the last slash only, so "folder.d/noextension" is refused. The
  // address tag goes before that dot, and it takes 7 characters of the md5, hence the minimum
  // length.
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  return IsSafeRelativeName(name) && file.find('.') != std::string_view::npos && item.size >= 0 &&
         item.md5.size() >= 7;
}

bool UpdateManifest::Load(const std::string& path) {
  std::error_code missing;
  // Uses the form of exists that does not throw. Parsing empty text changes nothing and returns
  // true.
  if (!fs::exists(path, missing)) return Parse(std::string_view());
  std::string why;
  const std::optional<std::string> text = ReadManifestFile(path, why);
  if (!text) {
    Log::UpdateManager().Error("UpdateManifest.Load() - {0}", why);
    return false;
  }
  return Parse(*text);
}

bool UpdateManifest::Parse(std::istream& reader) {
  std::string text;
  char buffer[8192];
  while (reader) {
    reader.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(reader.gcount()));
    // Leaves the loop with text that is over the limit, so the overload called below refuses and
    // logs it.
    if (text.size() > MAX_TEXT_BYTES) break;
  }
  return Parse(text);
}

bool UpdateManifest::Parse(std::string_view text) {
  if (text.size() > MAX_TEXT_BYTES) {
    Log::UpdateManager().Error("UpdateManifest.Parse() - the manifest is longer than {0} bytes",
                               MAX_TEXT_BYTES);
    return false;
  }
  // Tells apart the two ways reading can stop. A bad line ends it with true, too many files with
  // false. Either way, what was read before stays in the object.
  bool refused = false;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty()) return true;
    const auto fields = Fields(line);
    if (!fields) {
      Log::UpdateManager().Error("Bad update manifest");
      return false;
    }
    const auto [first, second, third] = *fields;
    // Only the keyword is lowered; file names keep their letter case. A line that starts with
    // neither keyword is taken as a file.
    const std::string kind = Lower(first);
    if (kind == "flag") {
      const std::string flag = Lower(second);
      if (flag == "version") {
        m_version = GeneralUtils::ForceInt(third);
      } else if (flag == "required") {
        // Anything but "true" makes the update optional, even "yes". Without this line the update
        // stays required.
        m_isRequired = Lower(third) == "true";
      } else {
        Log::UpdateManager().Error("{0} is unsupported", std::string(second));
      }
    } else if (kind == "remap") {
      // A remap with an empty field is dropped without a log entry. The map is created by the
      // first usable line, so having a value means that there is at least one remap.
      if (!second.empty() && !third.empty()) {
        if (!m_remapBundleNameDic) m_remapBundleNameDic.emplace();
        m_remapBundleNameDic->Set(std::string(second), std::string(third));
      }
    } else {
      const std::optional<std::int32_t> size = SizeField(second);
      // The fields are copied into strings because the item outlives the text. The -1 only fills
      // the gap when the size is none, and such a line is refused below.
      UpdateItem item{std::string(first), size.value_or(-1), std::string(third)};
      if (!size || !IsAcceptedItem(item)) {
        Log::UpdateManager().Error("UpdateManifest.Parse() - refused the file line {0}", std::string(line));
        return true;
      }
      // At the limit, a name that is already listed may still be replaced, since that does not
      // make the map grow.
      if (m_itemDict.size() >= MAX_ITEMS && !m_itemDict.Find(item.fileName)) {
        Log::UpdateManager().Error("UpdateManifest.Parse() - more than {0} files", MAX_ITEMS);
        refused = true;
        return false;
      }
      // Set takes its key by reference and the item by value. Passing item.fileName as the key
      // would leave it emptied by the move before it is used, so the name is copied first.
      const std::string name = item.fileName;
      m_itemDict.Set(name, std::move(item));
    }
    return true;
  });
  return !refused;
}

std::string UpdateManifest::ToString() const {
  std::string text = "flag;version;" + std::to_string(m_version) + "\n";
  // The capital letter does no harm on reading, as Parse lowers the value before comparing it.
  text += std::string("flag;required;") + (m_isRequired ? "True" : "False") + "\n";
  if (m_remapBundleNameDic) {
    for (const auto& [key, bundle] : m_remapBundleNameDic->entries())
      text += "remap;" + key + ";" + bundle + "\n";
  }
  for (const auto& [name, item] : m_itemDict.entries()) text += item.ToString() + "\n";
  return text;
}

bool UpdateManifest::Save(const std::string& path, int version) {
  // A negative version keeps the one already held.
  if (version >= 0) m_version = version;
  const fs::path target(path);
  // The temporary file lies in the same folder as the target, so the rename does not have to cross
  // file systems.
  const fs::path part = target.string() + ".part";
  std::error_code error;
  // The error is not looked at here: if the folder is missing, opening the file below fails and is
  // reported there.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  {
    // The inner block closes the stream before the rename, so buffered text is flushed first and
    // no open handle stands in the way on Windows.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    const std::string text = ToString();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
      Log::UpdateManager().Error("UpdateManifest.Save() - cannot write {0}", part.string());
      fs::remove(part, error);
      return false;
    }
  }
  // Replaces an existing manifest. Until this succeeds the old one is untouched, so a failed write
  // leaves it readable.
  fs::rename(part, target, error);
  if (error) {
    Log::UpdateManager().Error("UpdateManifest.Save() - cannot write {0}: {1}", path, error.message());
    fs::remove(part, error);
    return false;
  }
  return true;
}

int UpdateManifest::GetVersion(const std::string& path) {
  std::string why;
  const std::optional<std::string> text = ReadManifestFile(path, why);
  // The reason is dropped without logging: a missing, unreadable or overlong file simply counts as
  // version 0.
  if (!text) return 0;
  int version = 0;
  ForEachLine(*text, [&](std::string_view line) {
    if (line.empty()) return true;
    const auto fields = Fields(line);
    if (!fields) {
      Log::UpdateManager().Error("Bad update manifest");
      return false;
    }
    if (Lower((*fields)[0]) == "flag" && Lower((*fields)[1]) == "version") {
      version = GeneralUtils::ForceInt((*fields)[2]);
      // Ends the walk at the first version flag. A bad line met before it also ends the walk, with
      // the version still 0.
      return false;
    }
    return true;
  });
  return version;
}

std::vector<UpdateItem> UpdateManifest::CompareDifference(const UpdateManifest& other) const {
  std::vector<UpdateItem> changed;
  // Works one way only: files that just the other manifest lists do not appear in the result.
  for (const auto& [name, item] : m_itemDict.entries()) {
    if (!other.Contains(item)) changed.push_back(item);
  }
  return changed;
}

bool UpdateManifest::Contains(const UpdateItem& item) const {
  const UpdateItem* listed = m_itemDict.Find(item.fileName);
  // The digest alone decides; a different size with the same md5 still counts as contained.
  return listed && listed->HasDigest(item.md5);
}

void UpdateManifest::UpdateData(const std::vector<UpdateItem>& items) {
  // Known names keep their place and get the new item, others go to the end, and nothing is
  // removed.
  for (const UpdateItem& item : items) m_itemDict.Set(item.fileName, item);
}

bool UpdateManifest::AddFile(const std::string& path) {
  std::string name = path;
  const std::string shipped = FileUtils::StreamingAssetsPath();
  // The extra 1 drops the separator: with a shipped folder "/data", the path "/data/ui/a.bundle"
  // becomes "ui/a.bundle". A path from elsewhere keeps its full form.
  if (name.starts_with(shipped) && name.size() > shipped.size()) name = name.substr(shipped.size() + 1);
  // Manifest names use forward slashes, and a name with a backslash would be refused when read
  // back. The file itself is still opened by the original path.
  std::replace(name.begin(), name.end(), '\\', '/');
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // Sizes are stored as signed 32-bit numbers, so 2147483647 bytes is the most that can be listed.
  // The limit is checked before the cast below narrows the value.
  if (!in || error || size > static_cast<std::uintmax_t>(INT32_MAX)) {
    Log::UpdateManager().Error("UpdateManifest.AddFile() - cannot read {0}", path);
    return false;
  }
  m_itemDict.Set(name, UpdateItem{name, static_cast<std::int32_t>(size), CryptoUtils::MD5Encrypt(in)});
  return true;
}

}  // namespace Quillon
