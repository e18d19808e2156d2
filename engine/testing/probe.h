// Test helpers: a component that records its hooks, and the loop fixture with a log of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/loop_fixture.h"

namespace engine::testing {

using HookLog = std::vector<std::string>;

// Records "<label>.<Hook>" for every hook; an action may be attached to any hook.
class Probe : public Cloneable<Probe> {
 public:
  Probe(HookLog& log, std::string label) : m_log(&log), m_label(std::move(label)) {}

  void On(const std::string& hook, std::function<void()> action) { m_actions[hook] = std::move(action); }
  const std::string& label() const { return m_label; }
  void setLabel(std::string label) { m_label = std::move(label); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const std::string& hook) {
    m_log->push_back(m_label + "." + hook);
    auto found = m_actions.find(hook);
    if (found == m_actions.end() || !found->second) return;
    std::function<void()> action = found->second;  // the action may replace itself
    action();
  }

  HookLog* m_log;
  std::string m_label;
  std::map<std::string, std::function<void()>> m_actions;
};

// A hook log that outlives the loop's objects, whose destroy hooks still write to it.
struct HookLogHolder {
  HookLog log;
};

// The shared loop fixture with a hook log made before it and gone after it.
struct ProbeLoopFixture : HookLogHolder, LoopFixture {};

}  // namespace engine::testing
