/*
 * Turns a message id into its bus key by adding MSG_OFFSET: 7 gives 100007, -1 throws.
 */
#include "game/shell/core/msg_handler.h"

#include <stdexcept>
#include <string>

namespace game {

int MsgHandler::Key(int msgid) {
  if (!HasKey(msgid))
    throw std::out_of_range("MsgHandler: message id " + std::to_string(msgid) + " has no bus key");
  return msgid + MSG_OFFSET;
}

}  // namespace game
