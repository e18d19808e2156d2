// The client's composition: every library puts its modules into game::ModuleList and fills its entries of
// game::ShellSeams and of the hooks structs, in one place, before the root starts the phases. The client's
// main and every in-process run against the local peer call it, so a test plays the client as it ships.
//
//   if (const engine::Result<> composed = client::Compose(options); !composed) ...;  // a bad account centre
//
// A feature room adds its install call here, after the rooms it builds on.
#pragma once

#include "apps/client/client_options.h"
#include "engine/result.h"

namespace client {

// Installs every library of the client once; an error with the reason when the options name an account
// centre the build may not use. Call again only after the singletons' reset (tests do, per fixture).
[[nodiscard]] engine::Result<> Compose(const ClientOptions& options);

}  // namespace client
