// The game server's end of the game connection on a loopback address: the one peer that the tests' scripted
// server and the local peer (tools/devpeer) stand on. It speaks the game's frames on its own (12-byte
// big-endian header, RC4 on the client's frames from byte 4 with the key it sends first on each connection),
// so it checks the client's framing rather than sharing it.
//
//   on each connection          the key frame, then the client's frames read in order
//   a client frame              recorded (record), acknowledged (autoAck), answered (CSReconnect), then
//                               handed to onFrame, on the peer's thread
//   autoAck                     SCMsgACK of the frame's sequence and id (not for a CSMsgSeq)
//   CSReconnect                 SCReconnectResult 0 and the session's last client sequence: the last one read
//                               on the latest earlier connection that the session took in (the first, or one
//                               whose CSReconnect it answered) and that sent any (0 when none did); a
//                               connection dropped before its answer counts for nothing
//   Send(message, times)        `times` frames of the message (one by default) in one write to the current
//                               connection, each numbered by the peer's own counter; from onFrame too, where
//                               they go out after what that frame was answered with
//   ScriptDrops(plan)           each connection from now on is dropped as the plan's next entry says (none
//                               once it is used up): in its handshake (it reads CSReconnect and closes
//                               without an answer; the first connection has none and leaves the entry to the
//                               next), after taking the reconnect in (the session's last sequence then
//                               speaks of it, as a server's does whose answer is lost with the connection:
//                               AnswersLost names these connections; unanswered, it takes the reconnect
//                               in and reads on until Close, as a server does whose answer a reset threw
//                               away at the client), or once it has read `frames` frames
//                               after its reconnect answer (from its start when it has none), closing after
//                               what is written, or after the client acknowledged that answer, resetting half
//                               way into a frame; the last `acksHeldBack` of those frames are not
//                               acknowledged, and the acknowledgements not yet written are lost with it
//   CloseEvery(frames, times)   ScriptDrops with `times` entries that close after `frames` frames
//
// A port in use is refused, never shared (Listening() says why). Every wait is bounded (five seconds).
// Thread-safe: the peer runs on a thread of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/result.h"
#include "protocol/core/msg_base.h"

namespace game::testing {

class GamePeer {
 public:
  static constexpr std::chrono::seconds WAIT{5};
  static constexpr const char* KEY = "ScriptedKey";

  struct Drop {
    enum class Kind { InHandshake, AnswerLost, Unanswered, AfterWriting, ResetMidFrame };
    Kind kind = Kind::AfterWriting;
    int frames = 0;
    int acksHeldBack = 0;
  };

  struct Frame {
    int connection = 0;  // 1 for the first accepted
    std::int32_t seq = 0;
    std::int32_t msgId = 0;
    std::shared_ptr<pb::msg_base> message;  // the id's class with the body decoded; null when unknown
  };

  struct Options {
    std::string address = "127.0.0.1";
    int port = 0;         // 0: a free port
    bool record = true;   // keep every client frame for Frames(); a long-running peer keeps none
    bool autoAck = true;  // SetAutoAck changes it later
    std::function<void(const Frame&)> onFrame;
  };

  explicit GamePeer(Options options);
  ~GamePeer();
  GamePeer(const GamePeer&) = delete;
  GamePeer& operator=(const GamePeer&) = delete;

  // Whether it listens, else why not (the port is taken, the address is not this machine's).
  const engine::Result<>& Listening() const;
  int Port() const;  // 0 when it does not listen

  void SetAutoAck(bool autoAck);
  void CloseEvery(int frames, int times);
  void ScriptDrops(std::vector<Drop> plan);
  void Send(std::shared_ptr<pb::msg_base> message, int times = 1);
  // A frame with any body under any id.
  void SendBody(std::int32_t msgId, const std::string& body);
  // Closes the current connection at once.
  void Close();

  std::vector<Frame> Frames() const;
  // The frames of one message id, in order.
  std::vector<Frame> Frames(std::int32_t msgId) const;
  int Connections() const;
  int Closed() const;  // connections it closed itself
  // The connections whose reconnect it took in and never answered (AnswerLost, Unanswered), in order.
  std::vector<int> AnswersLost() const;

  // Wait until the condition holds (it is checked whenever something arrives).
  bool WaitUntil(const std::function<bool()>& condition) const;
  bool WaitForFrames(std::size_t count) const;
  bool WaitForConnections(int count) const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace game::testing
