// Pictures of the screens as they show: every screen shown is drawn, with what lies below it, to
// "<folder>/<template name>.png", so that a person can look at what the headless client displays. The picture
// is taken at the first flush (the client flushes at the start of each frame) at which the screen is fully
// shown (visible, with no opening animation still playing, and no screen shown before it still leaving over
// it, such as the transition mask opening on it) and the loading screen is not up; the screens that opened
// after it and are drawn over it are left out (those drawn below it stay). A screen hidden again before that
// is drawn as it was when it showed. The loading screen is drawn alone to "<folder>/SceneLoading.png" as it
// last showed, and the transition mask ("MainSceneLoading") with the loading screen that comes up over it,
// without the screens it covers. Beside each picture,
// "<template name>.txt" lists what it draws (CanvasSnapshot::Describe).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/object.h"
#include "engine/ui/canvas_snapshot.h"

namespace game {

class BasePanel;

class ScreenSnapshots {
 public:
  // The loading screen's picture, drawn as it last showed (the loading screen is no screen of the manager).
  static constexpr const char* kLoadingScreen = "SceneLoading";

  explicit ScreenSnapshots(std::string folder);
  ScreenSnapshots(const ScreenSnapshots&) = delete;
  ScreenSnapshots& operator=(const ScreenSnapshots&) = delete;

  // Draws the shown screen again, as it is once ready, to "<folder>/<name>.png" (a tab of it, say).
  void Retake(BasePanel* panel, const std::string& name);
  // The same under the screen's own name: its picture as it shows now replaces the one of its opening.
  void Retake(BasePanel* panel);
  // Draws the screens that are ready (with `all`, every one still waiting); returns the files written.
  std::vector<std::string> Flush(bool all = false);

 private:
  struct Shown {
    std::string name;  // the template's
    engine::WeakRef<BasePanel> panel;
    std::string path;  // of the screen's object from its canvas, as snapshot items name theirs
    std::uint64_t order = 0;
    std::vector<engine::ui::SnapshotItem> asShown;  // drawn as it showed
    bool taken = false;
    bool closed = false;  // the transition mask has closed (and is drawn once the loading screen is up)
  };

  void OnShow(BasePanel* panel);
  // Draws the items to "<folder>/<name>.png" with its text list beside it, and notes the file in `written`.
  void Write(const std::string& name, const std::vector<engine::ui::SnapshotItem>& items,
             std::vector<std::string>& written) const;
  void Track(BasePanel* panel, const std::string& name);
  // A screen shown before it is still on its way out over it.
  bool Uncovering(const Shown& shown) const;
  // The items without those of screens shown after `shown` that still show.
  std::vector<engine::ui::SnapshotItem> Below(const Shown& shown,
                                              std::vector<engine::ui::SnapshotItem> items) const;

  std::string m_folder;
  std::vector<Shown> m_shown;  // by template name, the last showing of each
  std::uint64_t m_order = 0;
  std::vector<engine::ui::SnapshotItem> m_loading;  // the loading screen while it shows
  engine::ScopedConnection m_listening;
};

}  // namespace game
