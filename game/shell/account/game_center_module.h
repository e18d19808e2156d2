// The session module: the login of a role on its game server and the life of that login.
//
//   loginServer(role)         waiting indicator; "role" to the account centre (device values, the role's ids,
//                             the last location fix); its server is connected and CSLogin sent with every
//                             field. A refusal shows the dialog or tip of its code
//   SCLoginResult 0           with the player's data: server clock set, phase Login -> Gaming
//   SCHumanKick, SCLogout     disconnect and relogin (a logout during a server switch logs in again)
//   pause / resume            CSLogout(LogoutHome) / a fresh connection and CSReconnect; an accepted
//                             reconnect resends what the server missed; once logged in only
//   OnCheckRecvMsgErr         the retry-or-relogin dialog
//   ChangeRole, ChangeAccount, ExitGame, SwitchServer, UpdateMatchData  the player's calls
//
// `isExit` is set before every disconnect this module makes, so that the disconnect raises no dialog. What it
// shows and whom it tells are the entries of SessionServices. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/callback.h"
#include "engine/singleton.h"
#include "framework/net/net_errors.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/http_records.h"

namespace game {

class GameCenterModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "GameCenterModule";
  static GameCenterModule& Instance() { return engine::Singleton<GameCenterModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  void loginServer(retRoleInfo roleInfo);
  void ChangeRole();
  void ChangeAccount();
  void ExitGame();
  void SwitchServer(std::int32_t serverSn);
  void UpdateMatchData();
  // The connection counts as lost: a request id, 0 for a disconnect, or a connect error's name.
  void OnCheckRecvMsgErr(const std::string& errCode);
  void onApplicationPaused(bool isPause);

  const retRoleInfo& roleInfo() const { return m_roleInfo; }
  // The partner data end the role's matching (is_matching 0) when they bring or show a pairing.
  void EndMatching() { m_roleInfo.is_matching = 0; }
  // An accepted partner search ("Match").
  void StartMatching() { m_roleInfo.is_matching = 1; }
  const std::optional<retMatchInfo>& matchInfo() const { return m_matchInfo; }
  void setMatchInfo(std::optional<retMatchInfo> info) { m_matchInfo = std::move(info); }
  bool isInReconnecting() const { return m_isInReconnecting; }

  // Fills the connection's questions to the session (ConnectSession).
  static void FillConnectSession();

  // The application is in the background (onApplicationPaused), or the connection counts as lost.
  bool isApplicationPaused() const { return m_isApplicationPaused; }
  // The client itself ends the connection (logout, kick, failed login): the disconnect raises no dialog.
  bool isExit() const { return m_isExit; }
  void setIsExit(bool exit) { m_isExit = exit; }
  // The player's login data arrived (set by the player module); cleared before a login and by Reset.
  bool isLogined() const { return m_isLogined; }
  void setIsLogined(bool logined) { m_isLogined = logined; }
  // The player asked to change role: the login screen clears it and signs in again at once.
  bool isChangeRole() const { return m_isChangeRole; }
  void setIsChangeRole(bool changeRole) { m_isChangeRole = changeRole; }

 private:
  void onGetServerInfo(const std::string& text);
  void OnGetServerInfoErr(const std::optional<retGetServer>& reply);
  void onConnectServer(Quillon::NetErrors error);
  void OnReconnected(Quillon::NetErrors error);
  void SendLogout(bool home);
  void Disconnect();

  bool m_isApplicationPaused = false;
  bool m_isExit = false;
  bool m_isLogined = false;
  bool m_isChangeRole = false;
  bool m_isInReconnecting = false;
  bool m_isInSwitch = false;
  retRoleInfo m_roleInfo;
  std::optional<retMatchInfo> m_matchInfo;
  engine::ScopedConnection m_connectOutcome;
  engine::ScopedConnection m_pauseEvents[2];
};

}  // namespace game
