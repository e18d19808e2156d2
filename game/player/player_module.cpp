#include "game/player/player_module.h"

#include "engine/preferences.h"
#include "game/shell/connect_api.h"
#include "game/shell/game_center_module.h"
#include "game/shell/messenger.h"
#include "game/shell/player_data.h"
#include "game/shell/session_services.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

std::string PreGetRewardTimeKey(std::int64_t humanId) { return "PreGetRewardTime" + std::to_string(humanId); }

}  // namespace

void PlayerModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  using Callback = MsgHandler::Callback;
  EHandler().RegMsg(pb::MsgDef::SCHumanData, Callback::Bind(this, [this](const MsgHandler::Message& m) {
                      OnHumanData(MsgHandler::As<pb::SCHumanData>(m));
                    }));
  EHandler().RegMsg(pb::MsgDef::SCBroData, Callback::Bind(this, [this](const MsgHandler::Message& m) {
                      const auto data = MsgHandler::As<pb::SCBroData>(m);
                      if (data->resultCode() != 0) return;
                      m_broInfo = data->dBro();
                      if (!GameCenterModule::Instance().isLogined) OnFirstLogin();
                    }));
}

void PlayerModule::OnHumanData(const std::shared_ptr<pb::SCHumanData>& data) {
  m_humanData = data;
  m_humanInfo = data->dHuman();
  Messenger::Broadcast(GameEvent::Player_MoneyChange);
  Messenger::Broadcast(GameEvent::Player_NewbieIdChange);
}

void PlayerModule::OnFirstLogin() {
  GameCenterModule::Instance().isLogined = true;
  GameCenterModule::Instance().UpdateMatchData();
  if (const auto& close = SessionServices::Get().closeMigratingDataPanel) close();
  Messenger::Broadcast(GameEvent::Player_Logined);
  auto teamInfo = std::make_shared<pb::CSTeamInfo>();
  teamInfo->setIsLogin(true);
  ConnectAPI::QueuePacket(teamInfo);
}

void PlayerModule::Reset() {
  BaseModule::Reset();
  m_humanData.reset();
  m_humanInfo.reset();
  m_broInfo.reset();
  m_preGetRewardTime = -1;
}

void PlayerModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_isLogin = false;
  m_curServerInfo.reset();
  m_accountCode.clear();
  m_accountID = 0;
  m_birthdayTime = 0;
  m_monthRecharge = 0;
  m_lastRechargeTime = 0;
}

std::int64_t PlayerModule::HumanId() const {
  return m_humanInfo && m_humanInfo->dHumanBase() ? m_humanInfo->dHumanBase()->humanId() : 0;
}

std::int32_t PlayerModule::PreGetRewardTime() {
  if (m_preGetRewardTime != -1) return m_preGetRewardTime;
  if (!m_humanInfo) return -1;
  m_preGetRewardTime = engine::Preferences::Instance().GetInt(PreGetRewardTimeKey(HumanId()), 0);
  return m_preGetRewardTime;
}

void PlayerModule::setPreGetRewardTime(std::int32_t seconds) {
  m_preGetRewardTime = seconds;
  // Kept per role; without a snapshot there is no role to keep it for.
  if (m_humanInfo) engine::Preferences::Instance().SetInt(PreGetRewardTimeKey(HumanId()), seconds);
}

void PlayerModule::FillSeams() {
  SessionServices& services = SessionServices::Get();
  services.hasHumanInfo = [] { return Instance().humanInfo() != nullptr; };
  services.humanId = [] { return Instance().HumanId(); };
  const auto base = [] {
    const auto& human = Instance().humanInfo();
    return human ? human->dHumanBase() : nullptr;
  };
  services.level = [base] { return base() ? base()->level() : 0; };
  services.combat = [base] { return base() ? base()->combat() : 0; };
  services.broHumanId = []() -> std::optional<std::int64_t> {
    const auto& bro = Instance().BroInfo();
    if (!bro) return std::nullopt;
    return bro->dHumanBase() ? bro->dHumanBase()->humanId() : 0;
  };
  services.setIsLogin = [](bool isLogin) { Instance().setIsLogin(isLogin); };
  services.setCurServerInfo = [](const retServerInfo& server) { Instance().setCurServerInfo(server); };
  services.curServerInfo = [] { return Instance().curServerInfo(); };
  services.setPreGetRewardTime = [](std::int32_t seconds) { Instance().setPreGetRewardTime(seconds); };
  PlayerData::Get().money = []() -> const pb::DMoney* {
    const auto& human = Instance().humanInfo();
    return human && human->money() ? human->money().get() : nullptr;
  };
}

}  // namespace game
