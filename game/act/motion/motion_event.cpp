/*
 * Decides from animator parameters whether an event may run, and names the fields of events and
 * conditions for visitors. An EventCondition asks its entries in order and stops at the first that
 * fails; an entry reads one parameter by its name and type. Visitors reach the data through the
 * VisitFields methods, so a field not listed there is invisible to them.
 */
#include "game/act/motion/motion_event.h"

namespace Quillon {
namespace {

// The numbers must match the enum's values, because visitors handle an enumeration as an int.
constexpr game::EnumName kParamTypeNames[] = {{0, "Int"}, {1, "Float"}, {2, "Boolean"}};
constexpr game::EnumName kModeNames[] = {{0, "Equal"},    {1, "NotEqual"},         {2, "GreaterThan"},
                                         {3, "LessThan"}, {4, "GreaterEqualThan"}, {5, "LessEqualThan"}};

template <class T>
bool Compare(EventConditionModes mode, T value, T wanted) {
  switch (mode) {
    case EventConditionModes::Equal:
      return value == wanted;
    case EventConditionModes::NotEqual:
      return value != wanted;
    case EventConditionModes::GreaterThan:
      return value > wanted;
    case EventConditionModes::LessThan:
      return value < wanted;
    case EventConditionModes::GreaterEqualThan:
      return value >= wanted;
    case EventConditionModes::LessEqualThan:
      return value <= wanted;
  }
  // A mode outside the six lets the condition hold.
  return true;
}

}  // namespace

bool EventConditionEntry::Holds(const engine::Animator& animator) const {
  if (conditionParam.empty()) return true;
  switch (conditionParamType) {
    case EventConditionParamTypes::Boolean:
      return animator.GetBool(conditionParam) == boolValue;
    case EventConditionParamTypes::Float: {
      // Only the two strict comparisons test a float; the others always hold.
      const float value = animator.GetFloat(conditionParam);
      // Equality fails: a parameter of exactly 0.5 is not greater than 0.5.
      if (conditionMode == EventConditionModes::GreaterThan) return value > floatValue;
      if (conditionMode == EventConditionModes::LessThan) return value < floatValue;
      return true;
    }
    case EventConditionParamTypes::Int:
      return Compare(conditionMode, animator.GetInt(conditionParam), intValue);
  }
  return true;
}

void EventConditionEntry::VisitFields(game::FieldVisitor& visitor) {
  visitor.Field("conditionParam", conditionParam);
  visitor.Field("conditionParamType", conditionParamType, kParamTypeNames);
  visitor.Field("conditionMode", conditionMode, kModeNames);
  visitor.Field("floatValue", floatValue);
  visitor.Field("intValue", intValue);
  visitor.Field("boolValue", boolValue);
}

bool EventCondition::Holds(const engine::Animator& animator) const {
  for (const auto& entry : conditions) {
    // Entries are joined by "and"; a null entry is passed over as if it held.
    if (entry && !entry->Holds(animator)) return false;
  }
  return true;
}

void EventCondition::VisitFields(game::FieldVisitor& visitor) {
  visitor.List("conditions", conditions, false);
}

// The kinds call this before adding their own fields. The owner goes through Nested, which is how
// the emitter's binder reaches the list inside it.
void MotionEvent::VisitFields(game::FieldVisitor& visitor) {
  visitor.Nested("owner", owner);
  visitor.Field("normalizedTime", normalizedTime);
  visitor.Field("critical", critical);
  visitor.Field("isEnable", isEnable);
  visitor.Field("stopByAnimator", stopByAnimator);
  visitor.Nested("condition", condition);
}

}  // namespace Quillon
