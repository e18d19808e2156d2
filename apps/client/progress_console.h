// The loading screen's progress on the client's console, sampled once a frame: the bar in percent and the
// tips line (the download's sizes and speed, the unpacking count). On a terminal it is one line redrawn in
// place; otherwise a line is written for each change.
#pragma once

#include <ostream>
#include <string>

namespace client {

class ProgressConsole {
 public:
  ProgressConsole(std::ostream& out, bool terminal) : m_out(out), m_terminal(terminal) {}

  void Sample();

 private:
  std::ostream& m_out;
  bool m_terminal;
  std::string m_last;  // the line last written; empty while the screen is hidden
};

}  // namespace client
