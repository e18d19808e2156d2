// Pictures of the screens as they show: every screen shown is drawn, with whatever else the canvases hold,
// to "<folder>/<template name>.png" at the next flush (the client flushes at the start of each frame, when
// the frame that showed it has ended), so that a person can look at what the headless client displays.
#pragma once

#include <string>
#include <vector>

#include "engine/callback.h"

namespace game {

class BasePanel;

class ScreenSnapshots {
 public:
  explicit ScreenSnapshots(std::string folder);
  ScreenSnapshots(const ScreenSnapshots&) = delete;
  ScreenSnapshots& operator=(const ScreenSnapshots&) = delete;

  // Draws the screens shown since the last flush; returns the files written.
  std::vector<std::string> Flush();

 private:
  void OnShow(BasePanel* panel);

  std::string m_folder;
  std::vector<std::string> m_shown;  // template names, each once per flush
  engine::ScopedConnection m_listening;
};

}  // namespace game
