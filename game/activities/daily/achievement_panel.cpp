/*
 * Runs the tabbed achievement screen, the button that opens it and a preview of a treasure box's
 * rewards. The panel finds its widgets and passes toggle changes to its controller, which checks
 * that the tab is unlocked and then shows or hides the four views. Opening the screen goes the
 * same way: the controller only picks a toggle and switches it, and the toggle's change does the
 * rest. The entry button passes no tab, which leaves the choice to the red dots.
 */
#include "game/activities/daily/achievement_panel.h"

#include <vector>

#include "engine/ui/ui_template.h"
#include "game/activities/daily/achievement_view.h"
#include "game/activities/daily/daily_module.h"
#include "game/activities/daily/daily_views.h"
#include "game/activities/pass_and_offers/passport_view.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_active.h"
#include "game/player/player_module.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/widgets/red_point.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

// Indexed by tab number, so the order must match the cases of AchievementPanel::Toggle. It is also
// the order in which TabByDots prefers tabs.
constexpr RedPointType kTabDots[AchievementPanel::kTabs] = {
    RedPointType::Achievement, RedPointType::DailyReward, RedPointType::WeeklyReward, RedPointType::Passport};

RedPoint* DotOn(engine::GameObject* holder, RedPointType type) {
  RedPoint* dot = screen_parts::DotOn(holder);
  screen_parts::BindDot(dot, type);
  return dot;
}

// A toggle missing from the layout counts as off, so its tab is neither checked for a lock nor
// shown.
bool IsOn(const engine::ui::Toggle* toggle) { return toggle && toggle->isOn(); }

}  // namespace

// ---- AchievementPanel ----

engine::ui::Toggle* AchievementPanel::Toggle(int tab) const {
  switch (tab) {
    case 0:
      return m_achievementTgl;
    case 1:
      return m_dailyTgl;
    case 2:
      return m_weeklyTgl;
    case 3:
      return m_passportTgl;
    default:
      // Reached when a caller of the screen asks for a tab that does not exist; OnPanelShow then
      // falls back to the achievement tab.
      return nullptr;
  }
}

void AchievementPanel::OnInit() {
  BasePanel::OnInit();
  m_achievementView = FindWidget<AchievementView>("m_achievementView");
  m_dailyView = FindWidget<DailyView>("m_dailyView");
  m_weeklyView = FindWidget<DailyView>("m_weeklyView");
  m_passportView = FindWidget<PassportView>("m_passportView");
  m_achievementTgl = FindWidget<engine::ui::Toggle>("m_achievementTgl");
  m_dailyTgl = FindWidget<engine::ui::Toggle>("m_dailyTgl");
  m_weeklyTgl = FindWidget<engine::ui::Toggle>("m_weeklyTgl");
  m_passportTgl = FindWidget<engine::ui::Toggle>("m_passportTgl");
  m_achievementRpt = DotOn(FindObject("m_achievementRpt"), RedPointType::Achievement);
  m_dailyRpt = DotOn(FindObject("m_dailyRpt"), RedPointType::DailyReward);
  m_weeklyRpt = DotOn(FindObject("m_weeklyRpt"), RedPointType::WeeklyReward);
  m_passportRpt = DotOn(FindObject("m_passportRpt"), RedPointType::Passport);
  for (int tab = 0; tab < kTabs; ++tab) {
    engine::ui::Toggle* toggle = Toggle(tab);
    if (!toggle) continue;
    // The controller is looked up at each change instead of being captured, and a change that
    // finds no AchievementCtrl is ignored.
    m_toggles.Add(toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(this, [this](bool on) {
      if (auto* ctrl = dynamic_cast<AchievementCtrl*>(this->ctrl())) ctrl->OnToggleChange(on);
    })));
  }
}

void AchievementPanel::OnDeInit() {
  // The toggles are disconnected first, so no change can reach the controller while the dots and
  // the panel are being taken down.
  m_toggles.Clear();
  for (RedPoint* dot : {m_achievementRpt, m_dailyRpt, m_weeklyRpt, m_passportRpt}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

// ---- AchievementCtrl ----

void AchievementCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<AchievementPanel*>(Panel);
}

// The lowest lit tab wins: with the daily and the passport dot lit the result is 1. With none lit
// it is 0, the achievement tab.
int AchievementCtrl::TabByDots() {
  for (int tab = 0; tab < AchievementPanel::kTabs; ++tab) {
    if (RedPointManager::Instance().IsShowRed(kTabDots[tab])) return tab;
  }
  return 0;
}

void AchievementCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Only a std::int32_t counts as a tab number, since any_cast matches the exact type; a value of
  // another type, or none, leaves the choice to the dots.
  const auto* asked = std::any_cast<std::int32_t>(&data);
  engine::ui::Toggle* toggle = m_panel->Toggle(asked ? *asked : TabByDots());
  if (!toggle) toggle = m_panel->m_achievementTgl;
  if (!toggle) return;
  // Off and on again, so that the change runs even when the tab was already on.
  toggle->setIsOn(false);
  toggle->setIsOn(true);
}

