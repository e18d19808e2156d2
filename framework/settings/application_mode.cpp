#include "framework/settings/application_mode.h"

#include "framework/settings/vars.h"

namespace Quillon {

namespace {

ApplicationMode& Mode() {
  static ApplicationMode mode = ApplicationMode::INVALID;
  return mode;
}

}  // namespace

ApplicationMode GetApplicationMode() {
  ApplicationMode& mode = Mode();
  if (mode == ApplicationMode::INVALID) {
    mode = Vars::Key("Application.Mode").GetStr("Public") == "Public" ? ApplicationMode::PUBLIC
                                                                      : ApplicationMode::INTERNAL;
  }
  return mode;
}

void ResetApplicationModeForTests() { Mode() = ApplicationMode::INVALID; }

}  // namespace Quillon
