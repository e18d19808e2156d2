/*
 * Decides whether a person is under 18 from two millisecond times, using years of average length
 * instead of calendar birthdays.
 */
#include "game/shell/screens/nonage_remind_panel.h"

#include <chrono>

#include "game/player/player_module.h"

namespace game {

bool NonageRemindCtrl::IsUnderAge(std::int64_t birthdayTime, std::int64_t nowMs) {
  const double years = static_cast<double>(nowMs - birthdayTime) / kMillisecondsPerYear;
  // Exactly 568'036'800'000 ms, 18 such years, no longer counts as under age.
  return years < 18.0;
}

bool NonageRemindCtrl::IsAccountHolderUnderAge() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return IsUnderAge(PlayerModule::Instance().BirthdayTime(), now.count());
}

}  // namespace game
