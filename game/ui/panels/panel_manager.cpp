/*
 * Keeps account of which screens are loading, waiting to open, loaded and opened, and takes each
 * from request to release. Open either opens a loaded view or stores the data and starts a load,
 * whose callback opens the view later. Views report back through OnPanelShow and OnPanelHide,
 * which move the waiting indicator, the in-order queue and the stack of screens with scenes.
 * Update retries dropped loads and handles the back key, and Clean destroys screens left idle. An
 * entry can outlast its view, so code that reads one checks for null.
 */
#include "game/ui/panels/panel_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/l10n/localization.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/ui_services.h"

namespace game {

namespace {

// The indicator opens through Open like other screens; without its entry here it would count
// itself among the screens it waits for.
constexpr const char* kDontShowWaiting[] = {"WaitPanel", "DialogPanel"};
// Closing one of these leaves no idle stamp, so Clean passes it over.
constexpr const char* kPersistent[] = {"WaitPanel",     "DialogPanel",  "MaskPanel",     "TipsPanel",
                                       "ChatPanel",     "ChatBoxPanel", "GetBootyPanel", "GetProducePanel",
                                       "RightFunPanel", "MainUIPanel",  "NoticePanel"};
constexpr const char* kPreloaded[] = {"WaitPanel", "DialogPanel", "MaskPanel", "TipsPanel", "NoticePanel"};
// Spared by the closing pass of Clear. Its destroying pass asks about persistence instead, so
// FightValUpPanel, which is not in that list, still goes there.
constexpr const char* kDontClear[] = {"MaskPanel",   "TipsPanel",     "DialogPanel",    "ChatBoxPanel",
                                      "NoticePanel", "GetBootyPanel", "FightValUpPanel"};
// The back key passes over these and looks for another visible screen.
constexpr const char* kCantCloseByEscape[] = {
    "MainUIPanel",     "Home.HomePanel",          "FightPanel",
    "BountyMainPanel", "SmallTownPanel",          "ChatPanel",
    "RewardHallPanel", "RightFunPanel",           "NpcFunPanel",
    "LoginPanel",      "RoleListPanel",           "CreateRolePanel",
    "GetBootyPanel",   "FightValUpPanel",         "NoticePanel",
    "TipsPanel",       "FunctionUnlockShowPanel", "TreasureHuntMainPanel",
    "FactionMainPanel"};

constexpr const char* kUiRootName = "UIRoot";
// The waiting indicator is one of the pop-ups, which stand above the manager: it is reached by its class.
constexpr const char* kWaitPanel = "WaitPanel";

}  // namespace

bool PanelManager::Contains(const std::vector<PanelType>& set, PanelType type) {
  return std::find(set.begin(), set.end(), type) != set.end();
}

// A null type, which a name unknown to the registry gives, is dropped here, and a repeated Init
// adds no duplicates.
void PanelManager::AddTo(std::vector<PanelType>& set, PanelType type) {
  if (type && !Contains(set, type)) set.push_back(type);
}

// Null means either no entry or an entry whose view is gone.
BasePanel* PanelManager::Find(const Panels& panels, PanelType type) {
  for (const auto& [key, view] : panels) {
    if (key == type) return view.Get();
  }
  return nullptr;
}

void PanelManager::Erase(Panels& panels, PanelType type) {
  std::erase_if(panels, [type](const auto& entry) { return entry.first == type; });
}

void PanelManager::CreateLayerCanvases() {
  engine::GameObject* root = engine::GameObject::Find(kUiRootName);
  if (!root) {
    root = engine::GameObject::Create(kUiRootName);
    engine::Object::DontDestroyOnLoad(root);
  }
  for (PanelLayer layer : kPanelLayers) {
    const std::string name = LayerCanvasName(layer);
    // Canvases already under the root are kept, so the call can be repeated.
    if (root->transform()->Find(name)) continue;
    // The second argument grows by ten per layer: Desktop (0) gets 0, Window (2) gets 20 and Guide
    // (6) gets 60.
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(name, static_cast<int>(layer) * 10);
    canvas->transform()->SetParent(root->transform(), false);
  }
}

void PanelManager::Init() {
  for (const char* name : kDontShowWaiting) AddTo(m_dontShowWaitingPanels, PanelRegistry::Find(name));
  for (const char* name : kPersistent) AddTo(m_persistentPanels, PanelRegistry::Find(name));
  for (const char* name : kPreloaded) Preload(PanelRegistry::Find(name), true);
  for (const char* name : kDontClear) AddTo(m_dontClearPanels, PanelRegistry::Find(name));
  for (const char* name : kCantCloseByEscape) AddTo(m_cantCloseByEscapePanels, PanelRegistry::Find(name));
  if (!m_layerCanvasDict) {
    m_layerCanvasDict.emplace();
    // Only active canvases are collected, and emplace keeps the first of a name. A layer without a
    // match gets no entry, and LayerCanvas answers null for it.
    std::map<std::string, engine::ui::Canvas*> byName;
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::ActiveCanvases())
      byName.emplace(canvas->gameObject()->name(), canvas);
    for (PanelLayer layer : kPanelLayers) {
      if (auto found = byName.find(LayerCanvasName(layer)); found != byName.end())
        (*m_layerCanvasDict)[layer] = found->second;
    }
  }
}

