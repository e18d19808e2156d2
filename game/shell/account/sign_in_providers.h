// The two outside sign-in providers as the client sees them: a game-services account provider and a
// social-network provider, each reporting the player's e-mail address, which becomes the account code
// ("Google|" or "Facebook|" + e-mail). No vendor kit runs here: the stand-ins answer at once from the client
// variables "SignIn.GameServicesEmail" and "SignIn.SocialNetworkEmail", and tests put in their own.
//
//   game services      Authenticate: success with the configured e-mail; without one a failure
//                      ("no game-services account on this device")
//   social network     LogIn: logged in with a raw result; API("me?fields=...") answers the profile as JSON,
//                      its "email" present only when one is configured
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GameServicesProvider {
 public:
  virtual ~GameServicesProvider() = default;
  // Set up to report the e-mail, a server authorisation code (no forced refresh) and an id token, with its
  // debug log on, made the active platform, then the local user authenticated.
  virtual void Authenticate(std::function<void(bool success, const std::string& message)> done) = 0;
  virtual std::string userName() const = 0;
  virtual std::string Email() const = 0;
  virtual std::string IdToken() const = 0;
  virtual void SignOut() = 0;
};

// One answer of the social-network log-in.
struct SocialLoginResult {
  std::string error;       // an error text; empty without one
  bool cancelled = false;  // the player backed out
  std::string rawResult;   // the provider's raw answer
};

class SocialNetworkProvider {
 public:
  virtual ~SocialNetworkProvider() = default;
  // `done` gets no result (nullptr) when the provider has none.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult* result)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  // A GET of the profile query; `done` gets the raw answer text.
  virtual void API(const std::string& query, std::function<void(const std::string& rawResult)> done) = 0;
  virtual void LogOut() = 0;
};

// The providers the sign-in uses; the stand-ins until something else is put in.
struct SignInProviders {
  static SignInProviders& Get();
  SignInProviders();

  std::shared_ptr<GameServicesProvider> gameServices;
  std::shared_ptr<SocialNetworkProvider> socialNetwork;

  // Back to the stand-ins, their e-mails read from the client variables.
  void Reset();
};

// The stand-ins: an empty e-mail is an account the provider does not know.
std::shared_ptr<GameServicesProvider> MakeStandInGameServices(std::string email);
std::shared_ptr<SocialNetworkProvider> MakeStandInSocialNetwork(std::string email);

}  // namespace game
