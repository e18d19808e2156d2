// The game's log channels. A channel's name is its section in "log.config" and the name of its log file.
//
//   Dev     network, account centre, login, platform values, the updater, data look-up errors
//   Logic   the start-up phases, duplicate handler registrations, hot-fix scripts, loading
//   Fight   (no writer yet)
//   AI      (no writer yet)
#pragma once

#include "framework/core/logger.h"

namespace game {

class GameLog {
 public:
  static const Quillon::Logger& Dev();
  static const Quillon::Logger& Logic();
  static const Quillon::Logger& Fight();
  static const Quillon::Logger& AI();
};

}  // namespace game
