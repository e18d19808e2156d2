#include "game/shell/core/game_log.h"

namespace game {

// The channels are never destroyed, so that lines written while the process ends still find them.

const Quillon::Logger& GameLog::Dev() {
  static const Quillon::Logger* const channel = new Quillon::Logger("Dev");
  return *channel;
}

const Quillon::Logger& GameLog::Logic() {
  static const Quillon::Logger* const channel = new Quillon::Logger("Logic");
  return *channel;
}

const Quillon::Logger& GameLog::Fight() {
  static const Quillon::Logger* const channel = new Quillon::Logger("Fight");
  return *channel;
}

const Quillon::Logger& GameLog::AI() {
  static const Quillon::Logger* const channel = new Quillon::Logger("AI");
  return *channel;
}

}  // namespace game