void PanelManager::DeInit() {
  if (m_layerCanvasDict) m_layerCanvasDict->clear();
}

engine::ui::Canvas* PanelManager::LayerCanvas(PanelLayer layer) const {
  if (!m_layerCanvasDict) return nullptr;
  auto found = m_layerCanvasDict->find(layer);
  return found == m_layerCanvasDict->end() ? nullptr : found->second.Get();
}

void PanelManager::Preload(PanelType type, bool persistent) {
  // A class whose load is still running passes this test and is stopped in LoadUI.
  if (type && !FindPanel(type)) LoadUI(type, persistent);
}

// One template load's news: answered once, or, when its request is dropped unanswered, noted for the next
// Update.
struct PanelManager::LoadTicket {
  PanelType type = nullptr;
  std::uint64_t serial = 0;
  bool persistent = false;
  std::weak_ptr<std::vector<UnansweredLoad>> unanswered;
  bool answered = false;

  // Runs when the last copy of the load's callback goes. The weak pointer keeps a late end from
  // writing into a list that is already gone.
  ~LoadTicket() {
    if (answered) return;
    if (const auto list = unanswered.lock()) list->push_back({type, serial, persistent});
  }
};

void PanelManager::LoadUI(PanelType type, bool persistent) {
  // One load per class at a time; a request made meanwhile is served by the running load.
  if (m_loadingPanels.contains(type)) return;
  m_loadingPanels.insert(type);
  // Tells this load from an earlier one of the same class, which Clear may have forgotten while
  // its request is still alive.
  const std::uint64_t serial = ++m_lastLoadSerial;
  m_loadSerials[type] = serial;
  // Made in place: a moved-from copy would note its own end.
  auto ticket = std::make_shared<LoadTicket>();
  ticket->type = type;
  ticket->serial = serial;
  ticket->persistent = persistent;
  ticket->unanswered = m_unansweredLoads;
  AssetLoaderEx::LoadUI(
      type,
      [this, ticket](engine::GameObject* instance) {
        // Set before the result is handled, so the ticket's end notes nothing even when the load
        // gave no screen.
        ticket->answered = true;
        OnUILoaded(ticket->type, instance);
      },
      persistent);
}

void PanelManager::ReloadUnanswered() {
  if (m_unansweredLoads->empty()) return;
  // The list is emptied before the loop, because LoadUI may have its new request dropped at once.
  // That note then waits for the next Update instead of changing the list being walked.
  const std::vector<UnansweredLoad> unanswered = std::exchange(*m_unansweredLoads, {});
  for (const UnansweredLoad& load : unanswered) {
    const auto current = m_loadSerials.find(load.type);
    // A note counts only for the class's latest load. If load 5 is dropped after Clear and load 6
    // has begun, 5 differs from 6 and the note is passed over, so load 6 keeps its marks.
    if (current == m_loadSerials.end() || current->second != load.serial) continue;
    m_loadSerials.erase(current);
    m_loadingPanels.erase(load.type);
    // Only a class with a stored open is loaded again. A plain preload just loses its loading
    // mark, so a later request can start afresh.
    if (IsPanelWillOpen(load.type)) LoadUI(load.type, load.persistent);
  }
}

