/*
 * Draws the daily or weekly tab from the active values and task records in DailyModule and the
 * rows of ConfActive and ConfActiveProject. Show(true) rebuilds and sorts the task rows; messenger
 * events that arrive while the view is shown refresh those rows where they stand and rebuild the
 * box list. Presses queue a packet and change no widget, so a claim becomes visible once an event
 * brings the view to refresh. The sort and the row's look take their flags from the same helper,
 * which keeps the two in step.
 */
#include "game/activities/daily/daily_views.h"

#include <algorithm>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "game/activities/daily/daily_module.h"
#include "game/activities/daily/task_row_parts.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_active.h"
#include "game/config/conf_active_project.h"
#include "game/player/resource_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/widgets/button_behaviours.h"
#include "protocol/cards/active.msg.h"

namespace game {

namespace {

// How a task row sorts and looks: ready to claim, still open, its function unlocked.
struct TaskState {
  // Independent of open: a task with canNum 0 is ready and fully claimed at once, so the claim
  // widgets test both flags.
  bool ready = false;
  bool open = false;
  bool unlocked = false;
  bool inProgress() const { return open && unlocked && !ready; }
};

TaskState StateOf(const pb::DActiveInfo& record, const ConfActiveProject& task) {
  TaskState state;
  state.ready = DailyModule::IsReady(record, task);
  state.open = !DailyModule::IsFullyClaimed(record, task);
  state.unlocked = task_rows::Unlocked(task.way());
  return state;
}

}  // namespace

// ---- DailyItem ----

void DailyItem::Bind() {
  // Unlike the box and the view, the row keeps no bound flag: the lookups run again at each
  // UpdateData.
  BindRow();
  m_activeLb = FindNamedWidget<engine::ui::Text>(transform(), "m_activeLb");
  m_phaseLb = FindNamedWidget<engine::ui::Text>(transform(), "m_phaseLb");
}

void DailyItem::OnAcceptClick() {
  if (!m_data) return;
  auto claim = std::make_shared<pb::CSActiveFinish>();
  claim->setSn(m_data->sn());
  ConnectAPI::QueuePacket(claim);
}

void DailyItem::OnGotoClick() {
  if (!m_data) return;
  if (const auto task = ConfActiveProject::Get(m_data->sn())) ResourceModule::Instance().Goto(task->way(), 1);
}

void DailyItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for another type instead of throwing; the row then
  // holds no record, and RefreshInfo and both click handlers return early.
  const auto* record = std::any_cast<std::shared_ptr<pb::DActiveInfo>>(&data);
  m_data = record ? *record : nullptr;
  RefreshInfo();
}

void DailyItem::RefreshInfo() {
  // A push stores new record objects; the row keeps its place but shows the task's current record.
  if (m_data) {
    // If the module has no record for this sn, the one already held stays in use.
    if (auto current = DailyModule::Instance().Find(m_data->sn())) m_data = std::move(current);
  }
  const auto task = m_data ? ConfActiveProject::Get(m_data->sn()) : nullptr;
  if (!task) return;
  // Points of a whole claim: at 5 a unit and canNum 2 the label reads 10.
  SetText(m_activeLb, std::to_string(task->addActive() * task->canNum()));
  SetText(m_nameLb, task->name());
  const TaskState state = StateOf(*m_data, *task);
  SetShown(m_finishGo, !state.open);
  const bool unlocked = task_rows::RefreshLock(task->way(), m_lockGo, m_lockLb);
  RefreshProgress(*task, state.open);
  SetShown(m_progressGo, unlocked);
  // The lock plays no part here: a ready task of a locked function still gets its claim button.
  // The go button shows for locked tasks too, but disabled.
  SetShown(m_canAcceptGo, state.open && state.ready);
  SetShown(m_acceptBtn, state.open && state.ready);
  SetShown(m_gotoBtn, state.open && !state.ready);
  SetButtonEnable(m_gotoBtn, unlocked);
  task_rows::Dim(gameObject(), state.open && unlocked);
}

