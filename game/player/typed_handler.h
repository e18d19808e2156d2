// A server-message handler of one message class, bound to its owner: a message of another class under the
// same id is dropped before it reaches the handler.
//
//   handler.RegMsg(pb::MsgDef::SCBroOnline, On<pb::SCBroOnline>(this, [this](const auto& msg) { ... }));
#pragma once

#include <memory>

#include "game/shell/core/msg_handler.h"

namespace game {

template <class T, class Owner, class Handler>
MsgHandler::Callback On(const Owner* owner, Handler handler) {
  return MsgHandler::Callback::Bind(owner, [handler](const MsgHandler::Message& m) {
    if (const std::shared_ptr<T> typed = MsgHandler::As<T>(m)) handler(typed);
  });
}

}  // namespace game