// Switching tabs reports both the old toggle going off and the new one coming on, and only the
// second is acted on. It does not say which toggle changed, so the states of all four are read
// again.
void AchievementCtrl::OnToggleChange(bool isOn) {
  if (!isOn) return;
  const PlayerModule& player = PlayerModule::Instance();
  // The && asks for a feature only when its toggle is on, so a locked tab that was not chosen does
  // not block the others. The achievement tab has no check here, which lets it serve as the
  // fallback.
  const bool locked = (IsOn(m_panel->m_dailyTgl) && !player.CheckHasFun(pb::EMod::ModActiveDaily, true)) ||
                      (IsOn(m_panel->m_weeklyTgl) && !player.CheckHasFun(pb::EMod::ModActiveWeek, true)) ||
                      (IsOn(m_panel->m_passportTgl) && !player.CheckHasFun(pb::EMod::ModPermit, true));
  if (locked) {
    // Switching this toggle on calls OnToggleChange again, and that inner call updates the views,
    // hence the return without touching them. It relies on the locked tab going off at the same
    // time, or the inner call would find it locked again.
    if (m_panel->m_achievementTgl) m_panel->m_achievementTgl->setIsOn(true);
    return;
  }
  // Each view is told its state, shown or hidden, so the view of the tab just left is hidden
  // without remembering which it was.
  if (m_panel->m_achievementView) m_panel->m_achievementView->Show(IsOn(m_panel->m_achievementTgl));
  if (m_panel->m_dailyView) m_panel->m_dailyView->Show(IsOn(m_panel->m_dailyTgl));
  if (m_panel->m_weeklyView) m_panel->m_weeklyView->Show(IsOn(m_panel->m_weeklyTgl));
  if (m_panel->m_passportView) m_panel->m_passportView->Show(IsOn(m_panel->m_passportTgl));
}

// ---- AchievementEntry ----

void AchievementEntry::RegisterTemplateTag() {
  engine::ui::UiTemplate::RegisterTag(kTag, [](engine::GameObject& object, const engine::ui::TemplateNode&) {
    // The check keeps an object that already has the component from getting a second one, which
    // would bind the same button twice.
    if (!object.GetComponent<AchievementEntry>()) object.AddComponent<AchievementEntry>();
  });
}

void AchievementEntry::Awake() {
  const engine::Transform* root = transform();
  m_achievementBtn = FindNamedWidget<engine::ui::Button>(root, "m_achievementBtn");
  // The entry has a red dot type of its own, apart from the one on the achievement tab inside the
  // screen.
  m_achievementRpt = DotOn(FindNamed(root, "m_achievementRpt"), RedPointType::AchievementEntry);
  m_click = BindClick(m_achievementBtn, this, [this] { OnAchievementClick(); });
}

void AchievementEntry::OnAchievementClick() const {
  // Checked at each click and not once in Awake, so a feature unlocked later works without
  // rebuilding the button.
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModAchievement, true)) return;
  PanelManager::Instance().Open(PanelRegistry::Find(AchievementPanel::kClassName), std::any());
}

// ---- DailyTreasureBoxPreviewPanel ----

void DailyTreasureBoxPreviewPanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<ProduceItem>(*this, "m_list");
}

void DailyTreasureBoxPreviewCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<DailyTreasureBoxPreviewPanel*>(Panel);
}

void DailyTreasureBoxPreviewCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The cast needs the pointer to const ConfActive exactly; a shared_ptr to a non-const row does
  // not match, and the list then gets no rows. A null row ends the same way.
  const auto* box = std::any_cast<std::shared_ptr<const ConfActive>>(&data);
  if (!box || !*box) return;
  const auto rewards = DailyModule::GetProduceListByActiveSnAndValue((*box)->sn(), (*box)->needValue());
  // The parentheses matter: with braces the vector would hold two elements, the iterators
  // themselves, instead of one std::any per reward.
  ShowRows(m_panel->m_list, std::vector<std::any>(rewards.begin(), rewards.end()));
}

}  // namespace game
