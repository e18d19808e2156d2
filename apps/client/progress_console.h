// What the client shows, on its console for a user without a screen, sampled once a frame:
//
//   the loading screen   "Loading N%" and its tips line (the check, the download's sizes and speed, the
//                        unpacking count); on a terminal one line redrawn in place and ended when the screen
//                        closes, otherwise a line for each change
//   a dialog or question "Dialog: title | text [button] [button]" when one opens (the pop-up dialog, the
//                        loading screen's question box)
//   a tip                "Tip: text" when one shows
//   a fight              "Fight: entered stage S (N waves)", "Fight: wave W of N starts", "Fight: wave W
//   ends:
//                        win", and "Fight: over: win" (lose, timeout) when the fight ends, "Fight: left" when
//                        it is left without an end
//   the game phase       one line when the client enters it, saying that Ctrl-C stops the client; the
//                        progress line ends there, and a scene load that has not moved is not shown
//
// On a terminal it also takes the log's console output, so that a log line never runs into the progress
// line: the progress line is cleared, the log line written, the progress line drawn again.
#pragma once

#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace pb {
class SCFightEnd;
}

namespace client {

class ProgressConsole {
 public:
  // `logs` is where log lines go (the standard error), taken over only on a terminal.
  ProgressConsole(std::ostream& out, bool terminal, std::ostream* logs = nullptr);
  ~ProgressConsole();
  ProgressConsole(const ProgressConsole&) = delete;
  ProgressConsole& operator=(const ProgressConsole&) = delete;

  void Sample();
  // A log line, from any thread.
  void WriteLog(const std::string& text);

 private:
  void SampleLoading();
  void SampleFight();
  void WriteEvent(const std::string& line);
  void ClearProgressLine();
  void EndProgressLine();

  std::ostream& m_out;
  std::ostream* m_logs;
  bool m_terminal;
  std::mutex m_mutex;            // the output, which log lines reach from any thread
  std::string m_progress;        // the progress line last written; empty while the screen is hidden
  bool m_progressShown = false;  // on a terminal: the progress line stands unfinished on the screen
  std::string m_question;        // the dialog last written, while it stays open
  std::string m_tip;
  bool m_gaming = false;
  bool m_inFight = false;
  bool m_waveRunning = false;
  std::shared_ptr<pb::SCFightEnd> m_fightEnd;  // the last wave end written, held so that its identity stays
  bool m_fightOver = false;                    // that end finished the fight
  std::string m_fightResult;
};

}  // namespace client
