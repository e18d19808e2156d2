#include "game/shell/link/connect_api.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/game_object.h"
#include "engine/hook_call.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/core/caught_failure.h"
#include "framework/core/log.h"
#include "framework/net/socket_channel.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/core/transport.msg.h"
#include "protocol/msg_def.h"
#include "protocol/msg_parser.h"

namespace game {

using pb::MsgDef;
using Quillon::Log;
using Quillon::NetErrors;

namespace {

constexpr std::string_view kSessionModuleName = "GameCenterModule";
constexpr std::int32_t kFirstFightMsg = 9101;
constexpr std::int32_t kLastFightMsg = 9199;

double RealNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

// The server's acknowledgements and pongs are not acknowledged, nor are the fight messages, which stream.
bool IsAcknowledged(std::int32_t msgId) {
  return msgId != MsgDef::SCMsgACK && msgId != MsgDef::SCMsgPong &&
         (msgId < kFirstFightMsg || msgId > kLastFightMsg);
}

// The login and logout start and end a session, a reconnect starts a connection, and an acknowledgement
// is tied to the frame it answers: none of them is sent again on another connection.
bool IsResent(std::int32_t msgId) {
  return msgId != MsgDef::CSMsgSeq && msgId != MsgDef::CSLogin && msgId != MsgDef::CSReconnect &&
         msgId != MsgDef::CSLogout;
}

bool SessionModuleExists() {
  const auto& modules = GameManager::Instance().modules();
  return std::any_of(modules.begin(), modules.end(),
                     [](const BaseModule* module) { return module->Name() == kSessionModuleName; });
}

struct NameResolution {
  ConnectAPI::Resolver resolve = &Quillon::SocketChannel::Resolve;
};

NameResolution& TheNameResolution() { return engine::Singleton<NameResolution>::Instance(); }

}  // namespace

CachedMsg::CachedMsg(std::shared_ptr<pb::msg_base> m, std::int32_t s)
    : msg(std::move(m)), seq(s), sendTime(RealNow()) {}

ConnectSession& ConnectSession::Get() { return engine::Singleton<ConnectSession>::Instance(); }

void ConnectAPI::SetResolver(Resolver resolver) {
  TheNameResolution().resolve = resolver ? std::move(resolver) : Resolver(&Quillon::SocketChannel::Resolve);
}

void ConnectAPI::FillSeams(ShellSeams& seams) {
  seams.connectApi.attach = [](engine::GameObject& root) {
    enableCrypto = true;
    if (!root.GetComponent<ConnectAPI>()) root.AddComponent<ConnectAPI>();
  };
  seams.connectApi.active = [] { return s_instance && s_instance->Active(); };
  seams.connectApi.disconnect = [] {
    if (s_instance) s_instance->Disconnect();
  };
}

void ConnectAPI::Awake() {
  s_instance = this;
  m_gameServer = MakeLink(true);
  m_publicServer = MakeLink(false);
}

void ConnectAPI::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
  Retire(m_gameServer);
  Retire(m_publicServer);
  m_retired.clear();
}

ConnectAPI::Link ConnectAPI::MakeLink(bool gameServer) {
  Link link;
  link.connection = std::make_unique<Connection>(enableCrypto);
  link.listening[0] = link.connection->AddListener(this);
  if (gameServer) {
    link.listening[1] =
        link.connection->OnConnect.Add(Connection::ConnectHandler(this, &ConnectAPI::OnConnect));
    link.listening[2] =
        link.connection->OnDisconnect.Add(Connection::DisconnectHandler(this, &ConnectAPI::OnDisconnect));
  } else {
    link.listening[1] =
        link.connection->OnConnect.Add(Connection::ConnectHandler(this, &ConnectAPI::OnBattleServerConnect));
    link.listening[2] = link.connection->OnDisconnect.Add(
        Connection::DisconnectHandler(this, &ConnectAPI::OnBattleServerDisconnect));
  }
  return link;
}

void ConnectAPI::Retire(Link& link) {
  if (!link.connection) return;
  for (engine::ScopedConnection& listening : link.listening) listening.Disconnect();
  link.connection->Disconnect();
  // It may be raising the events that led here: it goes at the start of the next frame.
  m_retired.push_back(std::move(link));
  link = Link{};
}

