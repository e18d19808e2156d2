// The build's and the device's values that every account-centre request carries: the platform number and
// region the build was made for, the client version, the account-centre base address, the device id, the
// local resource version and the login channel. Main thread only.
//
//   Platform      0 develop (IsDevelopMode), 1 mainland test (IsMainland), 2 regional (the shipped build);
//                 another number has no account centre
//   CenterURL     the platform's base address, ending in "/"; a request's address is it + the path. Only
//                 https is taken outside a development build, but for a loopback host (the local peer)
//   deviceUniqueIdentifier  the stored "DeviceUniqueIdentifier", made once per installation as a random
//                 lower-case GUID
//   resVersion    the stored "ResVersion", cached once it is not 0
//   GoogleLogin, FacebookLogin   the outside providers' sign-in (sign_in_providers.h): on success the
//                 channel (1 or 2) and "IsLoginWithGoogle" / "IsLoginWithFacebook" 1, and the callback gets
//                 "Google|" or "Facebook|" + the e-mail; on a failure a tip, the preference 0 and no callback
//   LogOut        signs out of the provider of the channel (1 or 2) and sets its preference to 0
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/singleton.h"

namespace game {

struct PlatformDataConst {
  static constexpr std::string_view ResVersion = "ResVersion";
  static constexpr std::string_view DeviceUniqueIdentifier = "DeviceUniqueIdentifier";
  static constexpr std::string_view IsLoginWithGoogle = "IsLoginWithGoogle";
  static constexpr std::string_view IsLoginWithFacebook = "IsLoginWithFacebook";
};

struct SocialLoginResult;

struct PlatformConst {
  static constexpr std::int32_t LOCAL_SOURCE = 0;
  static constexpr std::int32_t LOCAL_PUBLIC = 1;
};

class PlatformModel {
 public:
  static PlatformModel& Instance() { return engine::Singleton<PlatformModel>::Instance(); }

  PlatformModel();

  // The build's values of a platform number.
  static bool IsDevelopModeOf(int platform) { return platform < 1; }
  static bool IsMainlandOf(int platform) { return platform == 1; }
  static std::string CenterURLOf(int platform);
  // Whether a build of the platform may talk to the account centre at url: an absolute http(s) address
  // ending in "/", and https unless the build is a development one or the host is this machine.
  static bool IsAllowedCenterURL(std::string_view url, int platform);

  int Platform() const { return m_platform; }
  bool IsDevelopMode() const { return IsDevelopModeOf(m_platform); }
  bool IsMainland() const { return IsMainlandOf(m_platform); }

  const std::string& version() const { return m_version; }
  const std::string& CenterURL() const { return m_centerURL; }
  // Points the client at another account centre (the local peer); false, changing nothing, for an
  // address the build may not use.
  bool setCenterURL(std::string_view url);

  std::int32_t Channel() const { return m_channel; }
  void setChannel(std::int32_t channel) { m_channel = channel; }

  std::string deviceUniqueIdentifier() const;
  std::int32_t resVersion();
  void setResVersion(std::int32_t value);

  using OnLoginCallback = std::function<void(const std::string& accountCode)>;
  void GoogleLogin(OnLoginCallback callback);
  void FacebookLogin(OnLoginCallback callback);
  void OnFacebookLoginResult(const SocialLoginResult* result);
  void OnAPIResult(const std::string& rawResult);
  void LogOut();

  // Tests: the values of a build of another platform.
  void UsePlatform(int platform);
  void ResetSingleton() { *this = PlatformModel(); }

 private:
  int m_platform;
  std::string m_version = "0.6.0";
  std::string m_centerURL;
  std::int32_t m_channel = 0;
  std::int32_t m_curResVersion = 0;
  OnLoginCallback m_faceBookLoginCallback;
};

}  // namespace game
