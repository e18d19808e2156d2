// A screen's view: the component on the root of the screen's template. It makes and owns the controller,
// sits on its layer's canvas, opens (waiting for its scene and its server data), shows and hides itself,
// plays its close animation, and reports showing and hiding to the panel manager and on the event bus
// (UI_Init, UI_DeInit, UI_Show, UI_Hide with the view).
//
//   state            how it gets there
//   loaded, hidden   the manager's ShowImp(false, true) right after loading
//   opening          Open starts WaitForOpen (not when the object is inactive in the hierarchy)
//   shown            WaitForOpen ends in Show(true, data)
//   closing          Close(true) with a close tween: still Visible until the tween completes
//   hidden           Show(false, ...)
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/panel_registry.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class TweenAnimation;
}  // namespace engine::ui

namespace game {

class BaseCtrl;

// A screen's listener connections; a cloned screen starts with none of them.
class PanelConnections {
 public:
  PanelConnections() = default;
  PanelConnections(const PanelConnections&) {}
  PanelConnections& operator=(const PanelConnections&) { return *this; }

  void Add(engine::Connection connection) { m_connections.emplace_back(std::move(connection)); }
  void Clear() { m_connections.clear(); }

 private:
  std::vector<engine::ScopedConnection> m_connections;
};

class BasePanel : public engine::Cloneable<BasePanel> {
 public:
  BasePanel() = default;
  // A clone is a fresh screen of the same class and layer.
  BasePanel(const BasePanel& other);
  ~BasePanel() override;

  PanelType type() const { return m_type; }
  bool Visible() const { return m_visible; }
  bool VisibleReal() const { return m_visibleReal; }
  PanelLayer Layer() const { return m_layer; }
  // Stores the layer and moves the screen to that layer's canvas (when the manager's map has it).
  void setLayer(PanelLayer layer);
  const std::string& SceneName() const { return m_sceneName; }
  void setSceneName(std::string sceneName) { m_sceneName = std::move(sceneName); }
  // The canvas component on the screen's own root, if it has one.
  engine::ui::Canvas* canvas();
  BaseCtrl* ctrl() const { return m_ctrl.get(); }
  // The open routine runs.
  bool opening() const { return m_opening; }

  virtual bool NeedPreloadResource() const { return !m_sceneName.empty(); }
  // Makes sure the screen's scene is loaded.
  virtual engine::Routine WaitForPreloadResourse(std::any data);

  void Open(std::any data);
  void Close(bool playAnim);
  void Show(bool visible, const std::any& data);
  void ShowImp(bool visible, bool containScene);
  void HidePriorGoBeforeTween(bool hide);
  void MoveToCanvas();
  // The back key's action: the controller's CancelPanel.
  void Cancel();

  // The named object of the screen's tree (depth first, inactive ones too), or null.
  engine::GameObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindWidget(std::string_view name) const {
    engine::GameObject* object = FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  virtual void OnInit();
  virtual void OnDeInit();

  // Fields of the template, found by their names when the screen is created.
  engine::ui::Button* btnClosePanel = nullptr;
  engine::ui::Button* btnClosePanel2 = nullptr;
  engine::ui::TweenAnimation* m_closeTween = nullptr;
  engine::ui::Image* m_hideBg = nullptr;
  std::vector<engine::GameObject*> m_priorHideGoArr;  // objects named "m_priorHideGo..."

 private:
  friend class PanelRegistry;

  engine::Routine WaitForOpen(std::any data);
  void StopOpening();

  PanelType m_type = nullptr;
  engine::ui::Canvas* m_canvas = nullptr;
  bool m_canvasLooked = false;
  PanelLayer m_layer = PanelLayer::Window;
  bool m_visible = false;
  bool m_visibleReal = false;
  std::unique_ptr<BaseCtrl> m_ctrl;
  std::string m_sceneName;
  engine::RoutineHandle m_waitForOpen;
  bool m_opening = false;
  // An open that came while the screen's canvas was switched off runs when the screen is active again.
  std::optional<std::any> m_deferredOpen;
  bool m_created = false;  // the creation steps ran (the game was running)
  PanelConnections m_connections;
};

template <class TView>
BasePanel* PanelRegistry::AddView(engine::GameObject& root) {
  // The class is known before the creation hook can run.
  auto view = std::make_unique<TView>();
  SetType(*view, Of<TView>());
  return static_cast<TView*>(root.Attach(std::move(view)));
}

}  // namespace game
