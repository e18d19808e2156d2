// The pay activities, the month card and the last-half-hour marks of the main screen's activity entries, as
// the game server sends them; the player module owns them (Pay()). The screens that list and claim them
// belong to the offer screens; this keeps the state, lights two dots and opens the activity popup.
//
//   SCOpenPayActivityInfo (3906)     the list replaced; PayActivity_Update
//   SCOpenPayActivityInfoNew (3910)  appended; PayActivity_Update; its first activity opens PayActivityPanel,
//                                    or is held through a challenge fight (a later push replaces it); an
//                                    empty push presents nothing
//   SCReceivePayAward (3908)         the reward screen, PayActivityPanel closed; a refusal's tip instead
//   SCMonthCardInfo (3904)           kept; PlayerMonthCard lit for a card whose gift of the day is still to
//                                    take; Player_MonthCardInfoChange
//   PayActivity_Update (112)         BankActivity: off and 0 while recharge is locked; else lit by an unseen
//                                    showType 1 activity or a seen one ready to claim, counting every
//                                    activity not yet earned
//   Scene_WillHideLoading (8)        the held activity opens once no challenge fight runs
//
// Reset (relogin) drops the held activity and the last-half-hour marks; the list and the month card stay
// until replaced, and go with ForgetRole (another role). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "protocol/cards/pay.msg.h"

namespace game {

class EventHandler;

class PayActivities {
 public:
  using Activity = std::shared_ptr<pb::DConfPayActivityInfo>;
  using Activities = std::vector<Activity>;
  static constexpr std::int64_t kLastHalfHourMs = 1'800'000;

  void Register(EventHandler& handler);
  void Reset();
  void ForgetRole() { *this = PayActivities{}; }

  const Activities& PayActivityInfos() const { return m_payActivityInfos; }
  const std::shared_ptr<pb::SCMonthCardInfo>& MonthCardInfo() const { return m_monthCardInfo; }
  const std::set<std::int32_t>& PayActivityRedFlagSet() const { return m_payActivityRedFlagSet; }
  // The activity whose popup waits for the end of a challenge fight; none when none does.
  const Activity& willShowPayActivityInfo() const { return m_willShowPayActivityInfo; }

  // A main-screen entry's dot: under half an hour left and not opened in that time.
  bool ShowsLastHalfHourDot(const pb::DConfPayActivityInfo& info) const;
  // The player opens a main-screen entry: marked when under half an hour is left; PayActivityPanel.
  void OpenActivityEntry(const Activity& info);
  // The first time-limited offer (showType 2) that ends after the server time; none when none does.
  Activity OpenOffer() const;

 private:
  void OnNewActivities(const pb::SCOpenPayActivityInfoNew& msg);
  void RefreshActivityDot() const;
  static std::int64_t LeftMs(const pb::DConfPayActivityInfo& info);

  Activities m_payActivityInfos;
  Activity m_willShowPayActivityInfo;
  std::set<std::int32_t> m_payActivityRedFlagSet;
  std::shared_ptr<pb::SCMonthCardInfo> m_monthCardInfo;
};

}  // namespace game
