// The session's part of start-up: the session module in its slot, the connection's questions to it, the
// location component, and the account centre given on the command line. Called once by the composition
// root, before the root component is created.
//
//   InstallSession(seams, centerUrl)   an error with the reason when the build may not use that account
//                                      centre (an absolute address ending in "/"; https unless on this
//                                      machine); none leaves the build's own
#pragma once

#include <optional>
#include <string>

#include "engine/result.h"

namespace game {

struct ShellSeams;

engine::Result<> InstallSession(ShellSeams& seams, const std::optional<std::string>& centerUrl);

}  // namespace game
