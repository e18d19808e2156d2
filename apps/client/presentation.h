// The client's presentation services: the sound manager attached to the root at preload and cleared with the
// scenes, and the presentation components that scenes and templates may carry.
#pragma once

namespace client {

// Before the root component is created.
void InstallPresentation();

}  // namespace client
