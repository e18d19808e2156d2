// The application mode, read once from the client variable "Application.Mode": exactly "Public" (the
// default) is PUBLIC, any other text INTERNAL. The application object answers for it; the rooms below the
// application (string tables, scene modes) ask here.
#pragma once

namespace Quillon {

enum class ApplicationMode { INVALID = 0, INTERNAL = 1, PUBLIC = 2 };

ApplicationMode GetApplicationMode();
inline bool IsInternalMode() { return GetApplicationMode() == ApplicationMode::INTERNAL; }
inline bool IsPublicMode() { return GetApplicationMode() == ApplicationMode::PUBLIC; }
// Forgets the mode so that the next query reads it again (tests).
void ResetApplicationModeForTests();

}  // namespace Quillon
