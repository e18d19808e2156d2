/*
 * Runs a TCP game server inside the test process, so that a test can send messages, record what a
 * client sends and break the connection at chosen points. All socket work runs on one io_context
 * thread; calls from other threads are posted to it and wait for it to finish, while the recorded
 * results are read under a mutex. A new connection is first sent the cipher key, then its bytes
 * are cut into frames, deciphered, recorded, acknowledged and passed to the callback. The server
 * sequence, the drop plan and the earlier connections outlive a single connection, which is what
 * lets a client reconnect and resume.
 */
#include "game/testing/game_peer.h"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/byte_order.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/transport.msg.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"

namespace game::testing {

namespace {

using Bytes = std::vector<std::uint8_t>;
// Three big-endian 32-bit fields: the total length, the sequence and the message id. The length
// counts the header too, so a frame with an empty body says 12.
constexpr std::size_t kHeader = 12;
constexpr std::int32_t kMaxFrame = 1 << 20;

// Has only a length and the key, with no sequence or message id. The length counts its own 4
// bytes: a 16-byte key would give 20.
Bytes KeyFrame() {
  const std::string_view key = GamePeer::KEY;
  Bytes frame(4 + key.size());
  Quillon::WriteInt32BigEndian(frame.data(), static_cast<std::int32_t>(frame.size()));
  std::memcpy(frame.data() + 4, key.data(), key.size());
  return frame;
}

Bytes GameFrame(std::int32_t seq, std::int32_t msgId, std::string_view body) {
  Bytes frame(kHeader + body.size());
  Quillon::WriteInt32BigEndian(frame.data(), static_cast<std::int32_t>(frame.size()));
  Quillon::WriteInt32BigEndian(frame.data() + 4, seq);
  Quillon::WriteInt32BigEndian(frame.data() + 8, msgId);
  std::memcpy(frame.data() + kHeader, body.data(), body.size());
  return frame;
}

Bytes GameFrame(std::int32_t seq, const pb::msg_base& message) {
  return GameFrame(seq, message._msgid(), message.Serialize());
}

}  // namespace

// Unless noted otherwise, state here belongs to the io thread and is touched without a lock.
// Public methods reach it through Run, or take m_mutex for the few results that are shared.
class GamePeer::Impl {
 public:
  explicit Impl(Options options)
      : m_record(options.record), m_autoAck(options.autoAck), m_onFrame(std::move(options.onFrame)) {
    // Listening and the first accept are set up before the thread starts, so they need no lock.
    // The thread starts even when listening failed, because Run needs it to complete its work.
    m_listening = Listen(options.address, options.port);
    if (m_listening) Accept();
    m_thread = std::thread([this] { m_io.run(); });
  }
  ~Impl() {
    // Closing the sockets makes the pending accept, reads and writes finish with an error, so none
    // is started again. Only then is the guard released: run() returns once the remaining handlers
    // are done, and the join cannot hang on an idle client.
    Run([this] {
      std::error_code ignored;
      m_acceptor.close(ignored);
      for (const auto& peer : m_previousPeers) peer->socket.close(ignored);
      if (m_peer) m_peer->socket.close(ignored);
    });
    m_guard.reset();
    m_thread.join();
  }

  // Both values are set in the constructor before the thread exists and never change afterwards,
  // so they are read without a lock.
  const engine::Result<>& Listening() const { return m_listening; }
  int Port() const { return m_port; }

  void SetAutoAck(bool autoAck) {
    Run([this, autoAck] { m_autoAck = autoAck; });
  }
  // Replaces what is left of the plan. A drop that the current connection has already taken stays
  // with it; an open connection without one takes the first of the new plan at once.
  void ScriptDrops(std::vector<GamePeer::Drop> plan) {
    Run([this, plan = std::move(plan)] {
      m_plan.assign(plan.begin(), plan.end());
      if (m_peer && m_peer->open) TakeDrop(*m_peer);
    });
  }
  // Serializes once and queues all copies as a single write, each with its own sequence: after
  // sequence 4, three times gives 5, 6 and 7. Without a connection nothing is sent and no sequence
  // is used.
  void Send(std::shared_ptr<pb::msg_base> message, int times) {
    Run([this, message, times] {
      if (!m_peer) return;
      const std::string body = message->Serialize();
      Bytes burst;
      for (int i = 0; i < times; ++i) {
        const Bytes frame = GameFrame(++m_serverSeq, message->_msgid(), body);
        burst.insert(burst.end(), frame.begin(), frame.end());
      }
      Write(m_peer, std::move(burst), false);
    });
  }
  void SendBody(std::int32_t msgId, const std::string& body) {
    Run([&] {
      if (m_peer) Write(m_peer, GameFrame(++m_serverSeq, msgId, body), false);
    });
  }
  void Close() {
    Run([this] {
      if (m_peer) CloseNow(*m_peer);
    });
  }

