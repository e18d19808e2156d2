// The base of the animator-state events, and the conditions on animator parameters that gate them. Every
// public field is a key of the emitter's state JSON, with these defaults.
//
//   condition entry    an empty parameter name holds; Boolean: the bool parameter equals boolValue (any
//                      mode); Float: GreaterThan and LessThan compare, every other mode holds; Int: the six
//                      modes compare as named
//   Start(caller)      performs the event on the object the emitter chose
//   Stop, LoadPrefab,  do nothing unless a kind says otherwise; FindInstance gives the object an event made
//   Destroy            from a template of that name
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "game/act/motion/variables.h"
#include "game/act/tagged_json.h"

namespace Quillon {

enum class EventConditionParamTypes { Int = 0, Float = 1, Boolean = 2 };
enum class EventConditionModes {
  Equal = 0,
  NotEqual = 1,
  GreaterThan = 2,
  LessThan = 3,
  GreaterEqualThan = 4,
  LessEqualThan = 5,
};

class EventConditionEntry final : public game::Tagged {
 public:
  std::string conditionParam;
  EventConditionParamTypes conditionParamType = EventConditionParamTypes::Int;
  EventConditionModes conditionMode = EventConditionModes::Equal;
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;

  bool Holds(const engine::Animator& animator) const;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class EventCondition final : public game::Tagged {
 public:
  std::vector<std::shared_ptr<EventConditionEntry>> conditions;

  // Every entry holds (an empty list does).
  bool Holds(const engine::Animator& animator) const;
  void VisitFields(game::FieldVisitor& visitor) override;
};

class MotionEvent : public game::Tagged {
 public:
  MotionEvent() = default;
  MotionEvent(const MotionEvent&) = delete;
  MotionEvent& operator=(const MotionEvent&) = delete;

  VarOwnerDefault owner;
  float normalizedTime = 0;  // above 1: after the end of the state's first pass
  bool critical = false;     // still fires when a non-looping state is left before its time
  bool isEnable = true;
  bool stopByAnimator = false;  // Stop runs when its state is left before the end of its first pass
  EventCondition condition;

  virtual void Start(engine::GameObject* caller) = 0;
  virtual void Stop() {}
  virtual void LoadPrefab() {}
  virtual engine::GameObject* FindInstance(std::string_view name) {
    (void)name;
    return nullptr;
  }
  virtual void Destroy() {}

  void VisitFields(game::FieldVisitor& visitor) override;
};

}  // namespace Quillon
