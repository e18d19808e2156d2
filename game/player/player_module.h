// The player's state as the game server and the account centre tell it: the character snapshot, the partner,
// the login's server and the account values of the sign-in. Screens and the shell read it through
// PlayerModule::Instance().
//
//   SCHumanData (1004)       humanInfo and the whole message kept; Player_MoneyChange, then
//                            Player_NewbieIdChange
//   SCBroData (1008) 0       BroInfo (none for no partner); the first one after a login
//                            (GameCenterModule.isLogined false) runs OnFirstLogin
//   OnFirstLogin             isLogined set; the match data reported, the migration screen closed,
//                            Player_Logined, CSTeamInfo(isLogin)
//   the sign-in screens      AccountCode, AccountID, BirthdayTime, MonthRecharge, LastRechargeTime
//   PreGetRewardTime         read once per login from the preference "PreGetRewardTime" + humanId; a set
//                            writes it there
//   Reset (relogin)          snapshot, partner and the cached reward time dropped; the account values stay
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/singleton.h"
#include "game/shell/base_module.h"
#include "game/shell/http_records.h"

namespace pb {
class DBro;
class DHuman;
class SCHumanData;
}  // namespace pb

namespace game {

class PlayerModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "PlayerModule";
  static PlayerModule& Instance() { return engine::Singleton<PlayerModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // Answers the shell's questions about the player (SessionServices, PlayerData) from this module.
  static void FillSeams();

  // The character snapshot; none before the game server's login delivered it and after a Reset.
  const std::shared_ptr<pb::DHuman>& humanInfo() const { return m_humanInfo; }
  const std::shared_ptr<pb::SCHumanData>& initData() const { return m_humanData; }
  // The character's id; 0 without a snapshot.
  std::int64_t HumanId() const;
  // The partner player; none without one.
  const std::shared_ptr<pb::DBro>& BroInfo() const { return m_broInfo; }

  // Set when the server of a login is known; the scene module clears it on entering the first scene.
  bool isLogin() const { return m_isLogin; }
  void setIsLogin(bool value) { m_isLogin = value; }
  const std::optional<retServerInfo>& curServerInfo() const { return m_curServerInfo; }
  void setCurServerInfo(retServerInfo server) { m_curServerInfo = std::move(server); }

  // The account centre's values of the signed-in account.
  const std::string& AccountCode() const { return m_accountCode; }
  void setAccountCode(std::string code) { m_accountCode = std::move(code); }
  std::int32_t AccountID() const { return m_accountID; }
  void setAccountID(std::int32_t id) { m_accountID = id; }
  // Milliseconds since 1970-01-01 UTC; 0 when the account centre has none.
  std::int64_t BirthdayTime() const { return m_birthdayTime; }
  void setBirthdayTime(std::int64_t time) { m_birthdayTime = time; }
  std::int32_t MonthRecharge() const { return m_monthRecharge; }
  void setMonthRecharge(std::int32_t value) { m_monthRecharge = value; }
  std::int32_t LastRechargeTime() const { return m_lastRechargeTime; }
  void setLastRechargeTime(std::int32_t value) { m_lastRechargeTime = value; }

  // Seconds of server time of the last idle reward; -1 without a snapshot.
  std::int32_t PreGetRewardTime();
  void setPreGetRewardTime(std::int32_t seconds);

  // The work of the first partner data after a login.
  void OnFirstLogin();

 private:
  void OnHumanData(const std::shared_ptr<pb::SCHumanData>& data);

  std::shared_ptr<pb::SCHumanData> m_humanData;
  std::shared_ptr<pb::DHuman> m_humanInfo;
  std::shared_ptr<pb::DBro> m_broInfo;
  bool m_isLogin = false;
  std::optional<retServerInfo> m_curServerInfo;
  std::string m_accountCode;
  std::int32_t m_accountID = 0;
  std::int64_t m_birthdayTime = 0;
  std::int32_t m_monthRecharge = 0;
  std::int32_t m_lastRechargeTime = 0;
  std::int32_t m_preGetRewardTime = -1;
};

}  // namespace game