void ConnectAPI::Update() {
  m_retired.clear();
  if (s_udpPing) s_udpPing->Update();
  if (!SessionModuleExists()) return;
  // Through a pointer taken first: a handler that reconnects retires the connection while it runs.
  if (Connection* game = m_gameServer.connection.get()) game->Update();
  if (Connection* battle = m_publicServer.connection.get()) battle->Update();
  m_frameLines.Flush();
  if (!IsPaused() && Active()) {
    CheckSendPingMsg();
    CheckRecvMsg();
  }
}

void ConnectAPI::Ping(const std::string& host, int port, int count, std::function<void(PingState&)> callback,
                      std::any objData) {
  if (!s_udpPing) s_udpPing = std::make_unique<UdpPing>();
  s_udpPing->Ping(host, port, count, std::move(callback), std::move(objData));
}

void ConnectAPI::ClosePing() {
  if (!s_udpPing) return;
  s_udpPing->Close();
  s_udpPing.reset();
}

PingState* ConnectAPI::GetPingState(const std::string& host) {
  return s_udpPing ? s_udpPing->GetPingState(host) : nullptr;
}

bool ConnectAPI::IsPaused() const { return engine::AskHook(ConnectSession::Get().isApplicationPaused); }

bool ConnectAPI::Active() const {
  return m_gameServer.connection &&
         m_gameServer.connection->State() == Connection::ConnectionState::Connected;
}

bool ConnectAPI::QueuePacket(std::shared_ptr<pb::msg_base> packet) {
  if (!packet) return false;
  if (s_instance) return s_instance->Send(std::move(packet));
  GameLog::Dev().Warning("QueuePacket msgId={0} dropped: there is no connection manager", packet->_msgid());
  return false;
}

bool ConnectAPI::Send(std::shared_ptr<pb::msg_base> packet) {
  const std::int32_t msgId = packet->_msgid();
  OnSendMessage.Invoke(msgId);
  if (!Active()) {
    GameLog::Dev().Warning("QueuePacket msgId={0} dropped: not connected to the game server", msgId);
    return false;
  }
  if (!m_numberingAccepted && IsResent(msgId)) {
    // A reconnect the server has not answered: it may take the connection in without the client ever
    // hearing its answer, and then the next answer would number this connection's requests in a numbering
    // the client cannot tell from the one before. Held in the cache, the request goes with SendBySeq's
    // resend, in order, on the connection the server accepted.
    CachedMsg held(std::move(packet), 0);
    held.numbering = CachedMsg::kUnsent;
    m_lstSendedMsg.push_back(std::move(held));
    m_frameLines.Print("QueuePacket msgId={0} held until the reconnect is accepted", msgId);
    return true;
  }
  const std::int32_t seq = ++m_sendSeq;
  auto frame = std::make_shared<GamePacket>(packet, seq);
  AddCacheMsg(CachedMsg(std::move(packet), seq));
  if (msgId == MsgDef::CSMsgSeq) {
    // One for every frame received, as the server expects, and so bounded by what is received.
    m_gameServer.connection->QueueAcknowledgement(std::move(frame));
  } else {
    m_gameServer.connection->QueuePacket(std::move(frame));
  }
  m_frameLines.Print("QueuePacket msgId={0},seq={1}", msgId, seq);
  return true;
}

void ConnectAPI::AddCacheMsg(CachedMsg msg) {
  if (!msg.msg || !IsResent(msg.msg->_msgid())) return;
  msg.numbering = m_numbering;
  m_lstSendedMsg.push_back(std::move(msg));
}

void ConnectAPI::RemoveCachedMsg(std::int32_t seq, std::int32_t msgId) {
  // The server's numbers count in the current numbering; what an earlier one left waits for SendBySeq.
  std::erase_if(m_lstSendedMsg, [&](const CachedMsg& entry) {
    if (entry.numbering != m_numbering || entry.seq > seq) return false;
    if (entry.seq == seq && entry.msg->_msgid() != msgId)
      GameLog::Dev().Error("服务器发送的序列号不对:{0}:{1}", seq, msgId);
    return true;
  });
}

