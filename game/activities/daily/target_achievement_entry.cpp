/*
 * Draws an entry button that lives on another screen's template and follows the target module's
 * state. Awake looks up the widgets, subscribes to the module's update event and then draws once;
 * from there OnUpdateInfo redraws the whole entry from what the module holds at that moment. The
 * records are not copied here, so the event's flag can be ignored. The target_screens helpers
 * gather the phase marks and switch them by the module's phase.
 */
#include "game/activities/daily/target_achievement_entry.h"

#include <algorithm>

#include "engine/ui/ui_template.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_rules.h"
#include "game/config/conf_target_achievement.h"
#include "game/screens/screen_parts.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/red_point.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/target.msg.h"

namespace game {

namespace target_screens {

void ShowPhase(const std::vector<engine::GameObject*>& phaseGoArr) {
  const std::int32_t phase = TargetAchievementModule::Instance().Phase();
  for (std::size_t i = 0; i < phaseGoArr.size(); ++i)
    SetShown(phaseGoArr[i], phase == static_cast<std::int32_t>(i) + 1);
}

std::vector<engine::GameObject*> PhaseMarks(engine::GameObject* holder) {
  std::vector<engine::GameObject*> marks;
  if (!holder) return marks;
  for (engine::Transform* child : holder->transform()->children()) marks.push_back(child->gameObject());
  return marks;
}

}  // namespace target_screens

void TargetAchievementEntry::RegisterTemplateTag() {
  engine::ui::UiTemplate::RegisterTag(kTag, [](engine::GameObject& object, const engine::ui::TemplateNode&) {
    // The check keeps an object that already has the component from getting a second one.
    if (!object.GetComponent<TargetAchievementEntry>()) object.AddComponent<TargetAchievementEntry>();
  });
}

void TargetAchievementEntry::Awake() {
  const engine::Transform* root = transform();
  m_btn = FindNamedWidget<engine::ui::Button>(root, "m_btn");
  m_progressLb = FindNamedWidget<engine::ui::Text>(root, "m_progressLb");
  m_canAcceptPrizeGo = FindNamed(root, "m_canAcceptPrizeGo");
  m_phaseGoArr = target_screens::PhaseMarks(FindNamed(root, "m_phaseGoArr"));
  m_redPoint = screen_parts::DotOn(FindNamed(root, "m_redPoint"));
  screen_parts::BindDot(m_redPoint, RedPointType::TargetAchievement);
  m_click = BindClick(m_btn, this, [this] { OnClick(); });
  // The connection lasts until OnDestroy, not until the entry is hidden, so an update can still
  // bring back an entry that Show(false) deactivated.
  m_listening =
      Messenger::AddListener(GameEvent::TargetAchievement_UpdateInfo,
                             MessengerCallback<bool>::Bind(this, [this](bool all) { OnUpdateInfo(all); }));
  // Records may have arrived before this object existed, so the first drawing does not wait for an
  // event.
  OnUpdateInfo(false);
}

void TargetAchievementEntry::OnDestroy() {
  m_listening = {};
  m_click = {};
}

void TargetAchievementEntry::OnUpdateInfo(bool) {
  const auto& held = TargetAchievementModule::Instance().AchievementDict();
  // One claimed and one unfinished record give true; with no records any_of gives false and the
  // entry hides.
  const bool open = std::any_of(held.begin(), held.end(), [](const auto& entry) {
    return entry.second && entry.second->eTargetStatus() != pb::ETargetStatus::TStatusDraw;
  });
  Show(open);
  if (!open) return;
  // The dot is read here, so the module has to refresh it before it broadcasts, as its handlers
  // do.
  const auto target = RedPointManager::Instance().IsShowRed(RedPointType::TargetAchievement)
                          ? nullptr
                          : GetNotFinishedTarget();
  const auto row = target ? ConfTargetAchievement::Get(target->sn()) : nullptr;
  // The row decides between the progress text and the claimable mark, so one of the two is
  // switched on and the other off.
  SetShown(m_progressLb, row != nullptr);
  if (row) SetText(m_progressLb, target_rules::ProgressText(*target, *row));
  SetShown(m_canAcceptPrizeGo, row == nullptr);
  RefreshPhaseShow();
}

void TargetAchievementEntry::OnClick() const { TargetAchievementModule::Instance().OpenPanel(false); }

void TargetAchievementEntry::Show(bool show) { gameObject()->SetActive(show); }

std::shared_ptr<pb::DTargetInfo> TargetAchievementEntry::GetNotFinishedTarget() {
  return target_rules::NotFinishedTarget();
}

void TargetAchievementEntry::RefreshPhaseShow() const { target_screens::ShowPhase(m_phaseGoArr); }

}  // namespace game
