#include "apps/client/progress_console.h"

#include <cmath>

#include "game/shell/scene_loading.h"

namespace client {

void ProgressConsole::Sample() {
  const game::SceneLoading* screen = game::SceneLoading::Instance();
  if (!screen || !screen->Visible()) {
    if (m_terminal && !m_last.empty()) m_out << "\n" << std::flush;
    m_last.clear();
    return;
  }
  const float value = screen->DownloadViewShown() ? screen->UpdateProgressValue() : screen->ProgressValue();
  std::string line = "Loading " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
  if (const std::string tips = screen->TipsText(); !tips.empty()) line += " " + tips;
  if (line == m_last) return;
  m_last = line;
  if (m_terminal) {
    m_out << "\r" << line << "\x1b[K" << std::flush;
  } else {
    m_out << line << "\n" << std::flush;
  }
}

}  // namespace client