void PanelManager::OnUILoaded(PanelType type, engine::GameObject* instance) {
  BasePanel* view = instance ? instance->GetComponent<BasePanel>() : nullptr;
  if (!view) {
    // A load that gives no screen ends the class's loading: its open and its waiting entry go, so that a
    // later open loads again and the waiting indicator comes down.
    if (instance) engine::Object::Destroy(instance);
    m_loadingPanels.erase(type);
    m_loadSerials.erase(type);
    std::erase_if(m_waitingOpenPanels, [type](const auto& entry) { return entry.first == type; });
    RemoveWaitingShowPanel(type);
    // If the failed class headed the queue, the next one opens, so a bad template doesn't hold up
    // the rest.
    DropFromQueue(type);
    return;
  }
  // The view's own class decides where it is filed; the requested one stands in when the view has
  // none.
  PanelType own = view->type() ? view->type() : type;
  Erase(m_loadedPanelDict, own);
  m_loadedPanelDict.emplace_back(own, view);
  // Both classes are released, as the load was marked under the requested one, which may differ
  // from the view's own.
  m_loadingPanels.erase(type);
  m_loadingPanels.erase(own);
  m_loadSerials.erase(type);
  m_loadSerials.erase(own);
  view->ShowImp(false, true);
  auto waiting = std::find_if(m_waitingOpenPanels.begin(), m_waitingOpenPanels.end(),
                              [own](const auto& entry) { return entry.first == own; });
  if (waiting != m_waitingOpenPanels.end()) {
    // The data is moved out and the entry erased before opening, since opening may call back into
    // the manager and change this vector.
    std::any data = std::move(waiting->second);
    m_waitingOpenPanels.erase(waiting);
    OpenPanel(view, std::move(data));
  }
}

void PanelManager::Open(PanelType type, std::any data) {
  if (!type) return;
  // Counted before the lookup, because a loaded screen can also keep the player waiting for its
  // scene or server data. OnPanelShow or Close takes it off again.
  AddWaitingShowPanel(type);
  if (BasePanel* view = FindPanel(type)) {
    OpenPanel(view, std::move(data));
    return;
  }
  auto waiting = std::find_if(m_waitingOpenPanels.begin(), m_waitingOpenPanels.end(),
                              [type](const auto& entry) { return entry.first == type; });
  if (waiting != m_waitingOpenPanels.end()) {
    // The latest data wins: opening with "a" and then with "b" during one load gives a single
    // opening with "b".
    waiting->second = std::move(data);
  } else {
    m_waitingOpenPanels.emplace_back(type, std::move(data));
  }
  LoadUI(type, false);
}

void PanelManager::ShowWaitPanel(bool visible) {
  if (visible) {
    Open(PanelRegistry::Find(kWaitPanel), std::string());
  } else {
    Close(PanelRegistry::Find(kWaitPanel), true);
  }
}

void PanelManager::AddWaitingShowPanel(PanelType type) {
  if (m_waitingShowPanels.contains(type) || Contains(m_dontShowWaitingPanels, type)) return;
  m_waitingShowPanels.insert(type);
  // Only the first waiting class brings the indicator up; later ones just join the set.
  if (!m_showWaiting) {
    m_showWaiting = true;
    ShowWaitPanel(true);
  }
}

void PanelManager::RemoveWaitingShowPanel(PanelType type) {
  // A class that isn't counted changes nothing, so Close can call this for any type.
  if (!m_waitingShowPanels.erase(type)) return;
  // With A and B waiting, A showing leaves the indicator up and B showing takes it down.
  if (m_showWaiting && m_waitingShowPanels.empty()) {
    m_showWaiting = false;
    ShowWaitPanel(false);
  }
}

