/*
 * Announces an unlocked function in two screens that hand the same DModInfo on, and describes a
 * locked one in a third. Hiding the card schedules the fly-in, whose two tweens run one after the
 * other: the end of the first fixes the flight's destination, and the end of the second closes the
 * screen and informs the guide. While the second tween runs, Update moves the icon by its
 * progress. A missing tween is stepped over by calling its end handler directly, so the chain
 * still reaches its close. The screens share the icon and name handling of FunctionIconPanel.
 */
#include "game/screens/function_unlock_panels.h"

#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_function.h"
#include "game/player/player_module.h"
#include "game/screens/guide_manager.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/right_fun_panel.h"
#include "game/screens/screen_parts.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

// The pointer form of any_cast gives null instead of throwing when the data is empty or of another
// type. The type must match exactly: a bare DModInfo pointer, for instance, yields null.
std::shared_ptr<pb::DModInfo> UnlockOf(const std::any& data) {
  const auto* info = std::any_cast<std::shared_ptr<pb::DModInfo>>(&data);
  return info ? *info : nullptr;
}

// Serial number and order together name the row. A null unlock gives a null row, so callers have
// one pointer to check.
std::shared_ptr<const ConfFunction> FunctionOf(const pb::DModInfo* info) {
  return info ? ConfFunction::Get(info->sn(), info->order()) : nullptr;
}

// The card's click guard is measured on this clock, while the fly-in's delay is scheduled in game
// time.
double RealNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

// Null covers an unknown type, a closed screen and a missing widget alike; the fly-in then keeps
// the target it had.
engine::GameObject* FlyInTarget(const ConfFunction& cfg) {
  PanelManager& panels = PanelManager::Instance();
  auto* main = panels.FindOpenedPanel<MainUIPanel>();
  switch (cfg.positonType()) {
    case 1: {
      // Positions count from 1 in the configuration and tabs from 0, so position 3 is Tab(2).
      MainFunItem* row = main ? main->Tab(cfg.position() - 1) : nullptr;
      return row ? row->gameObject() : nullptr;
    }
    case 2: {
      // The function bar is a screen of its own, so this target does not need the main screen to
      // be open.
      auto* bar = panels.FindOpenedPanel<RightFunPanel>();
      return bar && bar->btnShow ? bar->btnShow->gameObject() : nullptr;
    }
    case 3:
      if (!main) return nullptr;
      return cfg.position() == 1 ? main->goTeamHasBro : main->goRoleHead;
    case 4:
      if (!main) return nullptr;
      switch (cfg.position()) {
        case 0:
          return main->goTargetAchievement;
        case 1:
          return main->goNewbie;
        case 2:
          return main->goMoneyReward;
        default:
          return nullptr;
      }
    case 5:
      return main && main->btnQuickPlace ? main->btnQuickPlace->gameObject() : nullptr;
    default:
      return nullptr;
  }
}

// The three screens' icon and name.

void FunctionIconPanel::OnInit() {
  BasePanel::OnInit();
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  if (imgIcon) {
    arfIcon = imgIcon->GetComponent<engine::ui::AspectRatioFitter>();
    // Added only when the image has no fitter yet, so one that the layout brings along is reused.
    if (!arfIcon) arfIcon = imgIcon->gameObject()->AddComponent<engine::ui::AspectRatioFitter>();
  }
}

void FunctionIconPanel::ShowFunction(const ConfFunction& cfg, const std::string& sprite) {
  // The sprite has to be on the image before the next line, which reads the aspect from that
  // image.
  screen_parts::LoadSprite(imgIcon, sprite);
  if (arfIcon) arfIcon->setAspectRatio(screen_parts::AspectOf(imgIcon));
  SetText(txtName, cfg.name());
}

// The unlock card.

void FunctionUnlockPanel::OnInit() {
  FunctionIconPanel::OnInit();
  // Off the Window layer, which the controller hides while the card shows; on that layer the card
  // would vanish with it.
  setLayer(PanelLayer::Top);
  btnClose = FindWidget<engine::ui::Button>("btnClose");
  m_clicks.Add(BindClick(btnClose, this, [this] { static_cast<FunctionUnlockCtrl*>(ctrl())->OnClose(); }));
}

void FunctionUnlockPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FunctionUnlockCtrl::Init() {
  m_panel = static_cast<FunctionUnlockPanel*>(Panel);
  BaseCtrl::Init();
}

void FunctionUnlockCtrl::DeInit() {
  BaseCtrl::DeInit();
  // The fly-in's opening must not reach a controller that has gone.
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &FunctionUnlockCtrl::OpenShow),
                                         m_pendingShow);
}

// The callback has fired, so the pending mark is cleared first. The untyped pointer was made from
// a DModInfo pointer, which makes the cast back valid, and the cast also restores the exact type
// that UnlockOf looks for.
void FunctionUnlockCtrl::OpenShow(const Quillon::UserData& info) {
  m_pendingShow = nullptr;
  PanelManager::Instance().Open<FunctionUnlockShowPanel>(std::static_pointer_cast<pb::DModInfo>(info));
}

void FunctionUnlockCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_info = UnlockOf(data);
  if (const auto cfg = FunctionOf(m_info.get())) m_panel->ShowFunction(*cfg, cfg->unlockIcon());
  m_shownAt = RealNow();
  PanelManager::Instance().ShowCanvas(false, {PanelLayer::Window});
}

