// The connection manager: the one way to send to the game server, and the reliability layer over the game
// connection (sequence numbers, acknowledgements, the resend cache, ping, reconnect). A component of the
// root object; its static calls reach the live one. Main thread only.
//
//   QueuePacket(msg)       numbered sendSeq + 1, cached for resend (not 103, 1001, 1011, 1015), queued;
//                          while not connected dropped, with a warning naming its id; while a reconnect
//                          waits for the server's answer, a request that is cached is held there unsent
//                          and goes with SendBySeq's resend (acknowledgements, logins and logouts go at once)
//   a received frame       parsed by id, broadcast under id + 100000, then answered with a CSMsgSeq of its
//                          sequence (not 102, 1000, 9101-9199), also when a handler failed; a body that does
//                          not parse is logged and dropped; a handler's failure is logged and, in
//                          development mode, shown on the failure screen
//   RemoveCachedMsg(s, id) the cached requests of the current numbering up to s go
//   ReConnect()            a fresh connection to the last address, numbering from 0 again; what is cached
//                          waits, and so does what is queued until the server accepts the reconnect
//   SendBySeq(s)           the server accepted the reconnect: the requests of earlier numberings that it has
//                          not seen (after s in the last numbering it accepted) are sent again in order;
//                          pings are dropped; while not connected they wait for the next accepted reconnect
//   numberings             the server's one "last sequence" speaks of the latest numbering it accepted (the
//                          login's, or one whose reconnect it answered): a reconnect never accepted starts
//                          none of its own, so no request is lost wherever a drop falls, and none is sent
//                          twice but after one drop: the server took a CSReconnect in and its answer was
//                          lost with the connection. The next answer then speaks of that handshake's
//                          numbering, which the exchange cannot tell from the one before it, so every
//                          request of the earlier numbering still unacknowledged is sent again: those the
//                          server had read before that earlier connection went arrive twice
//   once a frame           the UDP probe's results; both connections' events; then, while connected and not
//                          paused, a ping after more than 5 s of real time (once the player's data are
//                          there), and the report of the first request unacknowledged for more than 15 s
//                          (not while reconnecting)
//   Connect(host, port)    each resolved address in turn while one refuses (3004); any other outcome, and
//                          a host that resolves to nothing, reported at once through onConnect
//
// Nothing runs before the session module exists (the modules are created at the first preload).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "framework/core/log_repeats.h"
#include "framework/net/client_connection.h"
#include "framework/net/net_errors.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/game_packet.h"
#include "game/shell/link/udp_ping.h"
#include "protocol/core/msg_base.h"

namespace game {

struct ShellSeams;

// One request of the resend cache.
struct CachedMsg {
  CachedMsg(std::shared_ptr<pb::msg_base> m, std::int32_t s);

  std::shared_ptr<pb::msg_base> msg;
  std::int32_t seq = 0;
  double sendTime = 0;  // real seconds since start when it was sent
  // Which numbering seq belongs to: each login and reconnect starts a new one. kUnsent: none, after a
  // resend that found no connection.
  std::uint64_t numbering = 0;
  static constexpr std::uint64_t kUnsent = ~std::uint64_t{0};
};

// What the connection asks of the session module and of the player's data; their rooms fill it. An entry
// left empty answers false, or does nothing.
struct ConnectSession {
  static ConnectSession& Get();

  std::function<bool()> isApplicationPaused;  // also true while the connection counts as lost
  std::function<bool()> isExit;               // the client itself is leaving
  std::function<bool()> hasPlayerData;        // the player data message has arrived
  // The connection counts as lost: a request unanswered (its id), or the link gone (its error's name).
  std::function<void(const std::string& errCode)> OnCheckRecvMsgErr;
};

class ConnectAPI final : public engine::Component, private Quillon::IConnectionListener<GamePacket> {
 public:
  using Connection = Quillon::ClientConnection<GamePacket>;
  using NetErrors = Quillon::NetErrors;
  // The numeric addresses of a host, in order; an error when it cannot be resolved.
  using Resolver = std::function<std::vector<std::string>(const std::string& host, std::error_code& error)>;

  static constexpr double m_sendPingInterval = 5.0;
  static constexpr double m_CheckTimeOutInterval = 15.0;
  static constexpr float CONNECT_TIME_OUT = 10.0f;
  static constexpr std::size_t kFrameLinesShown = 128;

  // RC4 on the client's frames of connections made from now on.
  static inline bool enableCrypto = true;

