#include "framework/net/version_document.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/core/general_utils.h"

namespace Quillon {

using nlohmann::json;

std::optional<Version> Version::Parse(std::string_view text) {
  Version version;
  std::size_t start = 0;
  while (true) {
    const std::size_t point = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, point - start);
    int value = 0;
    if (part.empty() || part.size() > 10 || part.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    version.m_components.push_back(value);
    if (version.m_components.size() > 4) return std::nullopt;
    if (point == text.size()) break;
    start = point + 1;
  }
  if (version.m_components.size() < 2) return std::nullopt;
  return version;
}

Version Version::Leading(std::size_t count) const {
  Version leading;
  leading.m_components.assign(
      m_components.begin(),
      m_components.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_components.size())));
  return leading;
}

std::string Version::ToString() const {
  std::string text;
  for (const int component : m_components) {
    if (!text.empty()) text += '.';
    text += std::to_string(component);
  }
  return text;
}

namespace {

bool ReadSwitch(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return GeneralUtils::ForceBool(value.get_ref<const std::string&>());
  return false;
}

engine::Result<std::optional<Version>> ReadVersion(const json& section, const char* key) {
  const auto found = section.find(key);
  if (found == section.end()) return std::optional<Version>();
  if (!found->is_string()) return engine::Error{std::string("\"") + key + "\" is not a text"};
  const std::string& text = found->get_ref<const std::string&>();
  if (text.empty()) return std::optional<Version>();
  std::optional<Version> version = Version::Parse(text);
  if (!version) return engine::Error{std::string("\"") + key + "\" is not a dotted version: " + text};
  return version;
}

// Reads the keys of one section over what earlier sections gave.
engine::Result<void> ReadSection(const json& section, VersionDocument& document) {
  auto version = ReadVersion(section, "version");
  if (!version) return engine::Error{version.error()};
  if (version.value()) document.version = version.value();
  auto testVersion = ReadVersion(section, "testVersion");
  if (!testVersion) return engine::Error{testVersion.error()};
  if (testVersion.value()) document.testVersion = testVersion.value();
  if (const auto url = section.find("appurl"); url != section.end()) {
    document.appUrl = url->is_string() ? url->get<std::string>() : std::string();
  }
  if (const auto required = section.find("required"); required != section.end()) {
    document.required = ReadSwitch(*required);
  }
  if (const auto jump = section.find("jumpBrowser"); jump != section.end()) {
    document.jumpBrowser = ReadSwitch(*jump);
  }
  if (const auto list = section.find("whiteList"); list != section.end() && list->is_array()) {
    std::set<std::string> devices;
    for (const json& entry : *list) {
      if (entry.is_string()) devices.insert(entry.get<std::string>());
    }
    if (!devices.empty()) document.whiteLists.push_back(std::move(devices));
  }
  return engine::Result<void>::Ok();
}

engine::Result<json> ParseObject(std::string_view text, const char* what) {
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return engine::Error{std::string(what) + " is not JSON"};
  if (!value.is_object()) return engine::Error{std::string(what) + " is not a JSON object"};
  return value;
}

}  // namespace

engine::Result<VersionDocument> VersionDocument::Read(std::string_view text, std::string_view bundleVersion,
                                                      std::string_view bundleIdentifier) {
  if (text.size() > MAX_TEXT_BYTES) {
    return engine::Error{"the document is longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes"};
  }
  auto root = ParseObject(text, "the document");
  if (!root) return engine::Error{root.error()};
  const json* section = &root.value();
  if (const auto forVersion = section->find(std::string(bundleVersion));
      !bundleVersion.empty() && forVersion != section->end() && forVersion->is_object() &&
      !forVersion->empty()) {
    section = &*forVersion;
  }
  VersionDocument document;
  if (auto read = ReadSection(*section, document); !read) return engine::Error{read.error()};

  const auto forPackage =
      bundleIdentifier.empty() ? section->end() : section->find(std::string(bundleIdentifier));
  if (forPackage == section->end()) return document;
  if (forPackage->is_object()) {
    if (auto read = ReadSection(*forPackage, document); !read) return engine::Error{read.error()};
  } else if (forPackage->is_string()) {
    auto package = ParseObject(forPackage->get_ref<const std::string&>(), "the package section");
    if (!package) return engine::Error{package.error()};
    if (auto read = ReadSection(package.value(), document); !read) return engine::Error{read.error()};
  } else {
    return engine::Error{"the package section is neither an object nor the text of one"};
  }
  return document;
}

}  // namespace Quillon
