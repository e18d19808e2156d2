// The game server's end of the game connection on a loopback address: the one peer that the tests' scripted
// server and the local peer (tools/devpeer) stand on. It speaks the game's frames on its own (12-byte
// big-endian header, RC4 on the client's frames from byte 4 with the key it sends first on each connection),
// so it checks the client's framing rather than sharing it.
//
//   on each connection          the key frame, then the client's frames read in order
//   a client frame              recorded (record), acknowledged (autoAck), answered (CSReconnect), then
//                               handed to onFrame, on the peer's thread
//   autoAck                     SCMsgACK of the frame's sequence and id (not for a CSMsgSeq)
//   CSReconnect                 SCReconnectResult 0 and the last client sequence read on the latest
//                               earlier connection that sent any (0 when none did)
//   Send(message)               a frame to the current connection, numbered by the peer's own counter;
//                               from onFrame too, where it goes out after what that frame was answered with
//   CloseEvery(frames, times)   each of the next `times` connections is closed once it has read `frames`
//                               frames after its reconnect answer (from its start when it has none); the
//                               acknowledgements not yet written are lost with it, other frames go first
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
  void Send(std::shared_ptr<pb::msg_base> message);
  // A frame with any body under any id.
  void SendBody(std::int32_t msgId, const std::string& body);
  // Closes the current connection at once.
  void Close();

  std::vector<Frame> Frames() const;
  // The frames of one message id, in order.
  std::vector<Frame> Frames(std::int32_t msgId) const;
  int Connections() const;
  int Closed() const;  // connections it closed itself

  // Wait until the condition holds (it is checked whenever something arrives).
  bool WaitUntil(const std::function<bool()>& condition) const;
  bool WaitForFrames(std::size_t count) const;
  bool WaitForConnections(int count) const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace game::testing
