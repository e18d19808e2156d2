// Under --snapshot, after the scripted player has opened the town: a tour of the game's screens for the
// pictures (the steps are listed in scripted_picture_tour.cpp), each step a tap where nothing covers the
// button, as a player's would land, a step at most every kStepSeconds and only once the step's screen shows
// and has played its opening animation (so that its picture is taken first). A step may ask for its screen to
// be drawn again after its tap, under another name (a tab, say). A list's button outside its scroll view's
// window is scrolled into it first. A walk to a person of the town holds the keyboard's arrows (the input the
// joystick reads on a desktop), the mouse resting over the world, until the person's plate offers its
// function. A step may only wait for an object of its screen to show (what a server's answer brings). A step
// whose screen or button does not come within kGiveUpSeconds is left
// out with a warning in the log ("scripted picture tour: left out ..."), so that the later steps still run.
#pragma once

#include <cstddef>
#include <string>

namespace game {
class ScreenSnapshots;
}

namespace client {

class ScriptedPictureTour {
 public:
  static constexpr double kStepSeconds = 0.3;
  static constexpr double kGiveUpSeconds = 20;

  explicit ScriptedPictureTour(game::ScreenSnapshots& snapshots) : m_snapshots(snapshots) {}

  // Once a frame, after the town has been opened.
  void Step();
  bool done() const;

 private:
  // The step is done: the tour goes on to the next one (after the picture a tab asked for).
  void Taken(double now, bool pictureDue, const std::string& pressed);
  // Lets go of the arrows a walk holds.
  void StopWalking();

  game::ScreenSnapshots& m_snapshots;
  std::size_t m_next = 0;
  double m_lastStep = -1e9;
  double m_stepSince = -1;    // when the current step began to wait for its screen and button
  bool m_pictureDue = false;  // the last tap's screen is drawn again at the next step
  bool m_walking = false;     // the arrows are held, walking the player to a person
};

}  // namespace client
