/*
 * Gives rows their shared widgets and display steps. A row looks its children up by name once,
 * when its events are registered, and routes its two buttons to the virtual click handlers. The
 * free functions keep no state of their own: the caller passes a way or the widgets, and they set
 * the lock, the progress block or the opacity. RefreshLock takes its answer from Unlocked, so the
 * mark and the returned value agree.
 */
#include "game/activities/daily/task_row_parts.h"

#include "engine/ui/canvas_group.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_function.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/resource_module.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void TaskRowItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  BindRow();
}

void TaskRowItem::BindRow() {
  // A copied row starts with this flag false and its widgets null, because the copy constructor
  // passes on the base only; it then finds its own children.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_progressGo = FindNamed(root, "m_progressGo");
  m_progressSld = FindNamedWidget<engine::ui::Slider>(root, "m_progressSld");
  m_progressFinishSld = FindNamedWidget<engine::ui::Slider>(root, "m_progressFinishSld");
  m_progressLb = FindNamedWidget<engine::ui::Text>(root, "m_progressLb");
  m_canAcceptGo = FindNamed(root, "m_canAcceptGo");
  m_acceptBtn = FindNamedWidget<engine::ui::Button>(root, "m_acceptBtn");
  m_gotoBtn = FindNamedWidget<engine::ui::Button>(root, "m_gotoBtn");
  m_finishGo = FindNamed(root, "m_finishGo");
  m_lockGo = FindNamed(root, "m_lockGo");
  m_lockLb = FindNamedWidget<engine::ui::Text>(root, "m_lockLb");
  m_acceptClick = BindClick(m_acceptBtn, this, [this] { OnAcceptClick(); });
  m_gotoClick = BindClick(m_gotoBtn, this, [this] { OnGotoClick(); });
}

}  // namespace game

namespace game::task_rows {

namespace {

constexpr float kDimmed = 0.6f;

}  // namespace

bool Unlocked(std::int32_t way) {
  const std::optional<pb::EMod> mod = ResourceModule::GetRelatedMod(way, 1);
  return !mod || static_cast<std::int32_t>(*mod) == 0 || PlayerModule::Instance().HasFun(*mod, true);
}

bool RefreshLock(std::int32_t way, engine::GameObject* lockGo, engine::ui::Text* lockLb) {
  const bool unlocked = Unlocked(way);
  SetShown(lockGo, !unlocked);
  if (!unlocked) {
    // Locked means the same lookup gave Unlocked a nonzero mod, so the optional holds a value
    // here.
    const std::optional<pb::EMod> mod = ResourceModule::GetRelatedMod(way, 1);
    if (const auto function = ConfFunction::Get(static_cast<std::int32_t>(*mod), 0))
      SetText(lockLb, PlayerModule::GetFunUnlockDesc(*function));
  }
  return unlocked;
}

void ShowProgress(float x, bool finished, std::int32_t done, std::int32_t target, engine::ui::Slider* bar,
                  engine::ui::Slider* finishedBar, engine::ui::Text* text) {
  // Both bars get x, so whichever is shown next already stands right. x is the caller's and is not
  // worked out from done and target.
  for (engine::ui::Slider* slider : {bar, finishedBar}) {
    SetSliderValue(slider, x);
  }
  SetShown(bar, !finished);
  SetShown(finishedBar, finished);
  SetText(text, finished ? LocText::GetLocString("Code_Achievement_1")
                         : std::to_string(done) + "/" + std::to_string(target));
}

void Dim(engine::GameObject* row, bool active) {
  if (!row) return;
  auto* group = row->GetComponent<engine::ui::CanvasGroup>();
  // The group is added at the first call and found again later; its alpha stays until the next
  // call.
  if (!group) group = row->AddComponent<engine::ui::CanvasGroup>();
  group->setAlpha(active ? 1.0f : kDimmed);
}

}  // namespace game::task_rows
