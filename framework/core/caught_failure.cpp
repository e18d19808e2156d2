/*
 * Logs the exception being handled and, for components, passes it on to the world's loop.
 */
#include "framework/core/caught_failure.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "framework/core/log.h"
#include "framework/core/task.h"

namespace Quillon {

std::exception_ptr LogCaughtFailure(const Logger& channel, std::string_view context) noexcept {
  const std::exception_ptr failure = std::current_exception();
  channel.Error(context);
  // An exception leaving a noexcept function ends the process, so a failure while making the
  // message falls back to a fixed text.
  try {
    channel.Error(failure ? ExceptionText(failure) : std::string("unknown failure"));
  } catch (...) {
    channel.Error("unknown failure");
  }
  return failure;
}

void ReportCaughtFailure(engine::Component& where, std::string_view context) {
  const std::exception_ptr failure = LogCaughtFailure(Log::System(), context);
  where.gameObject()->world().Report(failure);
}

}  // namespace Quillon