void PanelManager::OpenPanel(BasePanel* view, std::any data) {
  const PanelType type = view->type();
  // Entered before it is visible, so that Close finds a screen still on its way. IsPanelOpened
  // therefore asks for Visible as well.
  if (!Find(m_openedPanelDict, type)) m_openedPanelDict.emplace_back(type, view);
  // Removes the stamp of an earlier close; otherwise Clean would destroy the reopened screen once
  // that stamp ran out.
  m_cleanTimer.RemoveObject(type);
  view->Open(std::move(data));
}

// Opens screens one after another. With A, B and C queued, A opens at once, B when A has shown and
// C when B has shown.
void PanelManager::OpenInOrder(PanelType type, std::any data) {
  if (!type) return;
  for (const auto& entry : m_openInOrderPanels) {
    // A class already queued keeps its place and its first data.
    if (entry.first == type) return;
  }
  m_openInOrderPanels.emplace_back(type, data);
  if (m_openInOrderPanels.size() == 1) Open(type, std::move(data));
}

void PanelManager::OnPanelShow(BasePanel* panel) {
  RemoveWaitingShowPanel(panel->type());
  AddPanelWithScene(panel);
  ReviewOpenInOrder(panel);
}

void PanelManager::ReviewOpenInOrder(BasePanel* view) {
  if (m_openInOrderPanels.empty()) return;
  const PanelType type = view->type();
  if (m_openInOrderPanels.front().first == type) {
    // The head leaves once it shows, not when it closes, and the next one opens with the data
    // stored for it.
    m_openInOrderPanels.erase(m_openInOrderPanels.begin());
    if (!m_openInOrderPanels.empty())
      Open(m_openInOrderPanels.front().first, m_openInOrderPanels.front().second);
    return;
  }
  auto queued = std::find_if(m_openInOrderPanels.begin(), m_openInOrderPanels.end(),
                             [type](const auto& entry) { return entry.first == type; });
  // Shown before its turn by a direct Open: its place goes, so it isn't opened twice, and the head
  // stays as it was.
  if (queued != m_openInOrderPanels.end()) {
    m_openInOrderPanels.erase(queued);
    GameLog::Logic().Error("Panel:{0} is not in order.", type ? type->name : std::string());
  }
}

void PanelManager::DropFromQueue(PanelType type) {
  // Noted before the erase. If another class was dropped, the head is still under way and nothing
  // new may open.
  const bool wasHead = !m_openInOrderPanels.empty() && m_openInOrderPanels.front().first == type;
  std::erase_if(m_openInOrderPanels, [type](const auto& entry) { return entry.first == type; });
  if (wasHead && !m_openInOrderPanels.empty())
    Open(m_openInOrderPanels.front().first, m_openInOrderPanels.front().second);
}

// Keeps a stack of screens that bring a scene, hiding what lies beneath the newest. When A and
// then B show, the main scene and the desktop layers go off, then A's scene. B hiding brings A's
// scene back, and A hiding brings back the main scene and the desktop.
void PanelManager::AddPanelWithScene(BasePanel* view) {
  if (view->SceneName().empty()) return;
  // Removing the view first moves a screen shown again to the top instead of listing it twice.
  // Entries whose view is gone leave too.
  std::erase_if(m_openedPanelWithSceneList,
                [view](const auto& entry) { return entry.Get() == view || !entry; });
  if (m_openedPanelWithSceneList.empty()) {
    Ui::ShowScene(Ui::MainSceneName(), false);
    ShowDesktop(false);
  } else if (BasePanel* last = m_openedPanelWithSceneList.back().Get()) {
    Ui::ShowScene(last->SceneName(), false);
  }
  m_openedPanelWithSceneList.emplace_back(view);
}

void PanelManager::OnPanelHide(BasePanel* panel) {
  // The loaded entry stays, so the next open needs no load.
  Erase(m_openedPanelDict, panel->type());
  RemovePanelWithScene(panel);
}