void FunctionUnlockCtrl::OnClose() {
  // Keeps a tap meant for the screen before from closing the card unseen: shown at 10.0, a click
  // at 10.2 is ignored and one at 10.4 closes.
  if (RealNow() - m_shownAt < m_ClickTime) return;
  ClosePanel();
}

void FunctionUnlockCtrl::OnPanelHide() {
  // Comes before the early return, so the Window layer is restored even when there is no unlock to
  // fly in.
  PanelManager::Instance().ShowCanvas(true, {PanelLayer::Window});
  auto* application = Quillon::ApplicationMgr::Get();
  if (!application || !m_info) return;
  // Kept because DeInit cancels the callback by passing the same method and the same data again.
  m_pendingShow = m_info;
  application->ScheduleCallback(
      kShowDelay, false, Quillon::ScheduledCallback(this, &FunctionUnlockCtrl::OpenShow), m_pendingShow);
}

// The fly-in.

void FunctionUnlockShowCtrl::Init() {
  m_panel = static_cast<FunctionUnlockShowPanel*>(Panel);
  BaseCtrl::Init();
}

// Runs once, before the icon is first moved, because the position read here is the one every later
// showing starts from. Without an icon no tween is looked up and both steps are passed over at
// once.
void FunctionUnlockShowCtrl::Start() {
  m_started = true;
  if (!m_panel->imgIcon) return;
  m_startPosition = screen_parts::CentreOf(m_panel->imgIcon->gameObject());
  for (auto* tween : m_panel->imgIcon->gameObject()->GetComponents<engine::ui::TweenAnimation>()) {
    if (tween->id() == kStartScale) m_startScale = tween;
    if (tween->id() == kScaleIcon) m_scaleIcon = tween;
  }
  if (m_startScale) {
    m_startScale->setHasOnComplete(true);
    m_startScaleEnd =
        m_startScale->onComplete.Add(engine::Callback<void()>::Bind(this, [this] { OnStartScaleEnd(); }));
  }
  if (m_scaleIcon) {
    m_scaleIcon->setHasOnComplete(true);
    m_scaleIconEnd =
        m_scaleIcon->onComplete.Add(engine::Callback<void()>::Bind(this, [this] { OnScaleIconEnd(); }));
  }
}

void FunctionUnlockShowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The view's widgets are known from its first showing on.
  if (!m_started) Start();
  m_info = UnlockOf(data);
  // The last showing left the icon at its landing point, so flight, position and scale are all put
  // back before the new icon appears.
  m_flying = false;
  if (m_panel->imgIcon) {
    engine::GameObject* icon = m_panel->imgIcon->gameObject();
    screen_parts::MoveCentreTo(icon, m_startPosition);
    icon->transform()->setLocalScale(engine::Vector3(1, 1, 1));
  }
  const auto cfg = FunctionOf(m_info.get());
  if (!cfg) return;
  m_panel->ShowFunction(*cfg, cfg->unlockIcon());
  // Without a new target the last one stays, while its object lives.
  if (engine::GameObject* found = FlyInTarget(*cfg)) m_target = found;
  if (m_startScale) {
    m_startScale->Restart();
  } else {
    OnStartScaleEnd();
  }
}

// The target is held weakly and looked up only now. If its object has gone, m_flying stays false
// and the icon plays its second tween on the spot. The destination is read once, so a target that
// moves later is not followed.
void FunctionUnlockShowCtrl::OnStartScaleEnd() {
  if (engine::GameObject* target = m_target.Get()) {
    m_flying = true;
    m_flightTo = screen_parts::CentreOf(target);
  }
  if (m_scaleIcon) {
    m_scaleIcon->Restart();
  } else {
    OnScaleIconEnd();
  }
}

void FunctionUnlockShowCtrl::Update() {
  if (!m_flying || !m_scaleIcon || !m_panel->imgIcon) return;
  // The icon's centre lies on the straight line between both points: from (0, 0) to (200, 100), a
  // progress of 0.25 puts it at (50, 25).
  const float t = m_scaleIcon->progress();
  screen_parts::MoveCentreTo(m_panel->imgIcon->gameObject(),
                             m_startPosition + (m_flightTo - m_startPosition) * t);
}

// The last Update may have run before the tween was complete, so the icon is set exactly on its
// destination. The unlock is copied to a local first, so the guide's check does not depend on what
// closing does to this controller's state.
void FunctionUnlockShowCtrl::OnScaleIconEnd() {
  if (m_flying && m_panel->imgIcon) screen_parts::MoveCentreTo(m_panel->imgIcon->gameObject(), m_flightTo);
  m_flying = false;
  const std::shared_ptr<pb::DModInfo> info = m_info;
  ClosePanel();
  if (info) GuideManager::Instance().CheckModUnlock(info->sn(), info->order());
}

// The info screen.

void FunctioninfoPanel::OnInit() {
  FunctionIconPanel::OnInit();
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  txtUnlock = FindWidget<engine::ui::Text>("txtUnlock");
}

void FunctioninfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The row must arrive as a shared pointer to a const ConfFunction; a pointer to a non-const one
  // does not match and leaves the screen's contents as they were.
  const auto* row = std::any_cast<std::shared_ptr<const ConfFunction>>(&data);
  if (!row || !*row) return;
  auto* panel = static_cast<FunctioninfoPanel*>(Panel);
  // The ordinary icon, where the two unlock screens use unlockIcon.
  panel->ShowFunction(**row, (*row)->icon());
  SetText(panel->txtDesc, (*row)->desc());
  SetText(panel->txtUnlock, PlayerModule::GetFunUnlockDesc(**row));
}

void HideGuidePanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Top);
}

}  // namespace game
