/*
 * Takes a screen from creation through opening, showing and closing to destruction, with its
 * controller alongside. Awake looks up the optional widgets and makes the controller. Open starts
 * a routine that waits for the scene and the data and ends in Show; Close reaches Show at once or
 * when the close animation completes. Show is where the manager, the controller and the listeners
 * learn of the change, so opening and closing both have to end there.
 */
#include "game/ui/panels/base_panel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"

namespace game {

namespace {

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// beats a direct second child. The starting object itself is not compared.
engine::GameObject* FindDepthFirst(engine::Transform* at, std::string_view name) {
  for (engine::Transform* child : at->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = FindDepthFirst(child, name)) return found;
  }
  return nullptr;
}

void CollectPrefixed(engine::Transform* at, std::string_view prefix,
                     std::vector<engine::GameObject*>& found) {
  for (engine::Transform* child : at->children()) {
    if (child->gameObject()->name().starts_with(prefix)) found.push_back(child->gameObject());
    CollectPrefixed(child, prefix, found);
  }
}

}  // namespace

// Takes over only the class and the layer. The controller, widget pointers and open state stay at
// their defaults, because a copy gets its own in Awake.
BasePanel::BasePanel(const BasePanel& other)
    : Cloneable(other), m_type(other.m_type), m_layer(other.m_layer) {}

BasePanel::~BasePanel() = default;

void BasePanel::setLayer(PanelLayer layer) {
  m_layer = layer;
  MoveToCanvas();
}

engine::ui::Canvas* BasePanel::canvas() {
  // The flag records that the search was made, so a view without a canvas does not search again on
  // each call.
  if (!m_canvasLooked) {
    m_canvas = GetComponent<engine::ui::Canvas>();
    m_canvasLooked = true;
  }
  return m_canvas;
}

engine::GameObject* BasePanel::FindObject(std::string_view name) const {
  return FindDepthFirst(transform(), name);
}

void BasePanel::Awake() {
  // Returning here leaves m_created false, and OnDestroy then skips the teardown of things that
  // were never set up.
  if (!Ui::IsGaming()) return;
  m_created = true;
  btnClosePanel = FindWidget<engine::ui::Button>("btnClosePanel");
  btnClosePanel2 = FindWidget<engine::ui::Button>("btnClosePanel2");
  m_closeTween = GetComponent<engine::ui::TweenAnimation>();
  if (!m_closeTween) m_closeTween = FindWidget<engine::ui::TweenAnimation>("m_closeTween");
  m_hideBg = FindWidget<engine::ui::Image>("m_hideBg");
  CollectPrefixed(transform(), "m_priorHideGo", m_priorHideGoArr);

  MoveToCanvas();
  if (m_type && m_type->makeCtrl && !m_type->ctrlName.empty()) {
    m_ctrl = m_type->makeCtrl();
    // Set before Init, so that the controller's registrations can already reach the view.
    m_ctrl->Panel = this;
    m_ctrl->Init();
  }
  OnInit();
  Messenger::Broadcast(GameEvent::UI_Init, this);
}

void BasePanel::OnEnable() {
  if (!m_deferredOpen) return;
  // The data is taken out and the field emptied first, because Open writes to m_deferredOpen
  // itself.
  std::any data = std::move(*m_deferredOpen);
  m_deferredOpen.reset();
  Open(std::move(data));
}

void BasePanel::OnDestroy() {
  if (!m_created) return;
  // Hiding comes before DeInit, so the controller still gets OnPanelHide while its registrations
  // are in place.
  if (m_visible) Show(false, {});
  if (m_ctrl) m_ctrl->DeInit();
  OnDeInit();
  Messenger::Broadcast(GameEvent::UI_DeInit, this);
}

void BasePanel::Update() {
  if (m_ctrl) m_ctrl->Update();
}

void BasePanel::OnInit() {
  for (engine::ui::Button* button : {btnClosePanel, btnClosePanel2}) {
    if (!button) continue;
    m_connections.Add(button->onClick.Add(engine::Callback<void()>::Bind(this, [this] {
      if (m_ctrl) m_ctrl->ClosePanel();
    })));
  }
  // Completion of the animation performs the hiding that Close put off.
  if (m_closeTween) {
    m_closeTween->setHasOnComplete(true);
    m_connections.Add(
        m_closeTween->onComplete.Add(engine::Callback<void()>::Bind(this, [this] { Show(false, {}); })));
  }
}

