// What the local peer sends to the client on the game connection: replies at once, and pushes, unasked, at
// once or when a delay on the peer's clock has passed (daily resets, notices, arrivals of mail and friends).
//
//   Send(message)                  now, after what was sent before
//   Push(message, delay)           once the peer's clock has moved on by delay (0: now)
//   Push(message, delay, tag)      the same, dropped unsent by Drop(tag) (a fight's stream that the
//                                  client left)
//   Waiting() / Waiting(tag)       the pushes not yet due, all or of one tag
//   SendDue()                      sends the pushes that have fallen due, in the order they fall due (the
//                                  peer calls it often; a test that moves the clock by hand calls it too)
//
// A push that falls due while no client is connected is lost, as a real server's would be. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/core/msg_base.h"

namespace devpeer {

class PeerClock;

class Outbox {
 public:
  // Where a frame goes: its id and its body.
  using Sink = std::function<void(std::int32_t msgId, const std::string& body)>;

  Outbox(const PeerClock& clock, Sink sink);
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  void Send(const pb::msg_base& message);
  void SendBody(std::int32_t msgId, const std::string& body);
  void Push(const pb::msg_base& message, std::chrono::milliseconds delay, std::string tag = {});
  void PushBody(std::int32_t msgId, std::string body, std::chrono::milliseconds delay, std::string tag = {});
  // Forgets the pushes of that tag that have not fallen due yet.
  void Drop(const std::string& tag);
  void SendDue();
  std::size_t Waiting() const;
  std::size_t Waiting(const std::string& tag) const;

 private:
  struct Pending {
    std::int64_t dueMs;
    std::uint64_t order;  // among pushes due at one time, the first pushed goes first
    std::int32_t msgId;
    std::string body;
    std::string tag;
  };

  const PeerClock& m_clock;
  const Sink m_sink;
  mutable std::mutex m_mutex;
  std::vector<Pending> m_pending;
  std::uint64_t m_pushed = 0;
};

}  // namespace devpeer
