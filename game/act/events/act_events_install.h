// Makes the 24 act event classes readable from act files. Called once by the composition root (and by
// tests and tools that read act files).
#pragma once

namespace game {

void InstallActEvents();

}  // namespace game