void DailyItem::RefreshProgress(const ConfActiveProject& task, bool open) {
  const std::int32_t canNum = task.canNum();
  SetShown(m_phaseLb, open);
  // Stays 1 for a fully claimed task, which therefore draws as finished whatever its counts are.
  float x = 1;
  if (open) {
    // drawNum and maxNum count units, so both are divided down to whole claims: drawNum 2 with
    // canNum 2 is 1 claim made.
    const std::int32_t claims = canNum > 0 ? m_data->drawNum() / canNum : 0;
    const std::int32_t possible = canNum > 0 ? task.maxNum() / canNum : 0;
    SetText(m_phaseLb, std::to_string(claims) + "/" + std::to_string(possible));
    // A claim of no units is full at once rather than a division by 0.
    x = canNum > 0 ? static_cast<float>(m_data->num() - m_data->drawNum()) / static_cast<float>(canNum) : 1;
  }
  // Progress towards the next claim leaves out the units already claimed: num 3, drawNum 2, canNum
  // 2 gives 0.5. It can pass 1, as num 5 does with 1.5, hence the test for >= 1.
  task_rows::ShowProgress(x, x >= 1, m_data->num() - m_data->drawNum(), canNum, m_progressSld,
                          m_progressFinishSld, m_progressLb);
}

// ---- DailyTreasureBoxItem ----

void DailyTreasureBoxItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  Bind();
}

// Reached from RegisterEvent and UpdateData, whichever comes first; later calls do nothing.
void DailyTreasureBoxItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_icon = FindNamedWidget<engine::ui::Image>(root, "m_icon");
  m_numLb = FindNamedWidget<engine::ui::Text>(root, "m_numLb");
  m_canAcceptGo = FindNamed(root, "m_canAcceptGo");
  m_btn = FindNamedWidget<engine::ui::Button>(root, "m_btn");
  m_click = BindClick(m_btn, this, [this] { OnBtnClick(); });
}

void DailyTreasureBoxItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  m_data = item ? *item : ItemData{};
  if (!m_data.cfgActive) return;
  widgets::LoadSprite(m_icon, m_data.cfgActive->icon());
  SetText(m_numLb, std::to_string(m_data.cfgActive->needValue()));
  SetShown(m_canAcceptGo, m_data.canAccept);
  // An unclaimed box stays pressable even when it can't be claimed yet, because the press then
  // opens its preview.
  SetButtonEnable(m_btn, !m_data.hasAccepted);
}

void DailyTreasureBoxItem::OnBtnClick() const {
  if (!m_data.cfgActive) return;
  if (!m_data.canAccept) {
    PanelManager::Instance().Open(PanelRegistry::Find("DailyTreasureBoxPreviewPanel"), m_data.cfgActive);
    return;
  }
  auto claim = std::make_shared<pb::CSActiveAward>();
  // The boxes of a period share one sn, which doubles as the period's type; needValue tells the
  // server which box is meant.
  claim->setType(static_cast<pb::EActiveType>(m_data.cfgActive->sn()));
  claim->setNeedValue(m_data.cfgActive->needValue());
  ConnectAPI::QueuePacket(claim);
}

// ---- DailyView ----

void DailyView::RegisterTemplateKind() {
  engine::ui::UiTemplate::RegisterKind(
      kKind, [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        auto* view = object.AddComponent<DailyView>();
        // Set after the component exists, which is soon enough: Bind reads m_activeType only
        // inside its listeners, when an event fires.
        view->m_activeType = static_cast<std::int32_t>(node.GetFloat("type", 1));
      });
}

void DailyView::Bind() {
  // Awake, Show and both refreshes call this. Without the flag each call would add three more
  // listeners, and one event would refresh the view several times.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_activeLb = FindNamedWidget<engine::ui::Text>(root, "m_activeLb");
  m_activeSld = FindNamedWidget<engine::ui::Slider>(root, "m_activeSld");
  m_treasureBoxList = BindList<DailyTreasureBoxItem>(root, "m_treasureBoxList");
  m_dailyList = BindList<DailyItem>(root, "m_dailyList");
  m_scrollRect = FindNamedWidget<engine::ui::ScrollRect>(root, "m_scrollRect");
  m_listening.emplace_back(
      Messenger::AddListener(GameEvent::Daily_InfoChange, MessengerCallback<>::Bind(this, [this] {
                               // A hidden view skips the event and loses nothing, since Show(true)
                               // reads everything again.
                               if (m_show) Refresh();
                             })));
  m_listening.emplace_back(
      Messenger::AddListener(GameEvent::Daily_DailyActiveChange, MessengerCallback<>::Bind(this, [this] {
                               if (m_show && m_activeType == DailyModule::kDaily) Refresh();
                             })));
  m_listening.emplace_back(
      Messenger::AddListener(GameEvent::Daily_WeeklyActiveChange, MessengerCallback<>::Bind(this, [this] {
                               if (m_show && m_activeType == DailyModule::kWeekly) Refresh();
                             })));
}

void DailyView::Refresh() {
  RefreshActive();
  RefreshDailyList(false);
}

