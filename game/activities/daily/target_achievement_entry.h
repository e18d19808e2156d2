// The target achievements' entry button on another screen's template (the tag "targetachievemententry" on
// its object): the phase marks "m_phaseGoArr" (child i shown for phase i + 1), the button "m_btn", the
// progress text "m_progressLb", the claimable mark "m_canAcceptPrizeGo" and the dot "m_redPoint"
// (TargetAchievement 30).
//
//   made, and on every TargetAchievement_UpdateInfo (123) until destroyed:
//     hidden while no held record is unclaimed (none held included); else the claimable mark while dot 30
//     shows, otherwise the progress text of the open target of highest showPriority (the earliest on a tie)
//   tapped: the phase's screen, without its opening animation
#pragma once

#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/widgets.h"

namespace pb {
class DTargetInfo;
}

namespace game {

class RedPoint;

namespace target_screens {
// Element i of the marks shows only in phase i + 1.
void ShowPhase(const std::vector<engine::GameObject*>& phaseGoArr);
// The children of the named object, in order; none without it.
std::vector<engine::GameObject*> PhaseMarks(engine::GameObject* holder);
}  // namespace target_screens

class TargetAchievementEntry final : public engine::Cloneable<TargetAchievementEntry> {
 public:
  static constexpr const char* kTag = "targetachievemententry";

  TargetAchievementEntry() = default;
  TargetAchievementEntry(const TargetAchievementEntry& other) : Cloneable(other) {}

  engine::ui::Button* m_btn = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  RedPoint* m_redPoint = nullptr;
  std::vector<engine::GameObject*> m_phaseGoArr;
  engine::GameObject* m_canAcceptPrizeGo = nullptr;

  void OnUpdateInfo(bool updateAll);
  void OnClick() const;
  void Show(bool show);
  static std::shared_ptr<pb::DTargetInfo> GetNotFinishedTarget();
  void RefreshPhaseShow() const;

  static void RegisterTemplateTag();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection m_click;
  engine::ScopedConnection m_listening;
};

}  // namespace game