void ConnectAPI::SendBySeq(std::int32_t seq) {
  // From here on the server's last sequence speaks of this connection's numbering.
  m_numberingAccepted = true;
  std::vector<CachedMsg> missed;
  std::vector<CachedMsg> current;
  for (CachedMsg& entry : m_lstSendedMsg) {
    if (entry.numbering == m_numbering) {
      // Sent on this connection already; its acknowledgement comes in this numbering.
      current.push_back(std::move(entry));
    } else if (entry.msg->_msgid() == MsgDef::CSMsgPing) {
      continue;
    } else if (entry.numbering == m_previousNumbering && entry.seq <= seq) {
      continue;  // the server has it
    } else {
      missed.push_back(std::move(entry));
    }
  }
  if (!Active()) {
    // Sending now would drop them: they wait, in no numbering the server knows, for the next accepted
    // reconnect.
    GameLog::Dev().Warning("SendBySeq({0}) - not connected to the game server; the cache is kept", seq);
    for (CachedMsg& entry : missed) entry.numbering = CachedMsg::kUnsent;
    missed.insert(missed.end(), std::make_move_iterator(current.begin()),
                  std::make_move_iterator(current.end()));
    m_lstSendedMsg = std::move(missed);
    m_isReconnecting = false;
    return;
  }
  m_lstSendedMsg = std::move(current);
  // A resend is queued at once and may be long: past the connection's bound it would end the connection
  // it is meant to restore.
  Connection& game = *m_gameServer.connection;
  const std::size_t needed =
      game.QueuedPacketsCount() + missed.size() + Connection::DEFAULT_MAX_QUEUED_PACKETS;
  if (game.MaxQueuedPackets() < needed) game.SetMaxQueuedPackets(needed);
  for (CachedMsg& entry : missed) Send(std::move(entry.msg));
  m_isReconnecting = false;
}

void ConnectAPI::PacketReceived(std::shared_ptr<GamePacket> p, const std::any& /*state*/) {
  const std::int32_t type = p->Type();
  OnReceiveMessage.Invoke(type);
  const pb::ParseResult parsed = pb::MsgParser::Parse(type, p->ReceivedBody());
  m_lstSCSeq = p->Seq();
  m_frameLines.Print("recv msg Type:{0}", type);
  if (parsed) {
    Dispatch(*p, parsed.message());
  } else {
    // The frame is over whole, so the stream goes on with the next one.
    GameLog::Dev().Error("recv msg Type:{0} dropped: {1}", type, parsed.error());
  }
  if (IsAcknowledged(type)) {
    auto ack = std::make_shared<pb::CSMsgSeq>();
    ack->setMsgSeqSC(p->Seq());
    Send(std::move(ack));
  }
}

void ConnectAPI::Dispatch(const GamePacket& p, const std::shared_ptr<pb::msg_base>& message) {
  try {
    MsgHandler::Call(p.Type(), message);
  } catch (...) {
    const std::exception_ptr failure =
        Quillon::LogCaughtFailure(GameLog::Dev(), "MsgCallError:" + std::to_string(p.Type()));
    // In development mode developers see a failing handler on the screen at once, not only in the log.
    if (const auto& show = ShellSeams::Get().errorMsgPanel.showInDevelopMode) show(failure);
  }
  if (p.Type() == MsgDef::SCMsgACK) {
    if (auto ack = MsgHandler::As<pb::SCMsgACK>(message))
      GameLog::Dev().Debug("ack.msgIdCS:{0}", ack->msgIdCS());
  }
}

void ConnectAPI::Connect(const std::string& host, int port) {
  if (!m_isReconnecting) {
    // A login: a session of its own, whose numbering the server takes as it comes.
    ++m_numbering;
    m_numberingAccepted = true;
  }
  m_host = host;
  m_port = port;
  m_currentAddress = 0;
  std::error_code error;
  m_address = TheNameResolution().resolve(host, error);
  if (error) {
    Log::Net().Error("Resolve host({0}) failed! err:\n{1}", host, error.message());
    m_address.clear();
    OnConnect(NetErrors::ERROR_INTERNAL);
    return;
  }
  if (m_address.empty()) {
    // Reported like a failed resolution, so the caller is not left waiting for an outcome.
    Log::Net().Error("Resolve host({0}) failed!", host);
    OnConnect(NetErrors::ERROR_INTERNAL);
    return;
  }
  ConnectNextAddress();
}

