#include "game/ui/panels/screen_snapshots.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tween.h"
#include "framework/core/log.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/ui_services.h"

namespace game {

namespace {

// Template names may hold blanks and points, never a folder.
std::string FileNameOf(const std::string& name) {
  std::string file;
  for (char c : name)
    file += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  return file.empty() || file == "." || file == ".." ? "_" + file : file;
}

// The object's path from its root canvas, the form snapshot items have.
std::string PathFromCanvas(const engine::GameObject& object) {
  std::vector<const engine::Transform*> chain;
  std::size_t rootCanvas = 0;
  for (const engine::Transform* at = object.transform(); at; at = at->parent()) {
    chain.push_back(at);
    if (at->gameObject()->GetComponent<engine::ui::Canvas>()) rootCanvas = chain.size();
  }
  std::string path;
  for (std::size_t i = rootCanvas; i-- > 0;)
    path += (path.empty() ? "" : "/") + chain[i]->gameObject()->name();
  return path;
}

// A screen's picture is named after its template.
std::string PictureName(const BasePanel& panel) {
  return panel.type()->prefabName.empty() ? panel.type()->name : panel.type()->prefabName;
}

bool FullyShown(BasePanel& panel) {
  if (!panel.Visible() || !panel.gameObject()->activeInHierarchy()) return false;
  for (const auto* tween : panel.gameObject()->GetComponentsInChildren<engine::ui::TweenAnimation>())
    if (tween->isPlaying()) return false;
  return true;
}

// Still showing with its animation played backwards, on its way out, as the transition mask is while it
// opens on the next screen and until it closes.
bool Leaving(BasePanel& panel) {
  if (!panel.Visible() || !panel.gameObject()->activeInHierarchy()) return false;
  for (const auto* tween : panel.gameObject()->GetComponentsInChildren<engine::ui::TweenAnimation>())
    if (tween->isBackwards()) return true;
  return false;
}

// The world under the screens, then the screens.
std::vector<engine::ui::SnapshotItem> Drawn() {
  std::vector<engine::ui::SnapshotItem> items = engine::ui::CanvasSnapshot::CaptureWorld();
  std::vector<engine::ui::SnapshotItem> screens = engine::ui::CanvasSnapshot::Capture();
  items.insert(items.end(), std::make_move_iterator(screens.begin()), std::make_move_iterator(screens.end()));
  return items;
}

// The transition mask closes over the screen when a scene changes, and the loading screen comes up over it.
bool IsTransitionMask(const BasePanel& panel) { return panel.type() && panel.type()->name == "MaskPanel"; }

// The items from the first one of the object at `path` on: it and what is drawn over it.
std::vector<engine::ui::SnapshotItem> FromOn(const std::string& path,
                                             const std::vector<engine::ui::SnapshotItem>& items) {
  const auto first = std::find_if(items.begin(), items.end(), [&](const engine::ui::SnapshotItem& item) {
    return item.path == path || item.path.starts_with(path + "/");
  });
  return {first, items.end()};
}

// The loading screen's items: it is drawn last, over every screen, on a canvas of its own.
std::vector<engine::ui::SnapshotItem> LoadingScreen(const std::vector<engine::ui::SnapshotItem>& items) {
  if (items.empty()) return {};
  const std::string canvas = items.back().path.substr(0, items.back().path.find('/'));
  auto first = items.end();
  while (first != items.begin() && std::prev(first)->path.starts_with(canvas)) --first;
  return {first, items.end()};
}

}  // namespace

ScreenSnapshots::ScreenSnapshots(std::string folder) : m_folder(std::move(folder)) {
  m_listening = Messenger::AddListener(GameEvent::UI_Show,
                                       MessengerCallback<BasePanel*>(this, &ScreenSnapshots::OnShow));
}

void ScreenSnapshots::OnShow(BasePanel* panel) {
  if (!panel || !panel->type()) return;
  Track(panel, PictureName(*panel));
}

void ScreenSnapshots::Retake(BasePanel* panel) {
  if (panel && panel->type()) Retake(panel, PictureName(*panel));
}

void ScreenSnapshots::Retake(BasePanel* panel, const std::string& name) {
  if (panel && panel->Visible()) Track(panel, name);
}

void ScreenSnapshots::Track(BasePanel* panel, const std::string& name) {
  auto found = std::find_if(m_shown.begin(), m_shown.end(), [&](const Shown& s) { return s.name == name; });
  if (found == m_shown.end()) {
    found = m_shown.emplace(m_shown.end());
    found->name = name;
  }
  found->panel = panel;
  found->path = PathFromCanvas(*panel->gameObject());
  found->order = ++m_order;
  found->taken = false;
  found->asShown = Below(*found, Drawn());
}

std::vector<engine::ui::SnapshotItem> ScreenSnapshots::Below(
    const Shown& shown, std::vector<engine::ui::SnapshotItem> items) const {
  const auto within = [](const std::string& path) {
    return [path, prefix = path + "/"](const engine::ui::SnapshotItem& item) {
      return item.path == path || item.path.starts_with(prefix);
    };
  };
  // Where a screen is drawn among the items: the place of its first one.
  const auto drawnAt = [&items](const auto& of) {
    return std::find_if(items.begin(), items.end(), of) - items.begin();
  };
  const auto shownAt = drawnAt(within(shown.path));
  for (const Shown& later : m_shown) {
    BasePanel* panel = later.panel.Get();
    if (later.order <= shown.order || !panel || !panel->Visible() || later.path == shown.path) continue;
    // A screen opened later but drawn below it (the main screen under the town's controls) is seen with it.
    if (drawnAt(within(later.path)) < shownAt) continue;
    std::erase_if(items, within(later.path));
  }
  return items;
}

bool ScreenSnapshots::Uncovering(const Shown& shown) const {
  return std::any_of(m_shown.begin(), m_shown.end(), [&](const Shown& earlier) {
    BasePanel* panel = earlier.panel.Get();
    return earlier.order < shown.order && panel && Leaving(*panel);
  });
}

std::vector<std::string> ScreenSnapshots::Flush(bool all) {
  std::vector<std::string> written;
  // The loading screen covers every screen: it is drawn as it last showed, its bar as far as it came, once
  // it has gone, and so is the transition mask it came up over; what else shows under it is drawn then.
  if (!all && Ui::LoadingVisible()) {
    const std::vector<engine::ui::SnapshotItem> now = Drawn();
    m_loading = LoadingScreen(now);
    for (Shown& shown : m_shown) {
      BasePanel* panel = shown.panel.Get();
      if (!shown.taken && panel && IsTransitionMask(*panel) && FullyShown(*panel)) {
        shown.taken = true;
        Write(shown.name, FromOn(shown.path, now), written);
      }
    }
    return written;
  }
  if (!m_loading.empty()) Write(kLoadingScreen, std::exchange(m_loading, {}), written);
  std::vector<engine::ui::SnapshotItem> now;
  bool captured = false;
  for (Shown& shown : m_shown) {
    if (shown.taken) continue;
    BasePanel* panel = shown.panel.Get();
    const bool ready = panel && FullyShown(*panel) && !Uncovering(shown);
    const bool gone = !panel || !panel->Visible();
    if (ready && !captured) {
      now = Drawn();
      captured = true;
    }
    // The closed mask waits for the loading screen it closed for; should it open again without one, it is
    // drawn as it was once closed.
    if (ready && IsTransitionMask(*panel) && !all) {
      if (!shown.closed) shown.asShown = FromOn(shown.path, now);
      shown.closed = true;
      continue;
    }
    if (!ready && !gone && !all) continue;
    shown.taken = true;
    Write(shown.name,
          !ready                     ? shown.asShown
          : IsTransitionMask(*panel) ? FromOn(shown.path, now)
                                     : Below(shown, now),
          written);
  }
  return written;
}

void ScreenSnapshots::Write(const std::string& name, const std::vector<engine::ui::SnapshotItem>& items,
                            std::vector<std::string>& written) const {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  const std::string path = (std::filesystem::path(m_folder) / (FileNameOf(name) + ".png")).string();
  if (auto done = engine::ui::CanvasSnapshot::WritePng(items, engine::ui::Canvas::kReferenceSize, path);
      !done) {
    Quillon::Log::System().Error("{0}", done.error());
    return;
  }
  // What the picture holds, as text, for a reader (or a test) that cannot look at it.
  std::ofstream(std::filesystem::path(path).replace_extension(".txt"))
      << engine::ui::CanvasSnapshot::Describe(items);
  written.push_back(path);
}

}  // namespace game
