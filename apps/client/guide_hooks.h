// Tells the screens that ask about the tutorial (the equipment bag's and the card list's guide rules) which
// guide runs, and switches their rows' tutorial buttons.
#pragma once

namespace client {

void InstallGuideHooks();

}  // namespace client