  // The live component, or null.
  static ConnectAPI* Instance() { return s_instance; }

  // The only way to send to the game server; false when the request was dropped (not connected).
  static bool QueuePacket(std::shared_ptr<pb::msg_base> packet);

  void Connect(const std::string& host, int port);
  void ReConnect();
  // Closes the game connection without a disconnect callback; the cache and the numbering stay.
  void Disconnect();
  // The game connection is connected.
  bool Active() const;

  void ClearCacheMsg() { m_lstSendedMsg.clear(); }
  void RemoveCachedMsg(std::int32_t seq, std::int32_t msgId);
  void SendBySeq(std::int32_t seq);
  void AddCacheMsg(CachedMsg msg);

  // The battle-server connection, kept ready; its frames are received like the game server's.
  void ConnectPublicServer(const std::string& host, int port);
  void DisconnectPublicServer();
  bool BattleServerActive() const;

  // Game-server connect outcome and disconnect; the battle server's; the id of each message sent and
  // received (a dropped one included).
  engine::Event<NetErrors> onConnect, onDisconnect;
  engine::Event<NetErrors> onBattleServerConnect, onBattleServerDisconnect;
  engine::Event<int> OnSendMessage, OnReceiveMessage;

  const std::vector<CachedMsg>& cachedMsgs() const { return m_lstSendedMsg; }
  std::int32_t sendSeq() const { return m_sendSeq; }
  std::int32_t lstSCSeq() const { return m_lstSCSeq; }
  bool isReconnecting() const { return m_isReconnecting; }
  void setIsReconnecting(bool reconnecting) { m_isReconnecting = reconnecting; }
  const std::string& host() const { return m_host; }
  int port() const { return m_port; }
  // The game connection, for its bounds and state; replaced by ReConnect.
  Connection& gameServer() { return *m_gameServer.connection; }

  // The UDP round-trip probe (no caller in the client): made by the first Ping, run once a frame, gone with
  // ClosePing.
  static void Ping(const std::string& host, int port, int count, std::function<void(PingState&)> callback,
                   std::any objData);
  static void ClosePing();
  static PingState* GetPingState(const std::string& host);

  // Fills the start-up phases' entries: attach (with RC4 on), active, disconnect.
  static void FillSeams(ShellSeams& seams);
  // Tests: name resolution in place of the system's (none: the system's again).
  static void SetResolver(Resolver resolver);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A connection with this component's listener and handlers, which go with it.
  struct Link {
    std::unique_ptr<Connection> connection;
    engine::ScopedConnection listening[3];
  };
  Link MakeLink(bool gameServer);
  void Retire(Link& link);

  bool Send(std::shared_ptr<pb::msg_base> packet);
  void PacketReceived(std::shared_ptr<GamePacket> p, const std::any& state) override;
  void Dispatch(const GamePacket& p, const std::shared_ptr<pb::msg_base>& message);
  void OnConnect(NetErrors error);
  void OnDisconnect(NetErrors error);
  void OnBattleServerConnect(NetErrors error);
  void OnBattleServerDisconnect(NetErrors error);
  void ConnectNextAddress();
  void CheckSendPingMsg();
  void CheckRecvMsg();
  bool IsPaused() const;

  static inline ConnectAPI* s_instance = nullptr;
  static inline std::unique_ptr<UdpPing> s_udpPing;

  Link m_gameServer;
  Link m_publicServer;
  // Connections replaced while they raised events; destroyed once their pass is over.
  std::vector<Link> m_retired;
  std::vector<CachedMsg> m_lstSendedMsg;
  std::string m_host;
  int m_port = 0;
  std::vector<std::string> m_address;
  std::size_t m_currentAddress = 0;
  std::int32_t m_sendSeq = 0;
  std::int32_t m_lstSCSeq = 0;
  bool m_isReconnecting = false;
  double m_lastSendPingTime = 0;
  // The numbering sendSeq counts in, and the last earlier one that the server accepted and that numbered
  // anything (the one whose sequence numbers the server reports after a reconnect).
  std::uint64_t m_numbering = 1;
  std::uint64_t m_previousNumbering = 0;
  // The server accepted the current numbering: it is the login's, or SendBySeq ran on it.
  bool m_numberingAccepted = true;
  // The lines of each frame sent and received: a burst gives the first ones and a count, once a frame.
  Quillon::LogRepeats m_frameLines{GameLog::Dev(), Quillon::LogLevel::Info, kFrameLinesShown};
};

}  // namespace game
