#include "game/ui/panels/screen_snapshots.h"

#include <algorithm>
#include <filesystem>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "framework/core/log.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/base_panel.h"

namespace game {

namespace {

// Template names may hold blanks and points, never a folder.
std::string FileNameOf(const std::string& name) {
  std::string file;
  for (char c : name)
    file += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  return file.empty() || file == "." || file == ".." ? "_" + file : file;
}

}  // namespace

ScreenSnapshots::ScreenSnapshots(std::string folder) : m_folder(std::move(folder)) {
  m_listening = Messenger::AddListener(GameEvent::UI_Show,
                                       MessengerCallback<BasePanel*>(this, &ScreenSnapshots::OnShow));
}

void ScreenSnapshots::OnShow(BasePanel* panel) {
  if (!panel || !panel->type()) return;
  const std::string& name =
      panel->type()->prefabName.empty() ? panel->type()->name : panel->type()->prefabName;
  if (std::find(m_shown.begin(), m_shown.end(), name) == m_shown.end()) m_shown.push_back(name);
}

std::vector<std::string> ScreenSnapshots::Flush() {
  std::vector<std::string> written;
  if (m_shown.empty()) return written;
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  const auto items = engine::ui::CanvasSnapshot::Capture();
  for (const std::string& name : std::exchange(m_shown, {})) {
    const std::string path = (std::filesystem::path(m_folder) / (FileNameOf(name) + ".png")).string();
    if (auto done = engine::ui::CanvasSnapshot::WritePng(items, engine::ui::Canvas::kReferenceSize, path);
        !done) {
      Quillon::Log::System().Error("{0}", done.error());
      continue;
    }
    written.push_back(path);
  }
  return written;
}

}  // namespace game
