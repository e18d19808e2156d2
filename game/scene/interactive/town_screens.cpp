/*
 * Registers the town's two screens and drives them. Each screen is a pair: the panel finds its
 * widgets and connects the clicks, and its controller reacts to being shown, to frames and to
 * those clicks. For the function button, showing the screen stores the NPC weakly, fills in icon
 * and name and starts a delay, while each frame's update keeps the button over the NPC's head. The
 * widgets may be absent, so the code tests them before use.
 */
#include "game/scene/interactive/town_screens.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/config/conf_function.h"
#include "game/config/conf_npc.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/player_control.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/npc_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

namespace {

// A missing button gives an empty connection, so callers can add the result without a test of
// their own.
engine::Connection OnClick(engine::ui::Button* button, const void* owner, std::function<void()> action) {
  if (!button) return {};
  return button->onClick.Add(engine::Callback<void()>::Bind(owner, std::move(action)));
}

// Takes a shared pointer or a raw one; anything else, or a null raw pointer, gives null. The cast
// matches the exact type, so a const pointer or a base class pointer is not recognised. A raw
// pointer must belong to an entity already held by a shared pointer, or shared_from_this throws.
std::shared_ptr<NpcEntity> NpcOf(const std::any& data) {
  if (const auto* shared = std::any_cast<std::shared_ptr<NpcEntity>>(&data)) return *shared;
  if (const auto* raw = std::any_cast<NpcEntity*>(&data); raw && *raw) {
    return std::static_pointer_cast<NpcEntity>((*raw)->shared_from_this());
  }
  return nullptr;
}

}  // namespace

// The widget names here are the ones the panels look up in OnInit, so a rename has to be made in
// both places. The pairing also matters: the controllers and the click handler cast to the partner
// class without a check.
void RegisterTownScreens() {
  PanelRegistry::Register<SmallTownPanel, SmallTownCtrl>(
      {WidgetField{"m_closeBtn", "button", "X"}, WidgetField{"playCtrl", "playercontrol", ""}});
  PanelRegistry::Register<NpcFunPanel, NpcFunCtrl>({WidgetField{"btnFun", "button", ""},
                                                    WidgetField{"imgFun", "image", ""},
                                                    WidgetField{"txtName", "text", ""}});
}

void SmallTownPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  playCtrl = FindWidget<PlayerControl>("playCtrl");
  m_clicks.Add(OnClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void SmallTownPanel::OnDeInit() {
  // The handlers capture the panel, so they are disconnected before the base class tears it down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SmallTownCtrl::Init() {
  m_panel = static_cast<SmallTownPanel*>(Panel);
  BaseCtrl::Init();
}

void SmallTownCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Fetched on each show rather than once, so the control gets the player the town has at that
  // moment.
  if (m_panel->playCtrl) m_panel->playCtrl->SetControlEntity(TownModule::Instance().Player());
  if (m_panel->m_closeBtn) m_panel->m_closeBtn->gameObject()->SetActive(false);
}

void NpcFunPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  btnFun = FindWidget<engine::ui::Button>("btnFun");
  imgFun = FindWidget<engine::ui::Image>("imgFun");
  txtName = FindWidget<engine::ui::Text>("txtName");
  m_clicks.Add(OnClick(btnFun, this, [this] { static_cast<NpcFunCtrl*>(ctrl())->OnFunClick(); }));
}

void NpcFunPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void NpcFunCtrl::Init() {
  m_panel = static_cast<NpcFunPanel*>(Panel);
  m_canvas = m_panel->gameObject()->GetComponentInParent<engine::ui::Canvas>();
  BaseCtrl::Init();
}

void NpcFunCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const std::shared_ptr<NpcEntity> npc = NpcOf(data);
  // Showing the screen again for the NPC it already has changes nothing: the button is neither
  // hidden nor delayed a second time.
  if (!npc || npc == m_npcEntity.lock()) return;
  m_npcEntity = npc;
  if (m_panel->btnFun) m_panel->btnFun->gameObject()->SetActive(false);
  const auto& cfg = npc->cfgNpc();
  // Without a config row or a function row the icon and name stay as they were, but the button is
  // still shown after the delay.
  if (const auto fun = cfg ? ConfFunction::Get(cfg->funSn(), 0) : nullptr) {
    if (m_panel->imgFun) ImageLoader::LoadSpriteAsync(fun->icon(), m_panel->imgFun, nullptr);
    if (m_panel->txtName) m_panel->txtName->setText(fun->name());
  }
  if (engine::RoutineScheduler* routines = engine::RoutineScheduler::Current()) {
    routines->Start(m_panel, ShowButtonLater());
  }
}

engine::Routine NpcFunCtrl::ShowButtonLater() {
  co_await engine::WaitSeconds(kButtonDelay);
  if (m_panel->btnFun) m_panel->btnFun->gameObject()->SetActive(true);
}

// Runs during the delay too, so the button is already in place when it appears. If the camera or
// the head point is missing, the button keeps its last position.
void NpcFunCtrl::Update() {
  BaseCtrl::Update();
  NpcEntity* npc = npcEntity();
  if (!npc || !m_panel->btnFun || !engine::Camera::main()) return;
  engine::Transform* head = npc->GetBindPointTransform("t_head");
  if (!head) return;
  SceneObjectUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(m_panel->btnFun->gameObject()),
                                              m_canvas.Get(),
                                              head->position() + engine::Vector3(0, kAboveHead, 0));
}

void NpcFunCtrl::OnFunClick() {
  // Holding the shared pointer keeps the NPC alive through the close and the function call below.
  const std::shared_ptr<NpcEntity> npc = m_npcEntity.lock();
  if (!npc) return;
  // The thief's challenge needs the NPC remembered, as the info plate's button does.
  if (npc->cfgNpc() && npc->cfgNpc()->funSn() == 102 && npc->cfgActNpc()) ClosePanel();
  RunNpcFunction(*npc);
}

}  // namespace game
