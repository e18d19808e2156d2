// The binding of a guest account to a password account when the game server asks for it in game (system
// message 42):
//
//   message 42        ignored while the account login screen is open or the channel is not 0 (not a guest);
//                     else the dialog of 42: confirm logs out and back to the login screen, cancel opens
//                     AccountLoginPanel with 2 (bind, no close button). The sign-in listener is added once,
//                     however many requests come before the sign-in
//   Account_Login     the listener goes; without character data or with an empty code nothing more; else
//                     RequestBind
//   RequestBind       "server" is posted for the new code (also the guest reminder's binding before the
//   game);
//                     the same code again in the same frame (one sign-in heard twice) is not asked again
//   its reply         5206 the maintenance dialog; another failure tip 14003 (+ code); roles on that account:
//                     channel 0, "UI_GameSetting_13"; none: "server/bindAccount" (newAid, oldAid)
//   bind reply        0: channel 1, the player's account code is the new one, "UI_GameSetting_14"; 5213:
//                     channel 0, "UI_GameSetting_13"; "ERROR": "UI_GameSetting_15"; another code: channel 0,
//                     "UI_GameSetting_15" + code; onBound tells the screens of a binding that succeeded
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/callback.h"
#include "engine/singleton.h"

namespace pb {
class SCSysMsg;
}

namespace game {

class AccountBinding {
 public:
  static constexpr int kBindAccountMsg = 42;

  static AccountBinding& Instance() { return engine::Singleton<AccountBinding>::Instance(); }

  // Listens for the server's system messages; once, from the composition root.
  void Install();

  void OnSCSysMsg(const pb::SCSysMsg& data);
  void OnPlatformLogined(const std::string& accountCode);
  void RequestBind(const std::string& accountCode);
  void onGetAccountInfo(const std::string& data);
  void OnBindAccount(const std::string& data);

  // Heard after a binding succeeded (the channel is 1 and the player's account code the new one).
  engine::Event<> onBound;

  const std::string& newAccountCode() const { return m_newAccountCode; }
  bool waitingForSignIn() const { return m_accountLogin.connected(); }

  void ResetSingleton();

 private:
  engine::ScopedConnection m_sysMsg;
  engine::ScopedConnection m_accountLogin;
  std::string m_newAccountCode;
  std::int64_t m_requestFrame = -1;
};

}  // namespace game
