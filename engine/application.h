// Application settings the engine keeps as recorded state: whether the application goes on running while it
// is in the background, and the priority of background loading. Nothing in the headless loop acts on them.
#pragma once

namespace engine {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Process-wide; reset with the singletons.
class Application {
 public:
  static bool runInBackground();
  static void setRunInBackground(bool run);
  static ThreadPriority backgroundLoadingPriority();
  static void setBackgroundLoadingPriority(ThreadPriority priority);
};

}  // namespace engine
