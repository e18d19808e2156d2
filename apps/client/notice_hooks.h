// The scrolling system notices for the rooms beside the notices' own: the arena's settlement countdown posts
// its notices through the notice module.
#pragma once

namespace client {

void InstallNoticeHooks();

}  // namespace client
