// The session's place in the client: the session and player modules in their slots, the connection's
// questions, the location component, the pop-ups and screens that the session asks for, and the account
// centre given on the command line.
//
//   InstallSession(centerUrl)   an error with the reason when the build may not use that account centre
#pragma once

#include <optional>
#include <string>

#include "engine/result.h"

namespace client {

engine::Result<> InstallSession(const std::optional<std::string>& centerUrl);

}  // namespace client
