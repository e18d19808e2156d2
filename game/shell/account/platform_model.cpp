/*
 * Holds which platform the client runs as, the account centre URL that goes with it, and two
 * values kept in the preferences: the device id and the resource version. Changing the platform
 * resets the URL, while setCenterURL replaces it only if IsAllowedCenterURL accepts the new one
 * for the current platform.
 */
#include "game/shell/account/platform_model.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <random>

#include "engine/preferences.h"
#include "framework/settings/vars.h"

// The account centres of the three builds; settings of the build.
#ifndef CLIENT_CENTER_URL_DEVELOP
#define CLIENT_CENTER_URL_DEVELOP "http://127.0.0.1:8790/"
#endif
#ifndef CLIENT_CENTER_URL_MAINLAND
#define CLIENT_CENTER_URL_MAINLAND "https://center-test.invalid/"
#endif
#ifndef CLIENT_CENTER_URL_REGIONAL
#define CLIENT_CENTER_URL_REGIONAL "https://center.invalid/"
#endif

namespace game {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string NewGuid() {
  std::random_device device;
  // Two 32-bit draws form one 64-bit seed.
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::array<unsigned char, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
  std::string text;
  char digits[3];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes give the usual groups of 8-4-4-4-12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

}  // namespace

// The URL is computed from m_platform, so the class must declare m_platform before m_centerURL.
PlatformModel::PlatformModel() : m_platform(Quillon::Vars::Platform), m_centerURL(CenterURLOf(m_platform)) {}

std::string PlatformModel::CenterURLOf(int platform) {
  switch (platform) {
    case 0:
      return CLIENT_CENTER_URL_DEVELOP;
    case 1:
      return CLIENT_CENTER_URL_MAINLAND;
    case 2:
      return CLIENT_CENTER_URL_REGIONAL;
    default:
      return "";
  }
}

// The URL must end in a slash, since request paths such as "role" are appended to it. Https is
// accepted for any host, plain http only on a develop platform or for this machine itself.
bool PlatformModel::IsAllowedCenterURL(std::string_view url, int platform) {
  if (url.empty() || url.back() != '/') return false;
  std::string_view rest;
  bool secure = false;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
    secure = true;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const std::size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // Text before an '@' is user information and not the host, so such a URL is refused.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  if (secure || IsDevelopModeOf(platform)) return true;
  std::string_view host = authority;
  // An IPv6 host contains colons, so it is cut after its bracket: "[::1]:8790" gives "[::1]".
  // Without a closing bracket, npos + 1 wraps to 0 and the host becomes empty, which is refused.
  if (host.front() == '[') {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // Compared as a whole, so a longer name that merely begins with "localhost" does not pass.
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// On false the previous URL stays in use.
bool PlatformModel::setCenterURL(std::string_view url) {
  if (!IsAllowedCenterURL(url, m_platform)) return false;
  m_centerURL = std::string(url);
  return true;
}

void PlatformModel::UsePlatform(int platform) {
  m_platform = platform;
  m_centerURL = CenterURLOf(platform);
}

std::string PlatformModel::deviceUniqueIdentifier() const {
  engine::Preferences& preferences = engine::Preferences::Instance();
  std::string id = preferences.GetString(PlatformDataConst::DeviceUniqueIdentifier);
  // Created on first use and stored, so later calls return the same id.
  if (id.empty()) {
    id = NewGuid();
    preferences.SetString(PlatformDataConst::DeviceUniqueIdentifier, id);
    (void)preferences.Save();
  }
  return id;
}

std::int32_t PlatformModel::resVersion() {
  // 0 stands for not read yet; a stored version of 0 is therefore looked up again at each call.
  if (m_curResVersion == 0)
    m_curResVersion = engine::Preferences::Instance().GetInt(PlatformDataConst::ResVersion);
  return m_curResVersion;
}

void PlatformModel::setResVersion(std::int32_t value) {
  // The cached copy changes together with the stored one; otherwise resVersion would go on
  // returning the old number.
  m_curResVersion = value;
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetInt(PlatformDataConst::ResVersion, value);
  (void)preferences.Save();
}

}  // namespace game