  std::vector<Frame> Frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
  }
  int Connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
  }
  int Closed() const {
    std::lock_guard lock(m_mutex);
    return m_closed;
  }
  std::vector<int> AnswersLost() const {
    std::lock_guard lock(m_mutex);
    return m_answersLost;
  }

  // Polls on the caller's thread with no lock held, so the condition may call the locking getters.
  // It is tested at least once. Called from onFrame it would stall the very thread that makes
  // progress.
  bool WaitUntil(const std::function<bool()>& condition) const {
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

 private:
  // One accepted connection. Its handlers hold it by shared_ptr, so it outlives any read, write or
  // timer still pending. The cipher is keyed afresh for each connection, since its state moves on
  // with every byte deciphered.
  struct Peer {
    explicit Peer(asio::ip::tcp::socket s, int n) : socket(std::move(s)), number(n), cipher(Key()) {}
    static Bytes Key() {
      const std::string_view key = GamePeer::KEY;
      return Bytes(key.begin(), key.end());
    }

    asio::ip::tcp::socket socket;
    const int number;
    Quillon::RC4Crypto cipher;
    std::array<std::uint8_t, 65536> buffer{};
    Bytes pending;  // read, not yet cut into frames
    struct Out {
      Bytes bytes;
      bool ack;
    };
    // A deque, because push_back leaves the front element in place while async_write is still
    // reading its bytes.
    std::deque<Out> out;  // the front one is being written
    bool writing = false;
    bool closing = false;    // closes once what is queued is written
    bool resetting = false;  // and then with a reset rather than an orderly close
    // Cleared once, by whichever comes first: a failed read or write, or a close from this side.
    // The handlers check it before they go on.
    bool open = true;
    int framesRead = 0;
    std::optional<int> lastSeq;
    bool awaitingReconnect = false;  // a reconnect whose CSReconnect has not been answered
    std::int32_t answerSeq = 0;      // the server sequence of its reconnect answer
    bool answerHeard = true;         // the client acknowledged that answer (or there is none)
    std::optional<GamePeer::Drop> drop;
    // Empty until ScheduleDrop sets it, so a drop that is taken but not yet scheduled neither
    // closes the connection nor holds back acknowledgements.
    std::optional<int> closeAfter;  // framesRead at which it is dropped
  };

  // Runs work on the peer's thread and waits for it; at once when called there (from onFrame).
  template <class Work>
  void Run(Work work) {
    // Posting from the io thread and then waiting would deadlock, as the posted work could not
    // start until this call returned.
    if (m_io.get_executor().running_in_this_thread()) {
      work();
      return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    // Capturing by reference is sound because the caller stays blocked until the work has run. For
    // the same reason callers may capture their own arguments by reference.
    asio::post(m_io, [&] {
      work();
      done.set_value();
    });
    finished.wait();
  }

  // No port reuse: a port that another peer holds is refused rather than shared with it. Address reuse
  // stays, so that a restart on the same port need not wait for the last run's closed connections.
  engine::Result<> Listen(const std::string& address, int port) {
    const std::string where = address + ":" + std::to_string(port);
    std::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address, error);
    if (error) return engine::Error{"the game port cannot listen on " + address + ": not an address"};
    if (port < 0 || port > 65535)
      return engine::Error{"the game port " + std::to_string(port) + " is not a port"};
    const asio::ip::tcp::endpoint endpoint(ip, static_cast<asio::ip::port_type>(port));
    m_acceptor.open(endpoint.protocol(), error);
    // Each step runs only if those before it succeeded, so error keeps the first failure for the
    // message below.
    if (!error) m_acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) m_acceptor.bind(endpoint, error);
    if (!error) m_acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error) {
      // Asked of the socket rather than copied from the argument: with port 0 the system picks a
      // free one.
      m_port = m_acceptor.local_endpoint().port();
      return engine::Result<>::Ok();
    }
    std::error_code ignored;
    m_acceptor.close(ignored);
    return engine::Error{"the game port cannot listen on " + where + ": " + error.message()};
  }

  void Accept() {
    m_acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
      // Closing the acceptor ends up here, and not calling Accept again ends the chain.
      if (error) return;
      socket.set_option(asio::ip::tcp::no_delay(true));
      // The earlier connection is kept, even if still open, because LastSeqBefore needs its last
      // sequence.
      if (m_peer) m_previousPeers.push_back(m_peer);
      int number = 0;
      {
        std::lock_guard lock(m_mutex);
        number = ++m_connections;
      }
      m_peer = std::make_shared<Peer>(std::move(socket), number);
      // A connection after the first one is a reconnect: its dropping counts from the answer.
      m_peer->awaitingReconnect = number > 1;
      m_peer->answerHeard = number == 1;
      // Must follow the two assignments above: TakeDrop schedules at once unless the connection is
      // still awaiting its reconnect.
      TakeDrop(*m_peer);
      // The key goes out before anything else. Send cannot slip in ahead of it, since it runs on
      // this same thread.
      Write(m_peer, KeyFrame(), false);
      Read(m_peer);
      Accept();
    });
  }

  // Takes at most one drop per connection, from the front of the plan. A handshake drop needs a
  // reconnect, so on connection 1 it stays at the front, and the drops behind it wait as well.
  void TakeDrop(Peer& peer) {
    if (peer.drop || m_plan.empty()) return;
    if (IsHandshakeDrop(m_plan.front().kind) && peer.number == 1) return;
    peer.drop = m_plan.front();
    m_plan.pop_front();
    if (!peer.awaitingReconnect) ScheduleDrop(peer);
  }
  static bool IsHandshakeDrop(GamePeer::Drop::Kind kind) {
    return kind == GamePeer::Drop::Kind::InHandshake || kind == GamePeer::Drop::Kind::AnswerLost ||
           kind == GamePeer::Drop::Kind::Unanswered;
  }
  void ScheduleDrop(Peer& peer) {
    using Kind = GamePeer::Drop::Kind;
    if (!peer.drop || IsHandshakeDrop(peer.drop->kind)) return;
    if (peer.drop->kind == Kind::ResetMidFrame && !peer.answerHeard) return;  // counted once it is
    // Counts from the frames already read. If CSReconnect was frame 1 and the drop asks for 3
    // frames, closeAfter is 4 and the third frame after the reconnect triggers it.
    peer.closeAfter = peer.framesRead + peer.drop->frames;
  }
  // The frame just read is among the last before the drop, whose acknowledgements are held back.
  static bool HoldsAckBack(const Peer& peer) {
    // With closeAfter 5 and 2 held back, frames 4 and 5 go unacknowledged. framesRead already
    // includes the current frame.
    return peer.closeAfter && peer.framesRead > *peer.closeAfter - peer.drop->acksHeldBack;
  }

  // Keeps one read outstanding and starts the next only after the frames are cut. A close by the
  // client just clears open; m_closed counts only closes made from this side.
  void Read(const std::shared_ptr<Peer>& peer) {
    peer->socket.async_read_some(
        asio::buffer(peer->buffer), [this, peer](std::error_code error, std::size_t n) {
          if (error || !peer->open) {
            peer->open = false;
            return;
          }
          peer->pending.insert(peer->pending.end(), peer->buffer.begin(), peer->buffer.begin() + n);
          CutFrames(peer);
          if (peer->open) Read(peer);
        });
  }

  // Handles every complete frame in pending and keeps the remainder for the next read. With 30
  // bytes and a first frame of 20, the last 10 stay until their frame is complete.
  void CutFrames(const std::shared_ptr<Peer>& peer) {
    std::size_t at = 0;
    // OnFrame can close the connection or start closing it, so both flags are tested again before
    // each frame; whatever follows is not handled.
    while (peer->open && !peer->closing && peer->pending.size() - at >= 4) {
      const std::int32_t length = Quillon::ReadInt32BigEndian(&peer->pending[at]);
      // The lower bound guarantees the 8 bytes of sequence and id read below; the upper one limits
      // how much pending must collect for one frame.
      if (length < static_cast<std::int32_t>(kHeader) || length > kMaxFrame) {
        CloseNow(*peer);
        break;
      }
      if (peer->pending.size() - at < static_cast<std::size_t>(length)) break;
      Bytes rest(peer->pending.begin() + static_cast<std::ptrdiff_t>(at + 4),
                 peer->pending.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(length)));
      at += static_cast<std::size_t>(length);
      // The length travels in clear and is left out. Only complete frames are deciphered, in order
      // and once each, because the RC4 stream would lose step if bytes were skipped or repeated.
      peer->cipher.Output(rest);
      OnFrame(peer, Quillon::ReadInt32BigEndian(rest.data()), Quillon::ReadInt32BigEndian(rest.data() + 4),
              std::string_view(reinterpret_cast<const char*>(rest.data() + 8), rest.size() - 8));
    }
    peer->pending.erase(peer->pending.begin(), peer->pending.begin() + static_cast<std::ptrdiff_t>(at));
  }

  void OnFrame(const std::shared_ptr<Peer>& peer, std::int32_t seq, std::int32_t msgId,
               std::string_view body) {
    std::shared_ptr<pb::msg_base> message = pb::MsgFactory::Create(msgId);
    // An unknown id or a body that does not decode leaves the message null. The frame is still
    // counted, recorded and passed on.
    if (message && !message->Decode(body).ok()) message.reset();
    ++peer->framesRead;
    peer->lastSeq = seq;
    const Frame frame{peer->number, seq, msgId, message};
    if (m_record) {
      std::lock_guard lock(m_mutex);
      m_frames.push_back(frame);
    }
    if (msgId == pb::MsgDef::CSMsgSeq && message &&
        std::static_pointer_cast<pb::CSMsgSeq>(message)->msgSeqSC() == peer->answerSeq &&
        !peer->answerHeard) {
      peer->answerHeard = true;
      // A reset throws away what the client has not read yet, which may be the reconnect answer: its frames
      // count from the answer's acknowledgement.
      if (peer->drop && peer->drop->kind == GamePeer::Drop::Kind::ResetMidFrame) ScheduleDrop(*peer);
    }
    if (msgId == pb::MsgDef::CSReconnect && peer->awaitingReconnect && peer->drop &&
        IsHandshakeDrop(peer->drop->kind)) {
      // InHandshake leaves awaitingReconnect set, so LastSeqBefore passes over this connection as
      // if its reconnect never arrived. The other two kinds count it as taken in.
      if (peer->drop->kind != GamePeer::Drop::Kind::InHandshake) {
        // Taken in: from now on the session's last sequence is this connection's.
        peer->awaitingReconnect = false;
        // The lock ends with this block, before CloseNow takes the same non-recursive mutex.
        std::lock_guard lock(m_mutex);
        m_answersLost.push_back(peer->number);
      }
      // Read, never answered; an unanswered connection goes on reading until it is closed.
      if (peer->drop->kind != GamePeer::Drop::Kind::Unanswered) CloseNow(*peer);
      // The frame is recorded by now, but it gets no acknowledgement and does not reach onFrame.
      return;
    }
    // CSMsgSeq is itself an acknowledgement, so it is not acknowledged in turn.
    if (m_autoAck && msgId != pb::MsgDef::CSMsgSeq && !HoldsAckBack(*peer)) {
      pb::SCMsgACK ack;
      ack.setMsgSeqCS(seq);
      ack.setMsgIdCS(msgId);
      Write(peer, GameFrame(++m_serverSeq, ack), true);
    }
    if (msgId == pb::MsgDef::CSReconnect) {
      pb::SCReconnectResult result;
      result.setResultCode(0);
      result.setMsgSeqCS(LastSeqBefore(*peer));
      peer->answerSeq = ++m_serverSeq;
      Write(peer, GameFrame(peer->answerSeq, result), false);
      if (peer->awaitingReconnect) {
        peer->awaitingReconnect = false;
        // Scheduled only now, so that the reconnect frame itself does not count. For ResetMidFrame
        // this call does nothing yet, as the answer has not been acknowledged.
        ScheduleDrop(*peer);
      }
    }
    // Runs on the io thread without the mutex, so it may call back into the peer. It comes before
    // the drop check, so replies it sends on the last frame are still queued ahead of the close.
    if (m_onFrame) m_onFrame(frame);
    if (peer->closeAfter && peer->framesRead >= *peer->closeAfter) {
      if (peer->drop->kind == GamePeer::Drop::Kind::ResetMidFrame) {
        ResetMidFrame(peer);
      } else {
        CloseAfterWriting(*peer);
      }
    }
  }

  // The session's last client sequence: on the latest earlier connection it took in that sent anything.
  std::int32_t LastSeqBefore(const Peer& peer) const {
    for (auto it = m_previousPeers.rbegin(); it != m_previousPeers.rend(); ++it) {
      // If connection 1 ended at sequence 7 and connection 2 was dropped InHandshake, connection 3
      // is told 7. Had 2 lost only its answer, 3 would be told the sequence of 2's CSReconnect.
      // The number test matters when an older connection reconnects after a newer one was
      // accepted.
      if ((*it)->number < peer.number && !(*it)->awaitingReconnect && (*it)->lastSeq) return *(*it)->lastSeq;
    }
    return 0;
  }

  void Write(const std::shared_ptr<Peer>& peer, Bytes bytes, bool ack) {
    if (!peer->open || peer->closing) return;
    peer->out.push_back({std::move(bytes), ack});
    WriteNext(peer);
  }

  // Keeps a single async_write in flight, since overlapping ones could mix their bytes on the
  // stream. Each completion calls it again, and an empty queue is the point where a pending close
  // or reset takes effect.
  void WriteNext(const std::shared_ptr<Peer>& peer) {
    if (peer->writing || !peer->open) return;
    if (peer->out.empty()) {
      if (peer->closing && peer->resetting) {
        ResetSoon(peer);
      } else if (peer->closing) {
        CloseNow(*peer);
      }
      return;
    }
    peer->writing = true;
    asio::async_write(peer->socket, asio::buffer(peer->out.front().bytes),
                      [this, peer](std::error_code error, std::size_t) {
                        peer->writing = false;
                        if (error) {
                          peer->open = false;
                          return;
                        }
                        peer->out.pop_front();
                        WriteNext(peer);
                      });
  }

  // The acknowledgements not yet on their way are lost, as when a server goes down; the rest goes first.
  static void DropUnwrittenAcks(Peer& peer) {
    // The front entry is skipped while it is being written, because async_write still uses its
    // bytes. A queue of ack (in flight), ack, result becomes ack, result.
    const auto unwritten = peer.out.begin() + (peer.writing ? 1 : 0);
    peer.out.erase(std::remove_if(unwritten, peer.out.end(), [](const Peer::Out& out) { return out.ack; }),
                   peer.out.end());
  }
  void CloseAfterWriting(Peer& peer) {
    DropUnwrittenAcks(peer);
    // From here Write refuses new frames and CutFrames stops. If a write is in flight, WriteNext
    // does the closing when the queue runs empty.
    peer.closing = true;
    if (!peer.writing && peer.out.empty()) CloseNow(peer);
  }
  // What is queued, then the first half of a frame, then a reset: the client is left in mid-frame.
  void ResetMidFrame(const std::shared_ptr<Peer>& peer) {
    DropUnwrittenAcks(*peer);
    Bytes half = GameFrame(++m_serverSeq, pb::MsgDef::SCMsgPong, "");
    // An empty-bodied frame is 12 bytes, so 6 remain: the full length field and half of the
    // sequence. The client knows that 12 bytes are due and waits for the rest.
    half.resize(half.size() / 2);
    peer->out.push_back({std::move(half), false});
    peer->closing = true;
    peer->resetting = true;
    WriteNext(peer);
  }
  // A moment after the last write, so that its bytes are on their way before the reset.
  void ResetSoon(const std::shared_ptr<Peer>& peer) {
    auto timer = std::make_shared<asio::steady_timer>(m_io, std::chrono::milliseconds(2));
    // The handler holds the timer, as destroying it would cancel the wait. The connection stays
    // open meanwhile, so a Close may come first; the check below then keeps it from being counted
    // twice.
    timer->async_wait([this, peer, timer](std::error_code) {
      if (!peer->open) return;
      std::error_code ignored;
      // Linger with a zero timeout makes close send a reset and discard unsent data, instead of
      // the usual orderly shutdown.
      peer->socket.set_option(asio::socket_base::linger(true, 0), ignored);
      peer->open = false;
      peer->socket.close(ignored);
      std::lock_guard lock(m_mutex);
      ++m_closed;
    });
  }

  // Does nothing on a connection that is no longer open, so m_closed counts each one at most once.
  // It locks m_mutex, so callers must not hold it.
  void CloseNow(Peer& peer) {
    if (!peer.open) return;
    peer.open = false;
    std::error_code ignored;
    peer.socket.shutdown(asio::socket_base::shutdown_both, ignored);
    peer.socket.close(ignored);
    std::lock_guard lock(m_mutex);
    ++m_closed;
  }

  asio::io_context m_io;
  // Keeps run() from returning while there is nothing to do, for example after listening failed.
  asio::executor_work_guard<asio::io_context::executor_type> m_guard = asio::make_work_guard(m_io);
  asio::ip::tcp::acceptor m_acceptor{m_io};
  engine::Result<> m_listening;
  int m_port = 0;
  const bool m_record;
  // Peer thread only.
  bool m_autoAck;
  const std::function<void(const Frame&)> m_onFrame;
  std::shared_ptr<Peer> m_peer;
  // Kept until the peer is destroyed, in order of connection, so LastSeqBefore can search from the
  // latest backwards.
  std::vector<std::shared_ptr<Peer>> m_previousPeers;
  // Runs on across connections and is never reset, so a reconnected client sees the numbering
  // continue.
  std::int32_t m_serverSeq = 0;
  std::deque<GamePeer::Drop> m_plan;
  // Guarded by m_mutex.
  mutable std::mutex m_mutex;
  std::vector<Frame> m_frames;
  int m_connections = 0;
  int m_closed = 0;
  std::vector<int> m_answersLost;
  std::thread m_thread;  // last: it runs on everything above
};

