// The client's scripted player, with an account centre given on the command line: once a frame it presses
// the sign-in screens' buttons through the UI's injected input, as a player would, each once each time its
// screen shows, the top-most screen first:
//
//   TestAgreementPanel, ServiceAgreementPanel   btnAgree
//   NoticeWallPanel, NonageRemindPanel,         btnClosePanel: the notices and reminders over the role list
//   GuestRemindPanel                            are read and closed
//   LoginPanel                                  btnGuest (in a develop build btnLogin, with the last code or
//                                               else "scripted-player")
//   RoleListPanel                               btnLogin: the first role logs in
//   CreateRolePanel                             m_enterCreateViewBtn, then btnCreate: the offered look,
//                                               and the name "Scripted" when none is offered
//   FunctionUnlockPanel                         btnClose: a new function's banner is read and closed
//
// Under --snapshot it then opens the town once, so that the pictures show it too. A reminder opens before the
// notices, which cover it: its picture is taken again right before its close is pressed, once the notices
// have gone, so that it shows alone.
//
// A dialog or question on top (shown_question.h) comes first: after kAnswerSeconds it presses its first
// choice (retry, reconnect, OK). When the questions keep coming back, kMaxAnswers times with never more than
// kQuietSeconds without one, it gives up: gaveUp() then says why, and the client stops.
//
// A screen still shown kAnswerSeconds after its last press gets that press again, kMaxAnswers times at most:
// a press that still leaves its screen where it was (a name the account centre refuses, a server that does
// not answer) gives up with the last tip shown. A button that is missing,
// hidden or disabled is left alone, and so is one that something else covers at its
// centre (the transition mask, the wait indicator, a reminder): a player's tap would not reach it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {
class ScreenSnapshots;
}

namespace client {

// Nothing else is drawn over the button's centre (a closing transition, the wait indicator's shade, a
// reminder over the screen).
bool NothingCovers(const engine::GameObject* button);
// A tap at the button's centre, as a player's would land: only when nothing covers it. Whether it was tapped.
bool TapWhereNothingCovers(engine::GameObject* button);

class ScriptedSignIn {
 public:
  static constexpr double kAnswerSeconds = 2;
  static constexpr double kQuietSeconds = 6;
  static constexpr int kMaxAnswers = 5;

  explicit ScriptedSignIn(bool visitTown = false, game::ScreenSnapshots* snapshots = nullptr)
      : m_visitTown(visitTown), m_snapshots(snapshots) {}

  void Step();
  const std::optional<std::string>& gaveUp() const { return m_gaveUp; }
  // Under --snapshot: whether the town has been opened.
  bool visitedTown() const { return m_visitedTown; }

 private:
  // Whether a question is shown (and so covers the screens).
  bool Answer(double now);
  void VisitTown();

  std::map<std::string, std::size_t> m_pressed;  // per screen, the buttons pressed since it showed
  std::map<std::string, double> m_pressedAt;     // per screen, when its last button was pressed
  std::map<std::string, int> m_pressedAgain;     // per screen, the presses repeated since it showed
  std::string m_lastTip;                         // the text of the last tip seen
  std::string m_question;                        // the question shown, since m_questionSince
  double m_questionSince = 0;
  double m_lastQuestion = -1e9;  // when a question was last seen
  int m_answers = 0;             // answers since the questions last stayed away for kQuietSeconds
  std::optional<std::string> m_gaveUp;
  bool m_visitTown;
  game::ScreenSnapshots* m_snapshots;  // under --snapshot
  bool m_visitedTown = false;
};

}  // namespace client
