// Under --snapshot, after the scripted player has opened the town: a tour of the role's screens for the
// pictures, each step a tap where nothing covers the button (as a player's would land), a step at most every
// kStepSeconds and only once the step's screen shows:
//
//   RightFunPanel   btnShow, btnRole       the own role panel, drawn as "RoleInfo" (its info tab)
//   RoleInfoPanel   btnAttrs               the attribute breakdown, "RoleAttrs"
//   RoleAttrsPanel  m_closeBtn
//   RoleInfoPanel   tglHonour, tglClothing each tab drawn again, as "RoleInfo honour" and "RoleInfo clothing"
//   RoleInfoPanel   a worn piece that grows the clothing level-up screen, "FashionUpgerad"
//   FashionUpgeradPanel btnClosePanel, RoleInfoPanel m_closeBtn   back to the main screen
//   RightFunPanel   btnCards               the card list, "CardMain" (the bar opened again by btnShow first
//                                          when it has closed)
//   CardMainPanel   the first card's btnCard  its info, "CardInfo"; m_closeBtn, then btnClosePanel
//   MainUIPanel     m_achievementBtn       the reward screen, "MoneyRewardInfo" (the tab its dots choose)
//   AchievementPanel m_dailyTgl, m_weeklyTgl, m_passportTgl   each tab drawn again, as "MoneyRewardInfo
//                   daily", "... weekly" and "... pass"; between the first two a daily box not yet
//                   claimable (Box2/m_btn) opens its preview, "MoneyRewarBox_tips", closed again
//   AchievementPanel m_contractBtn         the contract screen, "MoneyAllReward", closed again
//   MainUIPanel     the home tab           the home's desktop, "Home_new", and the side choice of a player
//                                          without a home, "HomeChooseSide": the right side, OK
//   Home.HomePanel  btnSmallMap            the small map, "HomeMap", closed again
//   Home.HomePanel  btnDesign              the design screen, "HomeDesign"; its list view drawn again as
//                                          "HomeDesign decorations", its fruit tab as "HomeDesign fruit"
//
// A step whose button never shows holds the tour there; the run goes on.
#pragma once

#include <cstddef>

namespace game {
class ScreenSnapshots;
}

namespace client {

class ScriptedPictureTour {
 public:
  static constexpr double kStepSeconds = 1;

  explicit ScriptedPictureTour(game::ScreenSnapshots& snapshots) : m_snapshots(snapshots) {}

  // Once a frame, after the town has been opened.
  void Step();
  bool done() const;

 private:
  game::ScreenSnapshots& m_snapshots;
  std::size_t m_next = 0;
  double m_lastStep = -1e9;
  bool m_pictureDue = false;  // the last tap's screen is drawn again at the next step
};

}  // namespace client
