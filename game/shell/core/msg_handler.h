// Server messages on the event bus: a message id's listeners sit under the key id + MSG_OFFSET, above every
// game event's key, and receive the parsed message. The connection manager calls Call once per received
// message; modules register through their EventHandler.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "game/shell/core/messenger.h"
#include "protocol/core/msg_base.h"

namespace game {

class MsgHandler {
 public:
  static constexpr int MSG_OFFSET = 100000;
  // The ids that have a key: a negative one would reach into the game events' keys, a larger one overflow.
  static constexpr int MIN_MSG_ID = 0;
  static constexpr int MAX_MSG_ID = std::numeric_limits<std::int32_t>::max() - MSG_OFFSET;

  using Message = std::shared_ptr<pb::msg_base>;
  using Callback = MessengerCallback<Message>;

  static bool HasKey(int msgid) { return msgid >= MIN_MSG_ID && msgid <= MAX_MSG_ID; }
  // The bus key of a message id; throws std::out_of_range for an id without one.
  static int Key(int msgid);

  static engine::Connection Reg(int msgid, Callback handler) {
    return Messenger::AddListener(Key(msgid), std::move(handler));
  }
  static void UnReg(int msgid, const Callback& handler) { Messenger::RemoveListener(Key(msgid), handler); }
  // An id without a key has no listener: nothing happens.
  static void Call(int msgid, Message msg) {
    if (HasKey(msgid)) Messenger::Broadcast(MessengerMode::DONT_REQUIRE_LISTENER, Key(msgid), std::move(msg));
  }

  // The message as its class, or none when it is of another class.
  template <class T>
  static std::shared_ptr<T> As(const Message& msg) {
    return std::dynamic_pointer_cast<T>(msg);
  }
};

}  // namespace game
