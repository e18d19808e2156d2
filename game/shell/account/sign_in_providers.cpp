#include "game/shell/account/sign_in_providers.h"

#include <nlohmann/json.hpp>

#include "engine/singleton.h"
#include "framework/settings/vars.h"

namespace game {

namespace {

class StandInGameServices final : public GameServicesProvider {
 public:
  explicit StandInGameServices(std::string email) : m_email(std::move(email)) {}

  void Authenticate(std::function<void(bool success, const std::string& message)> done) override {
    m_signedIn = !m_email.empty();
    done(m_signedIn, m_signedIn ? "" : "no game-services account on this device");
  }
  std::string userName() const override { return m_signedIn ? "Player" : ""; }
  std::string Email() const override { return m_signedIn ? m_email : ""; }
  std::string IdToken() const override { return m_signedIn ? "stand-in" : ""; }
  void SignOut() override { m_signedIn = false; }

 private:
  std::string m_email;
  bool m_signedIn = false;
};

class StandInSocialNetwork final : public SocialNetworkProvider {
 public:
  explicit StandInSocialNetwork(std::string email) : m_email(std::move(email)) {}

  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const SocialLoginResult* result)> done) override {
    m_loggedIn = true;
    SocialLoginResult result;
    result.rawResult = R"({"access_token":"stand-in"})";
    done(&result);
  }
  bool IsLoggedIn() const override { return m_loggedIn; }
  void API(const std::string&, std::function<void(const std::string& rawResult)> done) override {
    nlohmann::json profile = {{"id", "1"}, {"name", "Player"}};
    if (!m_email.empty()) profile["email"] = m_email;
    done(profile.dump());
  }
  void LogOut() override { m_loggedIn = false; }

 private:
  std::string m_email;
  bool m_loggedIn = false;
};

}  // namespace

std::shared_ptr<GameServicesProvider> MakeStandInGameServices(std::string email) {
  return std::make_shared<StandInGameServices>(std::move(email));
}

std::shared_ptr<SocialNetworkProvider> MakeStandInSocialNetwork(std::string email) {
  return std::make_shared<StandInSocialNetwork>(std::move(email));
}

SignInProviders& SignInProviders::Get() { return engine::Singleton<SignInProviders>::Instance(); }

SignInProviders::SignInProviders() { Reset(); }

void SignInProviders::Reset() {
  gameServices = MakeStandInGameServices(Quillon::Vars::Key("SignIn.GameServicesEmail").GetStr(""));
  socialNetwork = MakeStandInSocialNetwork(Quillon::Vars::Key("SignIn.SocialNetworkEmail").GetStr(""));
}

}  // namespace game
