// One owner's subscriptions on the event bus (a module's or a screen controller's): at most one handler per
// server message id and one per game event, all dropped by one Clear (and when the registry goes).
//
//   RegMsg / RegEvent of a new id or event     subscribed on the bus
//   a second one for the same id or event      refused: "MsgId:{0} 重复处理" / "GameEvent:{0} 重复处理" on
//   Logic a signature the bus refuses                the bus's ListenerException reaches the caller; nothing
//   kept Clear                                      every subscription of this owner off the bus; the ids
//   free again
#pragma once

#include <map>
#include <utility>

#include "engine/callback.h"
#include "framework/core/enum_utils.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"

namespace game {

class EventHandler {
 public:
  EventHandler() = default;
  EventHandler(EventHandler&&) = default;
  EventHandler& operator=(EventHandler&&) = default;
  ~EventHandler() { Clear(); }

  void RegMsg(int msgId, MsgHandler::Callback handler);

  template <class... Args>
  void RegEvent(GameEvent evt, MessengerCallback<Args...> callback) {
    if (m_evtHandlerDict.contains(evt)) {
      GameLog::Logic().Error("GameEvent:{0} 重复处理", Quillon::EnumUtils::GetString(evt));
      return;
    }
    if (!callback) return;
    // Stored only once the bus has taken it, so a refused signature leaves nothing to clear.
    engine::Connection connection = Messenger::AddListener(evt, std::move(callback));
    m_evtHandlerDict.emplace(evt, std::move(connection));
  }

  void Clear();

  bool HasMsg(int msgId) const { return m_msgHandlerDict.contains(msgId); }
  bool HasEvent(GameEvent evt) const { return m_evtHandlerDict.contains(evt); }

 private:
  std::map<int, engine::ScopedConnection> m_msgHandlerDict;
  std::map<GameEvent, engine::ScopedConnection> m_evtHandlerDict;
};

}  // namespace game
