// The base of every game module: one object per feature, created once at the first preload, driven once a
// frame, reset at each relogin, torn down when the client ends. A module owns its feature's data and its
// bus subscriptions (EHandler), and is reached through its class's static Instance() (an engine::Singleton).
//
//   Init()             RegMsgAndEvents(): the module subscribes through EHandler
//   Update()           once a frame; runs UpdatePerSec() on the first frame at or after each full second of
//                      unscaled time since the last one (the excess is dropped)
//   Reset()            at relogin: the module clears its per-login data (its subscriptions stay)
//   DeInit()           EHandler.Clear()
//   ResetSingleton()   tests only (the singleton registry): subscriptions, timer and per-login data back to
//                      a fresh module's
//
// A subclass that overrides one of the operations calls the base version.
#pragma once

#include <string_view>

#include "game/shell/core/event_handler.h"

namespace game {

class BaseModule {
 public:
  BaseModule() = default;
  virtual ~BaseModule() = default;
  BaseModule(const BaseModule&) = delete;
  BaseModule& operator=(const BaseModule&) = delete;

  // The class's name ("PlayerModule"), as the module list gives it.
  virtual std::string_view Name() const = 0;

  virtual void Init();
  virtual void DeInit();
  virtual void RegMsgAndEvents() {}
  virtual void Reset() {}
  virtual void Update();
  virtual void UpdatePerSec() {}

  void ResetSingleton();

  EventHandler& EHandler() { return m_eHandler; }
  float updateTimer() const { return m_updateTimer; }

 protected:
  // Seconds of unscaled time towards the next UpdatePerSec.
  float m_updateTimer = 0;

 private:
  EventHandler m_eHandler;
};

}  // namespace game