GamePeer::GamePeer(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
GamePeer::~GamePeer() = default;

const engine::Result<>& GamePeer::Listening() const { return m_impl->Listening(); }

int GamePeer::Port() const { return m_impl->Port(); }
void GamePeer::SetAutoAck(bool autoAck) { m_impl->SetAutoAck(autoAck); }
// Each connection uses up one entry. With 3 frames and 2 times, connection 1 closes at its third
// frame, connection 2 at the third after its reconnect answer, and connection 3 stays up. A
// negative times counts as 0, which clears the plan.
void GamePeer::CloseEvery(int frames, int times) {
  ScriptDrops(
      std::vector<Drop>(static_cast<std::size_t>(std::max(times, 0)), {Drop::Kind::AfterWriting, frames, 0}));
}
void GamePeer::ScriptDrops(std::vector<Drop> plan) { m_impl->ScriptDrops(std::move(plan)); }
void GamePeer::Send(std::shared_ptr<pb::msg_base> message, int times) {
  m_impl->Send(std::move(message), times);
}
void GamePeer::SendBody(std::int32_t msgId, const std::string& body) { m_impl->SendBody(msgId, body); }
void GamePeer::Close() { m_impl->Close(); }

std::vector<GamePeer::Frame> GamePeer::Frames() const { return m_impl->Frames(); }
std::vector<GamePeer::Frame> GamePeer::Frames(std::int32_t msgId) const {
  std::vector<Frame> frames = m_impl->Frames();
  std::erase_if(frames, [msgId](const Frame& frame) { return frame.msgId != msgId; });
  return frames;
}
int GamePeer::Connections() const { return m_impl->Connections(); }
int GamePeer::Closed() const { return m_impl->Closed(); }
std::vector<int> GamePeer::AnswersLost() const { return m_impl->AnswersLost(); }

bool GamePeer::WaitUntil(const std::function<bool()>& condition) const {
  return m_impl->WaitUntil(condition);
}
// Counts recorded frames, so with recording off any count above 0 runs into the timeout.
bool GamePeer::WaitForFrames(std::size_t count) const {
  return WaitUntil([&] { return Frames().size() >= count; });
}
bool GamePeer::WaitForConnections(int count) const {
  return WaitUntil([&] { return Connections() >= count; });
}

}  // namespace game::testing
