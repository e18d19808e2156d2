// A test kind of animator-state event that writes what happens to it as lines ("hit on Hero", "hit stop"),
// registered as "Test.ProbeMotionEvent", and the text of one in a state JSON.
//
//   ProbeMotionEvent::Lines().clear(); ... EXPECT_THAT(ProbeMotionEvent::Lines(), ElementsAre("hit on
//   Hero"));
#pragma once

#include <string>
#include <vector>

#include "framework/core/text_format.h"
#include "game/act/motion/motion_event.h"

namespace Quillon::testing {

class ProbeMotionEvent final : public MotionEvent {
 public:
  std::string label = "probe";

  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Register() { game::TaggedTypes::Register<ProbeMotionEvent>("Test.ProbeMotionEvent", "test"); }

  void Start(engine::GameObject* caller) override { Lines().push_back(label + " on " + caller->name()); }
  void Stop() override { Lines().push_back(label + " stop"); }
  void VisitFields(game::FieldVisitor& visitor) override {
    MotionEvent::VisitFields(visitor);
    visitor.Field("label", label);
  }
};

// One probe of a state's "events": its label and time, then more members ("\"critical\": true").
inline std::string Probe(const std::string& label, float normalizedTime, const std::string& more = "") {
  return "{\"$type\": \"Test.ProbeMotionEvent, test\", \"label\": \"" + label +
         "\", \"normalizedTime\": " + ShortestNumberText(normalizedTime, true) +
         (more.empty() ? "" : ", " + more) + "}";
}

}  // namespace Quillon::testing
