// The one screen manager. Features open and close screens by their view class, with at most one data object
// for the controller; the manager loads each template once, keeps one instance per class, raises the
// waiting indicator while an opened screen is on its way, runs the open-in-order queue, hides the main scene
// and the desktop layers under screens with their own scene, closes the top-most screen on the back key,
// closes screens when a scene is left, destroys those idle for more than 180 s, and switches the language.
//
//   a class is             from                         until
//   loading                its first open or preload    its template arrives or fails, or its load ends
//                                                       unanswered (a cache clear cancels pending loads):
//                                                       then the next Update loads it again while an open
//                                                       waits for it
//   waiting to show        Open                         its view shows, or Close, or a Clear
//   opened                 its view opens               its view hides (a close animation counts)
//   stamped idle           its close (not persistent)   an open, or Clean after more than 180 s
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "game/ui/panels/clean_timer.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/panel_registry.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
}

namespace game {

class BasePanel;

class PanelManager {
 public:
  static constexpr float kCleanTime = 180;

  static PanelManager& Instance() { return engine::Singleton<PanelManager>::Instance(); }

  // Creates the seven layer canvases ("CanvasDesktop" ... "CanvasGuide") under a root that survives scene
  // loads, unless they exist; the root scene's part, before Init.
  static void CreateLayerCanvases();

  void Init();
  void DeInit();
  void Update();

  void Open(PanelType type, std::any data = {});
  void OpenInOrder(PanelType type, std::any data = {});
  void Close(PanelType type, bool playAnim);
  void Destory(PanelType type);
  void Preload(PanelType type, bool persistent);

  BasePanel* FindPanel(PanelType type) const;
  BasePanel* FindOpenedPanel(PanelType type) const;
  BasePanel* FindOpenedPanel(std::string_view className) const;

  template <class T>
  void Open(std::any data = {}) {
    Open(PanelRegistry::Of<T>(), std::move(data));
  }
  template <class T>
  void OpenInOrder(std::any data = {}) {
    OpenInOrder(PanelRegistry::Of<T>(), std::move(data));
  }
  // With the close animation.
  template <class T>
  void Close() {
    Close(PanelRegistry::Of<T>(), true);
  }
  template <class T>
  void Destory() {
    Destory(PanelRegistry::Of<T>());
  }
  template <class T>
  void Preload() {
    Preload(PanelRegistry::Of<T>(), false);
  }
  template <class T>
  T* FindOpenedPanel() const {
    return dynamic_cast<T*>(FindOpenedPanel(PanelRegistry::Of<T>()));
  }
  template <class T>
  bool IsPanelOpened() const {
    return IsPanelOpened(PanelRegistry::Of<T>());
  }
  template <class T>
  bool IsPanelWillOpen() const {
    return IsPanelWillOpen(PanelRegistry::Of<T>());
  }
  template <class T>
  bool IsPanelOpen() const {
    return IsPanelOpen(PanelRegistry::Of<T>());
  }
  bool IsPanelOpened(PanelType type) const;
  bool IsPanelWillOpen(PanelType type) const;
  bool IsPanelOpen(PanelType type) const { return IsPanelOpened(type) || IsPanelWillOpen(type); }

  void OnPanelShow(BasePanel* panel);
  void OnPanelHide(BasePanel* panel);

  void Clean();
  void Clear(bool destroy, bool clearPersistent);
  void ShowCanvas(bool show, const std::vector<PanelLayer>& layers);
  void ShowDesktop(bool show);
  void ClosePanelsByLayer(PanelLayer layer);

  void Setlanguage(const std::string& value);
  engine::Routine ReloadText();

  // The layer canvases, once Init has found them (the map exists from then on, emptied by DeInit).
  const std::optional<std::map<PanelLayer, engine::WeakRef<engine::ui::Canvas>>>& LayerCanvasDict() const {
    return m_layerCanvasDict;
  }
  engine::ui::Canvas* LayerCanvas(PanelLayer layer) const;

  // What the tests and the screens' debugging look at.
  bool showWaiting() const { return m_showWaiting; }
  bool IsWaitingShow(PanelType type) const { return m_waitingShowPanels.contains(type); }
  bool IsLoading(PanelType type) const { return m_loadingPanels.contains(type); }
  bool IsPersistent(PanelType type) const { return Contains(m_persistentPanels, type); }
  std::vector<PanelType> OpenInOrderQueue() const;
  std::vector<BasePanel*> OpenedPanelsWithScene() const;
  const CleanTimer& cleanTimer() const { return m_cleanTimer; }

 private:
  using Panels = std::vector<std::pair<PanelType, engine::WeakRef<BasePanel>>>;

  static bool Contains(const std::vector<PanelType>& set, PanelType type);
  static void AddTo(std::vector<PanelType>& set, PanelType type);
  static BasePanel* Find(const Panels& panels, PanelType type);
  static void Erase(Panels& panels, PanelType type);

  void LoadUI(PanelType type, bool persistent);
  void OnUILoaded(PanelType type, engine::GameObject* instance);
  // The waiting indicator, as PopupManager::ShowWait shows it without tips.
  void ShowWaitPanel(bool visible);
  void AddWaitingShowPanel(PanelType type);
  void RemoveWaitingShowPanel(PanelType type);
  void OpenPanel(BasePanel* view, std::any data);
  void ReviewOpenInOrder(BasePanel* view);
  void AddPanelWithScene(BasePanel* view);
  void RemovePanelWithScene(BasePanel* view);
  void ClosePanel(BasePanel* view, bool playAnim);
  void DropFromQueue(PanelType type);
  void ReloadUnanswered();

  std::optional<std::map<PanelLayer, engine::WeakRef<engine::ui::Canvas>>> m_layerCanvasDict;
  Panels m_openedPanelDict;  // in the order opened
  std::vector<engine::WeakRef<BasePanel>> m_openedPanelWithSceneList;
  Panels m_loadedPanelDict;
  std::set<PanelType> m_loadingPanels;
  // Each loading class's current load, so that an old load's late news changes nothing.
  std::map<PanelType, std::uint64_t> m_loadSerials;
  std::uint64_t m_lastLoadSerial = 0;
  struct UnansweredLoad {
    PanelType type;
    std::uint64_t serial;
    bool persistent;
  };
  struct LoadTicket;
  // Filled by loads whose request went without an answer; shared with the requests, which may outlive this.
  std::shared_ptr<std::vector<UnansweredLoad>> m_unansweredLoads =
      std::make_shared<std::vector<UnansweredLoad>>();
  std::vector<std::pair<PanelType, std::any>> m_waitingOpenPanels;
  std::vector<std::pair<PanelType, std::any>> m_openInOrderPanels;
  std::set<PanelType> m_waitingShowPanels;
  std::vector<PanelType> m_dontShowWaitingPanels;
  std::vector<PanelType> m_persistentPanels;
  std::vector<PanelType> m_dontClearPanels;
  std::vector<PanelType> m_cantCloseByEscapePanels;
  bool m_showWaiting = false;
  CleanTimer m_cleanTimer{kCleanTime};
};

}  // namespace game
