/*
 * Builds the overlay of the home scenes, the choice of a side and the city's overlay, each as a
 * panel that owns widgets and a controller that decides what they show. On init a panel looks its
 * widgets up by name and keeps its event connections in m_clicks; its controller caches the panel
 * and works on those widgets. The home overlay takes its state from HomeModule when shown, while
 * the city's dot is polled on update. Choices leave as queued packets or as requests to open other
 * panels, which are found by registered name.
 */
#include "game/home/screens/home_desktop_panels.h"

#include "game/home/core/home_module.h"
#include "game/scene/interactive/player_control.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/screens/screen_parts.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/cards/home.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::Home {

namespace {

using Scene = HomeModule::EHomeScene;
using Open = HomeModule::OpenPanelType;

// The target is looked up at the time of the call, so this code needs no header of the panel it
// opens. A name the registry doesn't know opens nothing and reports nothing.
void OpenByName(std::string_view className, std::any data = {}) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type, std::move(data));
}

engine::Connection HomeDesktopPanelsOnToggleChange(engine::ui::Toggle* toggle, const void* owner,
                                                   std::function<void(bool)> action) {
  // A missing toggle yields an empty connection, so callers can add the result to their
  // connections without a check.
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

}  // namespace

void RegisterDesktopScreens() {
  PanelRegistry::Register<HomePanel, HomeCtrl>(
      {WidgetField{"btnGoOutside", "button", "Outside"}, WidgetField{"btnGoInside", "button", "Inside"},
       WidgetField{"btnProperty", "button", "Property"}, WidgetField{"btnDesign", "button", "Design"},
       WidgetField{"btnSuite", "button", "Suite"}, WidgetField{"btnSmallMap", "button", "Map"},
       WidgetField{"playCtrl", "playercontrol", ""}});
  PanelRegistry::Register<SelectAreaPanel, SelectAreaCtrl>({WidgetField{"tglLeft", "toggle", "Left"},
                                                            WidgetField{"tglRight", "toggle", "Right"},
                                                            WidgetField{"btnOk", "button", "OK"}});
  PanelRegistry::Register<OutdoorPanel, OutdoorCtrl>({WidgetField{"btnCardLottery", "button", "Lottery"}});
}

// ------------------------------------------------------------------------------------------ the desktop

void HomePanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  btnGoOutside = FindWidget<engine::ui::Button>("btnGoOutside");
  btnGoInside = FindWidget<engine::ui::Button>("btnGoInside");
  btnProperty = FindWidget<engine::ui::Button>("btnProperty");
  btnDesign = FindWidget<engine::ui::Button>("btnDesign");
  btnSuite = FindWidget<engine::ui::Button>("btnSuite");
  btnSmallMap = FindWidget<engine::ui::Button>("btnSmallMap");
  playCtrl = FindWidget<PlayerControl>("playCtrl");
  rpProperty = screen_parts::DotOn(FindObject("rpProperty"));
  rpDesign = screen_parts::DotOn(FindObject("rpDesign"));
  rpSuite = screen_parts::DotOn(FindObject("rpSuite"));
  rpSmallMap = screen_parts::DotOn(FindObject("rpSmallMap"));
  rpRole = screen_parts::DotOn(FindObject("rpRole"));
  screen_parts::BindDot(rpProperty, RedPointType::HomeProp);
  screen_parts::BindDot(rpDesign, RedPointType::HomeDesign);
  screen_parts::BindDot(rpSuite, RedPointType::HomeSuite);
  screen_parts::BindDot(rpSmallMap, RedPointType::HomeSmallMap);
  screen_parts::BindDot(rpRole, RedPointType::Role);
  // The lambdas capture what this reference refers to, the module itself, so they stay valid after
  // OnInit returns.
  HomeModule& home = HomeModule::Instance();
  m_clicks.Add(
      BindClick(btnGoOutside, this, [&home] { home.SwitchScene(Scene::HomeSceneShare, Open::None); }));
  m_clicks.Add(BindClick(btnGoInside, this, [&home] { home.SwitchScene(Scene::HomeSceneMe, Open::None); }));
  m_clicks.Add(BindClick(btnProperty, this, [] { OpenByName("Home.PropertyPanel"); }));
  m_clicks.Add(BindClick(btnDesign, this, [] { OpenByName("Home.DesignPanel"); }));
  // The argument travels as a bool inside std::any; a receiver has to ask for exactly that type.
  m_clicks.Add(BindClick(btnSuite, this, [] { OpenByName("Home.FurnitureSutiePanel", false); }));
  m_clicks.Add(BindClick(btnSmallMap, this, [&home] {
    // std::any matches the stored type exactly and never converts a derived pointer to its base.
    // Without the cast it would hold a HomeModule*, and a cast to InteractiveSceneModule* on the
    // receiving side would fail.
    OpenByName("Home.SmallMapPanel", static_cast<InteractiveSceneModule*>(&home));
  }));
}