void DailyView::Show(bool show) {
  Bind();
  m_show = show;
  gameObject()->SetActive(show);
  if (!show) return;
  RefreshActive();
  RefreshDailyList(true);
  if (m_scrollRect)
    m_scrollRect->setNormalizedPosition(engine::Vector2(m_scrollRect->normalizedPosition().x, 1));
}

void DailyView::RefreshActive() {
  Bind();
  const DailyModule& daily = DailyModule::Instance();
  const std::int32_t value = daily.Curr(m_activeType);
  const std::int32_t max = daily.Max(m_activeType);
  SetText(m_activeLb, std::to_string(value));
  // A period without a positive box threshold draws an empty bar rather than dividing by 0.
  SetSliderValue(m_activeSld, max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f);
  // Must come before the placement, which counts and moves the items of the list filled here.
  RefreshTreasureBoxList();
  CalculateTreasureBoxPosition();
}

void DailyView::RefreshTreasureBoxList() {
  const DailyModule& daily = DailyModule::Instance();
  std::vector<std::any> boxes;
  // "First" means first in table order, so a period's rows must stand by rising needValue for the
  // lowest open box to be the claimable one.
  bool claimableGiven = false;
  for (const auto& box : ConfActive::array()) {
    if (box->sn() != m_activeType) continue;
    DailyTreasureBoxItem::ItemData data{box, false, daily.IsBoxClaimed(*box)};
    // Only the first open box can be claimed; the server claims boxes in order.
    if (!claimableGiven && daily.IsBoxOpen(*box)) data.canAccept = claimableGiven = true;
    boxes.emplace_back(std::move(data));
  }
  if (m_treasureBoxList) m_treasureBoxList->UpdateData(boxes);
}

void DailyView::CalculateTreasureBoxPosition() {
  if (!m_treasureBoxList) return;
  const int count = m_treasureBoxList->Count();
  for (int i = 1; i <= count; ++i) {
    UIListItem* box = m_treasureBoxList->GetItem(i - 1);
    auto* rect = box ? engine::ui::RectTransform::Of(box->gameObject()) : nullptr;
    if (!rect) continue;
    // Counting from 1 puts the last box at the bar's end: four boxes sit at 0.25, 0.5, 0.75 and 1.
    const float at = static_cast<float>(i) / static_cast<float>(count);
    // Equal x anchors pin the box to one point of the bar; its y values stay as laid out.
    rect->setAnchorMin(engine::Vector2(at, rect->anchorMin().y));
    rect->setAnchorMax(engine::Vector2(at, rect->anchorMax().y));
    rect->setAnchoredPosition(engine::Vector2(0, rect->anchoredPosition().y));
  }
}

int DailyView::DailyComparision(const pb::DActiveInfo& x, const pb::DActiveInfo& y) {
  const auto tx = ConfActiveProject::Get(x.sn());
  const auto ty = ConfActiveProject::Get(y.sn());
  // Never met from RefreshDailyList, which drops records without a table row before sorting.
  if (!tx || !ty) return 0;
  const TaskState sx = StateOf(x, *tx);
  const TaskState sy = StateOf(y, *ty);
  if (sx.ready != sy.ready) return sx.ready ? -1 : 1;
  if (sx.inProgress() != sy.inProgress()) return sx.inProgress() ? -1 : 1;
  if (sx.unlocked != sy.unlocked) return sx.unlocked ? -1 : 1;
  // Reached with different values only when both tasks are ready or both are locked; the fully
  // claimed one then goes first.
  if (sx.open != sy.open) return sx.open ? 1 : -1;
  return tx->order() - ty->order();
}

void DailyView::RefreshDailyList(bool recreate) {
  Bind();
  if (!m_dailyList) return;
  // Rows are neither added, removed nor moved here; a task that turned up since the last
  // Show(true) gets its row at the next one.
  if (!recreate) {
    m_dailyList->Foreach<DailyItem>([](DailyItem* row) { row->RefreshInfo(); });
    return;
  }
  std::vector<std::shared_ptr<pb::DActiveInfo>> records;
  for (const auto& [sn, record] : DailyModule::Instance().DailyInfoDict()) {
    const auto task = ConfActiveProject::Get(sn);
    if (record && task && task->type() == m_activeType) records.push_back(record);
  }
  // Tasks that compare equal keep the order of the module's dictionary.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& x, const auto& y) { return DailyComparision(*x, *y) < 0; });
  // Wraps each shared_ptr as it is, the exact type DailyItem::UpdateData casts back to.
  ShowRows(m_dailyList, std::vector<std::any>(records.begin(), records.end()));
}

}  // namespace game