void ConnectAPI::ConnectNextAddress() {
  m_gameServer.connection->Connect(m_address[m_currentAddress++], m_port, CONNECT_TIME_OUT);
}

void ConnectAPI::OnConnect(NetErrors error) {
  if (error == NetErrors::ERROR_OK) {
    Log::Net().Debug("Connect server({0}) success!", m_gameServer.connection->HostAddress());
  } else if (error == NetErrors::ERROR_RPC_PEER_UNAVAILABLE && m_currentAddress < m_address.size()) {
    ConnectNextAddress();
    return;
  }
  onConnect.Invoke(error);
}

void ConnectAPI::OnDisconnect(NetErrors error) {
  Log::Net().Debug("server!  {0}:{1}", m_host, m_port);
  Log::Net().Debug("Disconnect server!  {0}", Quillon::NetErrorsName(error));
  onDisconnect.Invoke(error);
  const ConnectSession& session = ConnectSession::Get();
  // The dialog shows why the link went, not a bare 0.
  if (!engine::AskHook(session.isExit) && session.OnCheckRecvMsgErr)
    session.OnCheckRecvMsgErr(std::string(Quillon::NetErrorsName(error)));
}

void ConnectAPI::ReConnect() {
  if (m_port == 0) return;
  m_isReconnecting = true;
  Retire(m_gameServer);
  // Requests numbered on the connection that goes are answered in its numbering (SendBySeq), but only
  // once the server accepted it: the CSReconnect of a handshake that never completed counts for nothing
  // at the server, whose last sequence then still speaks of the numbering before.
  if (m_numberingAccepted && m_sendSeq > 0) m_previousNumbering = m_numbering;
  ++m_numbering;
  m_numberingAccepted = false;
  m_sendSeq = 0;
  m_gameServer = MakeLink(true);
  Connect(m_host, m_port);
}

void ConnectAPI::Disconnect() {
  m_address.clear();
  m_currentAddress = 0;
  // The closed socket's end would still be raised as a disconnect: a fresh connection takes its place.
  Retire(m_gameServer);
  m_gameServer = MakeLink(true);
}

void ConnectAPI::ConnectPublicServer(const std::string& host, int port) {
  m_publicServer.connection->Connect(host, port);
}

void ConnectAPI::DisconnectPublicServer() { m_publicServer.connection->Disconnect(); }

bool ConnectAPI::BattleServerActive() const {
  return m_publicServer.connection &&
         m_publicServer.connection->State() == Connection::ConnectionState::Connected;
}

void ConnectAPI::OnBattleServerConnect(NetErrors error) {
  Log::Net().Debug("Connect server({0}) success!", m_publicServer.connection->HostAddress());
  onBattleServerConnect.Invoke(error);
}

void ConnectAPI::OnBattleServerDisconnect(NetErrors error) {
  Log::Net().Debug("Disconnect server!  {0}", Quillon::NetErrorsName(error));
  onBattleServerDisconnect.Invoke(error);
}

void ConnectAPI::CheckSendPingMsg() {
  if (!engine::AskHook(ConnectSession::Get().hasPlayerData)) return;
  const double now = RealNow();
  if (now - m_lastSendPingTime > m_sendPingInterval) {
    m_lastSendPingTime = now;
    Send(std::make_shared<pb::CSMsgPing>());
  }
}

void ConnectAPI::CheckRecvMsg() {
  if (m_isReconnecting) return;
  const double now = RealNow();
  const auto stale =
      std::find_if(m_lstSendedMsg.begin(), m_lstSendedMsg.end(),
                   [now](const CachedMsg& entry) { return now - entry.sendTime > m_CheckTimeOutInterval; });
  if (stale == m_lstSendedMsg.end()) return;
  const int msgId = stale->msg->_msgid();  // the report may empty the cache
  if (const auto& report = ConnectSession::Get().OnCheckRecvMsgErr) report(std::to_string(msgId));
}

}  // namespace game
