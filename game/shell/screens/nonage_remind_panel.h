// The under-age reminder: its text is on the template. The rule of who is under age is here, for every
// screen that opens it.
#pragma once

#include <cstdint>

#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class NonageRemindPanel final : public engine::Cloneable<NonageRemindPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NonageRemindPanel";
};

class NonageRemindCtrl final : public BaseCtrl {
 public:
  // A year of 365.25 days.
  static constexpr double kMillisecondsPerYear = 31'557'600'000.0;

  // Whether someone born at birthdayTime (milliseconds since 1970-01-01 UTC; 0 counts as born then) is
  // under 18 at nowMs.
  static bool IsUnderAge(std::int64_t birthdayTime, std::int64_t nowMs);
  // The same for the signed-in account holder, now.
  static bool IsAccountHolderUnderAge();
};

}  // namespace game
