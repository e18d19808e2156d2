/*
 * Draws the event wall: the known bonus events in their configured order, each with picture,
 * texts, time left, dot and over mark. The controller takes the records from ActivityDailyModule
 * when the panel shows and hands them to the list. Each item joins its record with a
 * ConfActivityDailyEntry row, which supplies the texts and the place a click leads to. Nothing
 * here listens for messages or runs a timer, so the times stand as drawn until the rows are drawn
 * again.
 */
#include "game/activities/pass_and_offers/activity_entry_panel.h"

#include <algorithm>
#include <vector>

#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/config/conf_activity_daily_entry.h"
#include "game/config/loc_text.h"
#include "game/player/resource_module.h"
#include "game/screens/screen_parts.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/activity.msg.h"

namespace game {

namespace {

std::int32_t OrderOf(const pb::DActivityDaily& record) {
  const auto entry = ConfActivityDailyEntry::Get(record.confActivityDailyEntrySn());
  // A record without a config row counts as order 0 and so comes before the positive orders.
  return entry ? entry->order() : 0;
}

}  // namespace

// ---- ActivityEntryItem ----

void ActivityEntryItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  // UpdateData calls this on each draw, so the flag keeps the click from being bound more than
  // once.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_img = FindNamedWidget<engine::ui::Image>(root, "m_img");
  m_titleLb = FindNamedWidget<engine::ui::Text>(root, "m_titleLb");
  m_timeLb = FindNamedWidget<engine::ui::Text>(root, "m_timeLb");
  m_descLb = FindNamedWidget<engine::ui::Text>(root, "m_descLb");
  m_redGo = FindNamed(root, "m_redGo");
  m_overGo = FindNamed(root, "m_overGo");
  m_itemBtn = FindNamedWidget<engine::ui::Button>(root, "m_itemBtn");
  m_click = BindClick(m_itemBtn, this, [this] { OnItemClick(); });
}

void ActivityEntryItem::UpdateData(const std::any& data) {
  RegisterEvent();
  const auto* record = std::any_cast<std::shared_ptr<pb::DActivityDaily>>(&data);
  m_data = record ? *record : nullptr;
  if (!m_data) return;
  m_cfg = ConfActivityDailyEntry::Get(m_data->confActivityDailyEntrySn());
  // One reading serves both the time left and the over mark, so the two agree within a draw.
  const std::int64_t now = TimeManager::Instance().ServerTime();
  // Ended events stay on the wall, so the difference can be negative; it is held at 0 for display.
  const std::int64_t left = std::max<std::int64_t>(0, m_data->tmEnd() - now);
  if (m_img && m_cfg) screen_parts::LoadSprite(m_img, m_cfg->pic());
  // Without a config row the texts are emptied, so a reused item does not show another event's
  // title.
  SetText(m_titleLb, m_cfg ? m_cfg->title() : std::string());
  SetText(m_descLb, m_cfg ? m_cfg->desc() : std::string());
  SetText(m_timeLb, LocText::GetLocString("Code_ActivityEntry_1", CommonUtils::TimeToDisplay(left, true)));
  SetShown(m_redGo, ActivityDailyModule::Instance().IsActivityShowRed(m_data->eActivityDaily()));
  SetShown(m_overGo, ActivityDailyModule::IsOver(*m_data, now));
}

void ActivityEntryItem::OnItemClick() const {
  // Without a config row the click only closes the wall.
  if (m_cfg) ResourceModule::Instance().Goto(m_cfg->resourceSn(), 1);
  PanelManager::Instance().Close(PanelRegistry::Find(ActivityEntryPanel::kClassName), true);
}

// ---- ActivityEntryPanel ----

void ActivityEntryPanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<ActivityEntryItem>(*this, "m_list");
}

void ActivityEntryCtrl::Init() {
  BaseCtrl::Init();
  // Set after the base Init, so nothing that call runs may use m_panel.
  m_panel = static_cast<ActivityEntryPanel*>(Panel);
}

void ActivityEntryCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Copies only the shared pointers, so sorting leaves the module's map in its own order.
  std::vector<std::shared_ptr<pb::DActivityDaily>> records;
  for (const auto& [kind, record] : ActivityDailyModule::Instance().ActivityDailyDict()) {
    if (record) records.push_back(record);
  }
  // Being stable, the sort leaves events of equal order as the map had them: orders 2, 1, 2 come
  // out as the second, first and third event.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& x, const auto& y) { return OrderOf(*x) < OrderOf(*y); });
  // Each std::any holds a shared_ptr<pb::DActivityDaily>, the exact type the item's any_cast asks
  // for.
  ShowRows(m_panel->m_list, std::vector<std::any>(records.begin(), records.end()));
}

}  // namespace game
