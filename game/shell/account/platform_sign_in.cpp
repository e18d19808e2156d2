// PlatformModel's sign-in with the outside providers.
#include <nlohmann/json.hpp>

#include "engine/preferences.h"
#include "game/config/loc_text.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/session_services.h"
#include "game/shell/account/sign_in_providers.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {

constexpr std::int32_t kGameServicesChannel = 1;
constexpr std::int32_t kSocialNetworkChannel = 2;

void ShowTips(const std::string& text) {
  if (const auto& show = ShellSeams::Get().popupManager.showTips) show(text);
}

void PlatformSignInShowWait(bool visible) {
  if (const auto& show = SessionServices::Get().showWait) show(visible);
}

void SetPreference(std::string_view key, int value) { engine::Preferences::Instance().SetInt(key, value); }

}  // namespace

void PlatformModel::GoogleLogin(OnLoginCallback callback) {
  const std::shared_ptr<GameServicesProvider> provider = SignInProviders::Get().gameServices;
  if (!provider) return;
  PlatformSignInShowWait(true);
  provider->Authenticate(
      [this, provider, callback = std::move(callback)](bool success, const std::string& message) {
        PlatformSignInShowWait(false);
        if (!success) {
          GameLog::Dev().Debug("登录失败{0}", message);
          ShowTips(message);
          SetPreference(PlatformDataConst::IsLoginWithGoogle, 0);
          provider->SignOut();
          return;
        }
        GameLog::Dev().Debug("userName:{0}", provider->userName());
        GameLog::Dev().Debug("登录成功");
        setChannel(kGameServicesChannel);
        const std::string email = provider->Email();
        (void)provider->IdToken();  // fetched as the kit hands it out; nothing reads it
        SetPreference(PlatformDataConst::IsLoginWithGoogle, 1);
        if (callback) callback("Google|" + email);
      });
}

void PlatformModel::FacebookLogin(OnLoginCallback callback) {
  const std::shared_ptr<SocialNetworkProvider> provider = SignInProviders::Get().socialNetwork;
  if (!provider) return;
  m_faceBookLoginCallback = std::move(callback);
  provider->LogInWithReadPermissions({"public_profile", "email"}, [this](const SocialLoginResult* result) {
    OnFacebookLoginResult(result);
  });
}

void PlatformModel::OnFacebookLoginResult(const SocialLoginResult* result) {
  const std::shared_ptr<SocialNetworkProvider> provider = SignInProviders::Get().socialNetwork;
  if (!result) {
    ShowTips(LocText::GetLocString("UI_Login_6", "Null Response"));
  } else if (!result->error.empty()) {
    ShowTips(LocText::GetLocString("UI_Login_6", result->error));
  } else if (result->cancelled) {
    ShowTips(LocText::GetLocString("UI_Login_7", result->rawResult));
  } else if (!result->rawResult.empty()) {
    if (provider && provider->IsLoggedIn()) {
      GameLog::Dev().Info("the social network reports a logged-in user");
      provider->API("me?fields=id,name,gender,picture,email",
                    [this](const std::string& rawResult) { OnAPIResult(rawResult); });
    } else {
      ShowTips(LocText::GetLocString("UI_Login_8"));
      GameLog::Dev().Info("the social network reports no logged-in user");
    }
  } else {
    ShowTips(LocText::GetLocString("UI_Login_6", "Empty Response"));
  }
}

void PlatformModel::OnAPIResult(const std::string& rawResult) {
  const nlohmann::json profile = nlohmann::json::parse(rawResult, nullptr, false);
  if (!profile.is_object()) return;
  const auto email = profile.find("email");
  if (email != profile.end() && email->is_string()) {
    SetPreference(PlatformDataConst::IsLoginWithFacebook, 1);
    setChannel(kSocialNetworkChannel);
    if (m_faceBookLoginCallback) m_faceBookLoginCallback("Facebook|" + email->get<std::string>());
    return;
  }
  // Without an e-mail there is no account code: the provider's session is ended too.
  SetPreference(PlatformDataConst::IsLoginWithFacebook, 0);
  if (const auto provider = SignInProviders::Get().socialNetwork) provider->LogOut();
  ShowTips(LocText::GetLocString("UI_Login_6", "Call API Error:" + rawResult));
}

void PlatformModel::LogOut() {
  const SignInProviders& providers = SignInProviders::Get();
  if (m_channel == kSocialNetworkChannel) {
    if (providers.socialNetwork) providers.socialNetwork->LogOut();
    SetPreference(PlatformDataConst::IsLoginWithFacebook, 0);
  } else if (m_channel == kGameServicesChannel) {
    if (providers.gameServices) providers.gameServices->SignOut();
    SetPreference(PlatformDataConst::IsLoginWithGoogle, 0);
  }
}

}  // namespace game