// Clicks are disconnected first, then the dots are released, and the base teardown comes last, so
// no handler bound to this panel remains connected while it is taken apart.
void HomePanel::OnDeInit() {
  m_clicks.Clear();
  for (RedPoint* dot : {rpProperty, rpDesign, rpSuite, rpSmallMap, rpRole}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

void HomeCtrl::Init() {
  // The unchecked cast relies on RegisterDesktopScreens pairing this controller with HomePanel;
  // the other controllers here depend on their pairs in the same way.
  m_panel = static_cast<HomePanel*>(Panel);
  BaseCtrl::Init();
}

void HomeCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const HomeModule& home = HomeModule::Instance();
  // The scene is read once per show. HomeSceneShare gives go inside, map and design; HomeSceneMe
  // gives go outside and design; HomeSceneCP gives go outside alone of these four.
  const Scene scene = home.eHomeScene();
  SetShown(m_panel->btnGoOutside, scene != Scene::HomeSceneShare);
  SetShown(m_panel->btnGoInside, scene == Scene::HomeSceneShare);
  SetShown(m_panel->btnSmallMap, scene == Scene::HomeSceneShare);
  SetShown(m_panel->btnDesign, scene != Scene::HomeSceneCP);
  if (m_panel->playCtrl) m_panel->playCtrl->SetControlEntity(home.Player());
}

// ------------------------------------------------------------------------------------------ the side choice

void SelectAreaPanel::OnInit() {
  BasePanel::OnInit();
  tglLeft = FindWidget<engine::ui::Toggle>("tglLeft");
  tglRight = FindWidget<engine::ui::Toggle>("tglRight");
  btnOk = FindWidget<engine::ui::Button>("btnOk");
  // One side at a time, and none before the player chooses.
  if (tglLeft && tglRight) {
    // A group already set on the left toggle is reused, otherwise one is added to the panel's own
    // object. Both toggles must share it to exclude each other, and switching off must be allowed
    // for OnPanelShow to clear both.
    engine::ui::ToggleGroup* group = tglLeft->group();
    if (!group) group = gameObject()->AddComponent<engine::ui::ToggleGroup>();
    group->setAllowSwitchOff(true);
    tglLeft->setGroup(group);
    tglRight->setGroup(group);
  }
  // The controller is fetched when an event fires, so OnInit doesn't need it to be attached yet.
  const auto ctrl = [this] { return static_cast<SelectAreaCtrl*>(this->ctrl()); };
  m_clicks.Add(HomeDesktopPanelsOnToggleChange(tglLeft, this, [ctrl](bool on) { ctrl()->OnToggle(on); }));
  m_clicks.Add(HomeDesktopPanelsOnToggleChange(tglRight, this, [ctrl](bool on) { ctrl()->OnToggle(on); }));
  m_clicks.Add(BindClick(btnOk, this, [ctrl] { ctrl()->OnOk(); }));
}

void SelectAreaPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SelectAreaCtrl::Init() {
  m_panel = static_cast<SelectAreaPanel*>(Panel);
  BaseCtrl::Init();
}

void SelectAreaCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Clearing may raise off events, which OnToggle ignores, and the button is greyed afterwards, so
  // a choice from an earlier showing doesn't leave OK usable.
  for (engine::ui::Toggle* toggle : {m_panel->tglLeft, m_panel->tglRight}) {
    if (toggle) toggle->setIsOn(false);
  }
  if (m_panel->btnOk) m_panel->btnOk->setInteractable(false);
}

// Moving from one side to the other involves an off and an on change. Only the on change acts, so
// the order in which the two arrive doesn't matter.
void SelectAreaCtrl::OnToggle(bool on) {
  if (on && m_panel->btnOk) m_panel->btnOk->setInteractable(true);
}

void SelectAreaCtrl::OnOk() {
  auto side = std::make_shared<pb::CSHomePos>();
  // Only the left toggle is read: left on sends true, right on sends false.
  side->setIsLeft(m_panel->tglLeft && m_panel->tglLeft->isOn());
  ConnectAPI::QueuePacket(std::move(side));
  // The level request is queued after the position, so the side precedes it in the queue.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeAddLv>());
  ClosePanel();
}

// ------------------------------------------------------------------------------------------ the city's
// desktop

void OutdoorPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  btnShop = FindWidget<engine::ui::Button>("btnShop");
  btnCardLottery = FindWidget<engine::ui::Button>("btnCardLottery");
  goCardLotteryRed = FindObject("goCardLotteryRed");
  m_clicks.Add(BindClick(btnShop, this, [] {}));
  m_clicks.Add(BindClick(btnCardLottery, this, [] { OpenByName("CardLotteryPanel"); }));
}

void OutdoorPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void OutdoorCtrl::Init() {
  m_panel = static_cast<OutdoorPanel*>(Panel);
  BaseCtrl::Init();
}

void OutdoorCtrl::Update() {
  // Polling makes the dot follow the gold without a change event: 299 hides it, 300 shows it.
  SetShown(m_panel->goCardLotteryRed,
           CommonUtils::GetMoney(pb::EMoney::Gold) >= OutdoorPanel::kLotteryDotGold);
}

}  // namespace game::Home
