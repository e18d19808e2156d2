// Test act events that write what happens to them as lines ("hit trigger", "hit update 0.5", "hit stop",
// "hit interrupt"), registered as "Test.ProbeEvent" and "Test.OtherProbeEvent" (a subclass).
//
//   ProbeEvent::Lines().clear(); ... EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit trigger", ...));
#pragma once

#include <string>
#include <vector>

#include "framework/core/text_format.h"
#include "game/act/act_event.h"
#include "game/act/act_file.h"

namespace game::testing {

class ProbeEvent : public ActEvent {
 public:
  std::string m_label = "probe";
  // Added to the duration once the event has triggered.
  float m_extendOnTrigger = 0;
  // Not a key: whether the resources have come.
  bool resReady = true;

  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }

  float Duration() const override { return m_duration + (HasTriggered() ? m_extendOnTrigger : 0); }
  void OnLoadRes() override { Write("load"); }
  bool IsResReady() const override { return resReady; }
  void OnTrigger() override { Write("trigger"); }
  void OnUpdate(float deltaTime) override { Write("update " + Quillon::ShortestNumberText(deltaTime, true)); }
  void OnStop(bool interrupt) override { Write(interrupt ? "interrupt" : "stop"); }
  void OnDestroy() override { Write("destroy"); }
  void Pause(bool isPause) override { Write(isPause ? "pause" : "resume"); }

  void VisitFields(FieldVisitor& visitor) override {
    ActEvent::VisitFields(visitor);
    visitor.Field("m_label", m_label);
    visitor.Field("m_extendOnTrigger", m_extendOnTrigger);
  }

 private:
  void Write(const std::string& what) const { Lines().push_back(m_label + " " + what); }
};

class OtherProbeEvent final : public ProbeEvent {};

inline void RegisterProbeEvents() {
  ActFile::Register<ProbeEvent>("Test.ProbeEvent");
  ActFile::Register<OtherProbeEvent>("Test.OtherProbeEvent");
}

// One probe's element of an act file: its label, then more members ("\"m_isLoop\": true").
inline std::string ProbeJson(const std::string& label, float triggerTime, float duration,
                             const std::string& more = "", const std::string& type = "Test.ProbeEvent") {
  return "{\"$type\": \"" + type + ", game_act\", \"m_label\": \"" + label +
         "\", \"m_triggerTime\": " + Quillon::ShortestNumberText(triggerTime, true) +
         ", \"m_duration\": " + Quillon::ShortestNumberText(duration, true) +
         (more.empty() ? "" : ", " + more) + "}";
}

}  // namespace game::testing
