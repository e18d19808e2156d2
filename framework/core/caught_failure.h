// The one way a dispatch point (a pass over callbacks, handlers, actions or events) logs a failure it caught
// and goes on with the next one.
#pragma once

#include <exception>
#include <string_view>

#include "framework/core/logger.h"

namespace engine {
class Component;
}

namespace Quillon {

// Call inside a catch block: logs `context` at Error on `channel`, then the failure's message ("unknown
// failure" when it is not an exception) as a second Error line, and returns the failure so that the caller
// may hand it on.
std::exception_ptr LogCaughtFailure(const Logger& channel, std::string_view context) noexcept;

// As LogCaughtFailure on the System channel, then reports the failure to the loop of `where`, as the engine
// reports its own hooks' failures (the error reporter listens there).
void ReportCaughtFailure(engine::Component& where, std::string_view context);

}  // namespace Quillon
