/*
 * Works out the application mode on the first request and keeps it in a shared singleton until a
 * reset.
 */
#include "framework/settings/application_mode.h"

#include "engine/singleton.h"
#include "framework/settings/vars.h"

namespace Quillon {

namespace {

struct ModeState {
  ApplicationMode mode = ApplicationMode::INVALID;
};

ApplicationMode& Mode() { return engine::Singleton<ModeState>::Instance().mode; }

}  // namespace

ApplicationMode GetApplicationMode() {
  ApplicationMode& mode = Mode();
  // INVALID means not read yet; mode is a reference into the singleton, so the assignment fills
  // the cache.
  if (mode == ApplicationMode::INVALID) {
    mode = Vars::Key("Application.Mode").GetStr("Public") == "Public" ? ApplicationMode::PUBLIC
                                                                      : ApplicationMode::INTERNAL;
  }
  return mode;
}

void ResetApplicationModeForTests() { engine::Singleton<ModeState>::Reset(); }

}  // namespace Quillon
