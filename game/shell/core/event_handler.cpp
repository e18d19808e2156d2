#include "game/shell/core/event_handler.h"

namespace game {

void EventHandler::RegMsg(int msgId, MsgHandler::Callback handler) {
  if (m_msgHandlerDict.contains(msgId)) {
    GameLog::Logic().Error("MsgId:{0} 重复处理", msgId);
    return;
  }
  if (!handler) return;
  engine::Connection connection = MsgHandler::Reg(msgId, std::move(handler));
  m_msgHandlerDict.emplace(msgId, std::move(connection));
}

void EventHandler::Clear() {
  // Each connection takes its entry off the bus as it goes.
  m_msgHandlerDict.clear();
  m_evtHandlerDict.clear();
}

}  // namespace game
