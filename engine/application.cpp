/*
 * Every accessor reads or writes the one settings object that Singleton hands out, so all callers
 * share the same values, and a value never set reads as the default given in the struct.
 */
#include "engine/application.h"

#include "engine/singleton.h"

namespace engine {

namespace {

struct ApplicationSettings {
  bool runInBackground = false;
  ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
};

ApplicationSettings& Settings() { return Singleton<ApplicationSettings>::Instance(); }

}  // namespace

bool Application::runInBackground() { return Settings().runInBackground; }
void Application::setRunInBackground(bool run) { Settings().runInBackground = run; }
ThreadPriority Application::backgroundLoadingPriority() { return Settings().backgroundLoadingPriority; }
void Application::setBackgroundLoadingPriority(ThreadPriority priority) {
  Settings().backgroundLoadingPriority = priority;
}

}  // namespace engine
