// The published versions document "version.txt": one JSON object, read for one installed application.
//
//   {"version": "1.2.3.45",                 latest client version (three numbers) and assets version (fourth)
//    "testVersion": "1.2.4.3",              the same for the devices of "whiteList"
//    "appurl": "https://.../game.apk",      the new package, or its store page
//    "required": true, "jumpBrowser": "1",  booleans, or texts read as GeneralUtils::ForceBool does
//    "whiteList": ["device id", ...],
//    "1.2.3": {...},                        for that application version: read in place of the root
//    "com.maker.game": {...} or "{...}"}    for that package: its keys replace those read before
//
// A document that is not an object, a version that is not a dotted version, a package section that is
// neither an object nor the JSON text of one, or a text longer than MAX_TEXT_BYTES is refused with the
// reason.
#pragma once

#include <compare>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace Quillon {

// A dotted version of two to four non-negative numbers. Versions compare component by component; a missing
// component ranks below any present one (1.2 < 1.2.0).
class Version {
 public:
  static std::optional<Version> Parse(std::string_view text);

  int Component(std::size_t index) const { return index < m_components.size() ? m_components[index] : -1; }
  std::size_t ComponentCount() const { return m_components.size(); }
  // The first `count` components.
  Version Leading(std::size_t count) const;
  std::string ToString() const;

  friend std::strong_ordering operator<=>(const Version&, const Version&) = default;
  friend bool operator==(const Version&, const Version&) = default;

 private:
  std::vector<int> m_components;
};

// What a document gives; each field is none when no section read had the key.
struct VersionDocument {
  static constexpr std::size_t MAX_TEXT_BYTES = 1u << 20;

  std::optional<Version> version;
  std::optional<Version> testVersion;  // an empty text is no test version
  std::optional<std::string> appUrl;   // a value that is not a text reads as the empty text
  std::optional<bool> required;
  std::optional<bool> jumpBrowser;
  // Each section's "whiteList" of at least one text, in the order the sections were read.
  std::vector<std::set<std::string>> whiteLists;

  static engine::Result<VersionDocument> Read(std::string_view text, std::string_view bundleVersion,
                                              std::string_view bundleIdentifier);
};

}  // namespace Quillon
