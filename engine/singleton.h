// One instance of a state for the process, and one registry that resets every such state (tests).
//
//   Singleton<T>::Instance()  the instance, made on first use from any thread; never destroyed, so that
//                             prints and workers during exit still find it
//   Singleton<T>::Reset()     back to its first state: T::ResetSingleton() when T has one (a class whose
//                             own Reset() means something narrower, such as a module's per-login reset),
//                             else T::Reset() when T has one, else a fresh T assigned
//   ResetAllSingletons()      resets every instance made so far, the latest made first, but for the
//                             platform's facts (a T that declares `using KeptByResetAll = void;`: the
//                             folders and device facts, which belong to whoever stands in for the platform,
//                             such as a test's scratch folder, and have their own reset)
//
// Modules and managers keep their state here and are reset, never recreated; in the running game a relogin
// resets the modules through their own reset calls, and only tests reset everything at once.
#pragma once

#include <mutex>
#include <vector>

namespace engine {

namespace detail {
void RegisterSingletonReset(void (*reset)());
}  // namespace detail

void ResetAllSingletons();

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T* const instance = [] {
      T* made = new T();
      if constexpr (!requires { typename T::KeptByResetAll; })
        detail::RegisterSingletonReset(&Singleton::Reset);
      return made;
    }();
    return *instance;
  }

  static void Reset() {
    T& instance = Instance();
    if constexpr (requires { instance.ResetSingleton(); }) {
      instance.ResetSingleton();
    } else if constexpr (requires { instance.Reset(); }) {
      instance.Reset();
    } else {
      instance = T();
    }
  }
};

}  // namespace engine