void BasePanel::OnDeInit() {
  m_connections.Clear();
  if (!m_sceneName.empty()) Ui::UnloadScene(m_sceneName);
}

engine::Routine BasePanel::WaitForPreloadResourse(std::any data) {
  (void)data;
  co_await Ui::LoadScene(m_sceneName);
}

// Undoes what a close animation may have left and drops an opening under way, so the latest call
// wins. An inactive view only stores the data, and OnEnable calls again with it.
void BasePanel::Open(std::any data) {
  if (m_closeTween) m_closeTween->Rewind();
  HidePriorGoBeforeTween(false);
  StopOpening();
  if (!gameObject()->activeInHierarchy()) {
    m_deferredOpen = std::move(data);
    return;
  }
  m_deferredOpen.reset();
  // Set before the start, so a routine that finishes at once leaves it false. StopOpening goes by
  // this flag and not by the handle.
  m_opening = true;
  m_waitForOpen = StartRoutine(WaitForOpen(std::move(data)));
}

engine::Routine BasePanel::WaitForOpen(std::any data) {
  if (NeedPreloadResource()) co_await WaitForPreloadResourse(data);
  if (m_ctrl && m_ctrl->RequestPanelData(data)) {
    BaseCtrl* ctrl = m_ctrl.get();
    std::function<bool()> ready = [ctrl] { return ctrl->IsPanelDataReady(); };
    // Asking once beforehand lets data that is already there show without a wait.
    if (!ready()) co_await engine::WaitUntil(ready);
  }
  // Cleared before Show, so that a Close made from one of its callbacks does not try to stop the
  // routine that is running it.
  m_opening = false;
  m_waitForOpen = {};
  Show(true, data);
}

void BasePanel::StopOpening() {
  if (m_opening) StopRoutine(m_waitForOpen);
  m_opening = false;
  m_waitForOpen = {};
}

// With an animation the view stays visible until the tween completes; only the background and the
// m_priorHideGo objects vanish at once. A deferred or running opening is cancelled in either case.
void BasePanel::Close(bool playAnim) {
  StopOpening();
  m_deferredOpen.reset();
  if (!m_closeTween || !playAnim) {
    Show(false, {});
    return;
  }
  m_closeTween->Restart();
  HidePriorGoBeforeTween(true);
}

// Only the switching itself depends on a change. Opening a visible screen again still brings it to
// the front and gives the controller the new data, and hiding a hidden one still notifies.
void BasePanel::Show(bool visible, const std::any& data) {
  if (visible != m_visible) {
    m_visible = visible;
    ShowImp(visible, true);
  }
  if (visible) {
    PanelManager::Instance().OnPanelShow(this);
    transform()->SetAsLastSibling();
    if (m_ctrl) m_ctrl->OnPanelShow(data);
    Messenger::Broadcast(GameEvent::UI_Show, this);
  } else {
    PanelManager::Instance().OnPanelHide(this);
    if (m_ctrl) m_ctrl->OnPanelHide();
    Messenger::Broadcast(GameEvent::UI_Hide, this);
  }
}

void BasePanel::ShowImp(bool visible, bool containScene) {
  m_visibleReal = visible;
  if (engine::ui::Canvas* own = canvas()) own->setEnabled(visible);
  // The children are switched and not the view's own object, which stays active so that the next
  // Open can start its routine instead of deferring.
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
  if (containScene && !m_sceneName.empty()) {
    Ui::ShowScene(m_sceneName, visible);
    if (m_ctrl) m_ctrl->OnUISceneShow(visible);
  }
}

void BasePanel::HidePriorGoBeforeTween(bool hide) {
  if (m_hideBg) m_hideBg->setEnabled(!hide);
  for (engine::GameObject* object : m_priorHideGoArr) object->SetActive(!hide);
}

void BasePanel::MoveToCanvas() {
  engine::ui::Canvas* layerCanvas = PanelManager::Instance().LayerCanvas(m_layer);
  // Without a canvas for the layer the view stays under its present parent.
  if (!layerCanvas) return;
  transform()->SetParent(layerCanvas->transform(), false);
  transform()->SetAsLastSibling();
}

void BasePanel::Cancel() {
  if (m_ctrl) m_ctrl->CancelPanel();
}

}  // namespace game