void PanelManager::RemovePanelWithScene(BasePanel* view) {
  if (view->SceneName().empty()) return;
  std::erase_if(m_openedPanelWithSceneList,
                [view](const auto& entry) { return entry.Get() == view || !entry; });
  if (!m_openedPanelWithSceneList.empty()) {
    // If the hidden screen lay below the top, this merely asks for the top's scene again.
    if (BasePanel* last = m_openedPanelWithSceneList.back().Get()) Ui::ShowScene(last->SceneName(), true);
  } else {
    Ui::ShowScene(Ui::MainSceneName(), true);
    ShowDesktop(true);
  }
}

void PanelManager::Close(PanelType type, bool playAnim) {
  RemoveWaitingShowPanel(type);
  // Withdraws an open still waiting for its template. The load goes on, but OnUILoaded then finds
  // no stored data and leaves the screen loaded and hidden.
  std::erase_if(m_waitingOpenPanels, [type](const auto& entry) { return entry.first == type; });
  BasePanel* view = FindOpenedPanel(type);
  if (!view) {
    // A queued screen closed while its template still loads would hold the queue for ever.
    if (m_loadingPanels.contains(type)) DropFromQueue(type);
    return;
  }
  std::erase_if(m_openInOrderPanels, [type](const auto& entry) { return entry.first == type; });
  ClosePanel(view, playAnim);
}

void PanelManager::ClosePanel(BasePanel* view, bool playAnim) {
  const PanelType type = view->type();
  view->Close(playAnim);
  if (!Contains(m_persistentPanels, type)) m_cleanTimer.AddObject(type);
}

void PanelManager::Destory(PanelType type) {
  // Closing comes first, so the hide is handled while the view still exists.
  Close(type, false);
  if (BasePanel* view = FindPanel(type)) {
    engine::Object::Destroy(view->gameObject());
    // Erased along with the destroy call, so a following Open loads a new instance instead of
    // finding this one.
    Erase(m_loadedPanelDict, type);
    m_cleanTimer.RemoveObject(type);
  }
}

BasePanel* PanelManager::FindPanel(PanelType type) const { return Find(m_loadedPanelDict, type); }
BasePanel* PanelManager::FindOpenedPanel(PanelType type) const { return Find(m_openedPanelDict, type); }
BasePanel* PanelManager::FindOpenedPanel(std::string_view className) const {
  return FindOpenedPanel(PanelRegistry::Find(className));
}

bool PanelManager::IsPanelOpened(PanelType type) const {
  const BasePanel* view = FindOpenedPanel(type);
  return view && view->Visible();
}

bool PanelManager::IsPanelWillOpen(PanelType type) const {
  return std::any_of(m_waitingOpenPanels.begin(), m_waitingOpenPanels.end(),
                     [type](const auto& entry) { return entry.first == type; });
}

void PanelManager::Clean() {
  // ClosePanel stamps nothing but panel types, which is what lets the key be cast back.
  m_cleanTimer.Clean([this](CleanTimer::Key key) { Destory(static_cast<PanelType>(key)); });
}

void PanelManager::Clear(bool destroy, bool clearPersistent) {
  // Pending and queued opens go before any screen closes, so none of them comes up in the middle
  // of the clearing.
  m_waitingOpenPanels.clear();
  m_openInOrderPanels.clear();
  // Walks a copy, because a closing screen erases itself from the original through OnPanelHide.
  const Panels opened = m_openedPanelDict;
  for (const auto& [type, view] : opened) {
    if (!Contains(m_dontClearPanels, type) && view) ClosePanel(view.Get(), false);
  }
  // The closed screens no longer wait to show; the indicator's own screen was closed with them, so its
  // state follows: it stays up only for a don't-clear screen still on its way.
  std::erase_if(m_waitingShowPanels, [this](PanelType type) { return !Contains(m_dontClearPanels, type); });
  if (m_waitingShowPanels.empty()) {
    m_showWaiting = false;
  } else if (m_showWaiting) {
    ShowWaitPanel(true);
  }
  if (!destroy) return;
  // Forgetting the running loads lets their classes load anew, and without a serial the late notes
  // of the old loads are ignored.
  m_loadingPanels.clear();
  m_loadSerials.clear();
  const Panels loaded = m_loadedPanelDict;
  for (const auto& [type, view] : loaded) {
    if (!clearPersistent && Contains(m_persistentPanels, type)) continue;
    if (BasePanel* instance = view.Get()) engine::Object::Destroy(instance->gameObject());
    Erase(m_loadedPanelDict, type);
    // Reached for a persistent class only with clearPersistent. It then loses that standing until
    // Init adds it again.
    std::erase(m_persistentPanels, type);
  }
  m_cleanTimer.Clear();
}

