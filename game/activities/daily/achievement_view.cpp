/*
 * Draws the achievements tab by turning the records held by AchievementModule into sorted rows. A
 * row keeps a shared record, looks up its table row by sn, and derives lock, progress and buttons
 * from the two together. Clicks only send a claim packet or navigate; the list changes when
 * Achievement_InfoChange is heard while the view is shown. Binding can start from several entry
 * points, so Bind guards against a second run.
 */
#include "game/activities/daily/achievement_view.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_template.h"
#include "game/activities/daily/achievement_module.h"
#include "game/activities/daily/task_row_parts.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_achievement.h"
#include "game/player/resource_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/button_behaviours.h"
#include "protocol/cards/active.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

using pb::EStatus;

// A record without a table row counts as locked.
bool UnlockedOf(const pb::DAchievementInfo& record) {
  const auto row = ConfAchievement::Get(record.sn());
  return row && task_rows::Unlocked(row->way());
}

}  // namespace

// ---- AchievementItem ----

void AchievementItem::Bind() {
  // The bound reward list doubles as the mark that binding is done.
  if (m_produceList) return;
  BindRow();
  m_produceList = BindList<ProduceItem>(transform(), "m_produceList");
}

// Only asks the server for the reward. The record and the buttons stay as they are until new data
// arrives.
void AchievementItem::OnAcceptClick() {
  if (!m_data) return;
  auto claim = std::make_shared<pb::CSAchievementAward>();
  claim->setSn(m_data->sn());
  ConnectAPI::QueuePacket(claim);
}

void AchievementItem::OnGotoClick() {
  if (!m_data) return;
  if (const auto row = ConfAchievement::Get(m_data->sn())) ResourceModule::Instance().Goto(row->way(), 1);
}

void AchievementItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for another type instead of throwing, so the row then
  // holds no record and RefreshInfo returns early.
  const auto* record = std::any_cast<std::shared_ptr<pb::DAchievementInfo>>(&data);
  m_data = record ? *record : nullptr;
  RefreshInfo();
}

// Reads the held record afresh, so it also serves to redraw a row in place without UpdateData.
void AchievementItem::RefreshInfo() {
  const auto row = m_data ? ConfAchievement::Get(m_data->sn()) : nullptr;
  if (!row) return;
  SetText(m_nameLb, row->name());
  // The lock result is needed again below: it hides the progress, disables the go button and dims
  // the row.
  const bool unlocked = task_rows::RefreshLock(row->way(), m_lockGo, m_lockLb);
  RefreshProgress(*row);
  SetShown(m_progressGo, unlocked);
  const auto rewards = AchievementModule::GetProduceListBySn(m_data->sn());
  ShowRows(m_produceList, std::vector<std::any>(rewards.begin(), rewards.end()));
  const EStatus status = m_data->status();
  // Claim, go and the claimed mark depend on three different statuses, so at most one of them
  // shows.
  SetShown(m_canAcceptGo, status == EStatus::EStatusFinish);
  SetShown(m_acceptBtn, status == EStatus::EStatusFinish);
  SetShown(m_gotoBtn, status == EStatus::EStatusNot);
  SetButtonEnable(m_gotoBtn, unlocked);
  SetShown(m_finishGo, status == EStatus::EStatusDraw);
  task_rows::Dim(gameObject(), unlocked && status != EStatus::EStatusDraw);
}

// Stage values carry a base of 1000. A value of 1005 against a need of 1010 becomes 5 of 10, a bar
// of 0.5; without the subtraction the bar would look nearly full at 0.995.
void AchievementItem::RefreshProgress(const ConfAchievement& row) {
  std::int32_t value = m_data->value();
  std::int32_t need = row.needValue();
  if (row.needType() == static_cast<std::int32_t>(pb::EAchievement::EAchievementStage)) {
    value -= AchievementModule::kStageBase;
    need -= AchievementModule::kStageBase;
  }
  // A target of 0 is reached at once rather than a division by 0.
  const float x = need > 0 ? static_cast<float>(value) / static_cast<float>(need) : 1;
  task_rows::ShowProgress(x, m_data->status() != EStatus::EStatusNot, value, need, m_progressSld,
                          m_progressFinishSld, m_progressLb);
}

// ---- AchievementView ----

void AchievementView::RegisterTemplateKind() {
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<AchievementView>();
                                       });
}

void AchievementView::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_list = BindList<AchievementItem>(root, "m_list");
  m_scrollRect = FindNamedWidget<engine::ui::ScrollRect>(root, "m_scrollRect");
  // A hidden view ignores the event. Nothing is lost by that, since Show(true) rebuilds the list
  // anyway.
  m_listening =
      Messenger::AddListener(GameEvent::Achievement_InfoChange, MessengerCallback<>::Bind(this, [this] {
                               if (m_show) RefreshList(true);
                             }));
}

void AchievementView::Show(bool show) {
  Bind();
  m_show = show;
  gameObject()->SetActive(show);
  if (!show) return;
  RefreshList(true);
  // Only showing the tab moves the scroll position; a rebuild caused by the event does not come
  // through here. The horizontal position is kept.
  if (m_scrollRect)
    m_scrollRect->setNormalizedPosition(engine::Vector2(m_scrollRect->normalizedPosition().x, 1));
}

int AchievementView::SortComparision(const pb::DAchievementInfo& x, const pb::DAchievementInfo& y) {
  const auto rx = ConfAchievement::Get(x.sn());
  const auto ry = ConfAchievement::Get(y.sn());
  if (!rx || !ry) return 0;
  const bool ux = UnlockedOf(x);
  const bool uy = UnlockedOf(y);
  const bool fx = x.status() == EStatus::EStatusFinish;
  const bool fy = y.status() == EStatus::EStatusFinish;
  if (fx != fy) return fx ? -1 : 1;
  const bool px = x.status() == EStatus::EStatusNot && ux;
  const bool py = y.status() == EStatus::EStatusNot && uy;
  if (px != py) return px ? -1 : 1;
  // Two finished rows, or two unlocked ones in progress, are equal in the tests above and tie here
  // too if their locks match. Otherwise this puts an unlocked claimed row before a locked one.
  if (ux != uy) return ux ? -1 : 1;
  const bool dx = x.status() == EStatus::EStatusDraw;
  const bool dy = y.status() == EStatus::EStatusDraw;
  if (dx != dy) return dx ? -1 : 1;
  return rx->order() - ry->order();
}

// With recreate false the rows keep their records and places and are only redrawn. A changed
// status moves a row only with recreate true.
void AchievementView::RefreshList(bool recreate) {
  Bind();
  if (!m_list) return;
  if (!recreate) {
    m_list->Foreach<AchievementItem>([](AchievementItem* row) { row->RefreshInfo(); });
    return;
  }
  std::vector<std::shared_ptr<pb::DAchievementInfo>> records;
  for (const auto& [needType, record] : AchievementModule::Instance().AchievementDict()) {
    // The comparison below dereferences both records, so null ones must be dropped here.
    if (record) records.push_back(record);
  }
  // Stable, so rows that compare equal keep the order of the module's dictionary.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& x, const auto& y) { return SortComparision(*x, *y) < 0; });
  ShowRows(m_list, std::vector<std::any>(records.begin(), records.end()));
}

}  // namespace game
