// The session's place in the client: the session and player modules in their slots, the connection's
// questions, the location component, the pop-ups and screens that the session asks for, and, with an
// account centre given on the command line, the scripted sign-in that stands in for the login screen.
//
//   InstallSession(centerUrl)   an error with the reason when the build may not use that account centre
//   the login phase             with centerUrl: "server" is posted for the build's device and the first role
//                               of the reply is logged in (GameCenterModule.loginServer)
#pragma once

#include <optional>
#include <string>

#include "engine/result.h"

namespace client {

engine::Result<> InstallSession(const std::optional<std::string>& centerUrl);

}  // namespace client