void PanelManager::ShowCanvas(bool show, const std::vector<PanelLayer>& layers) {
  for (PanelLayer layer : layers) {
    // Layers without a canvas are skipped.
    if (engine::ui::Canvas* canvas = LayerCanvas(layer)) canvas->gameObject()->SetActive(show);
  }
}

void PanelManager::ShowDesktop(bool show) { ShowCanvas(show, {PanelLayer::Desktop, PanelLayer::DesktopSec}); }

void PanelManager::ClosePanelsByLayer(PanelLayer layer) {
  // A copy again, as each close can change the opened list.
  const Panels opened = m_openedPanelDict;
  for (const auto& [type, view] : opened) {
    if (view && view->Layer() == layer) Close(type, false);
  }
}

void PanelManager::Update() {
  // Has to come before the key test, whose early return ends most frames.
  ReloadUnanswered();
  if (!engine::ui::UiInput::GetKeyUp(engine::ui::KeyCode::Escape)) return;
  if (Ui::LoadingVisible() || Ui::IsInGuide()) return;
  BasePanel* top = nullptr;
  for (const auto& [type, entry] : m_openedPanelDict) {
    BasePanel* view = entry.Get();
    if (!view || Contains(m_cantCloseByEscapePanels, type) || !view->Visible()) continue;
    // The nearest screen wins: first by layer, then by sibling index within the layer. A Top
    // screen at index 0 beats a Window screen at index 5.
    if (!top || view->Layer() > top->Layer() ||
        (view->Layer() == top->Layer() &&
         view->transform()->GetSiblingIndex() >= top->transform()->GetSiblingIndex())) {
      top = view;
    }
  }
  // One key press reaches one screen, and its controller decides what cancelling does.
  if (top) top->Cancel();
}

void PanelManager::Setlanguage(const std::string& value) {
  // The same language again saves nothing and reloads nothing.
  if (Quillon::Localization::GetLocaleName() == value) return;
  engine::Preferences::Instance().SetString(Quillon::Localization::SavedLanguage, value);
  Quillon::Localization::SetLocaleName(value);
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    application->StartRoutine(ReloadText());
  } else {
    // Without an application object the routine runs on the current scheduler, with no owner.
    engine::RoutineScheduler::Current()->Start(nullptr, ReloadText());
  }
}

engine::Routine PanelManager::ReloadText() {
  // The tables are requested first, so that the progress waited for below includes their loading.
  if (Services().reloadConfigTables) Services().reloadConfigTables();
  // Nothing loading leaves nothing to wait for.
  if (Quillon::AssetLoader::BeginProgress()) {
    std::function<bool()> loaded = [] { return Quillon::AssetLoader::CurrentProgress() >= 1; };
    co_await engine::WaitUntil(loaded);
  }
  // Broadcast last, so listeners fetch their texts after the loading has finished.
  Messenger::Broadcast(GameEvent::UI_ChangeLanguage);
}

std::vector<PanelType> PanelManager::OpenInOrderQueue() const {
  std::vector<PanelType> queue;
  for (const auto& entry : m_openInOrderPanels) queue.push_back(entry.first);
  return queue;
}

std::vector<BasePanel*> PanelManager::OpenedPanelsWithScene() const {
  std::vector<BasePanel*> views;
  // Oldest first, so the last view returned is the one whose scene is on top.
  for (const auto& entry : m_openedPanelWithSceneList) {
    if (BasePanel* view = entry.Get()) views.push_back(view);
  }
  return views;
}

std::string LayerCanvasName(PanelLayer layer) { return "Canvas" + Quillon::EnumUtils::GetString(layer); }

}  // namespace game
