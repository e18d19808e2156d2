/*
 * Fills the activity list from what ActivityModule holds and opens the home challenge from a row.
 * When the panel shows, each record is wrapped in a std::any and handed to the list, and
 * ActivityItem::UpdateData unwraps it and writes the lock, time, rank and star parts. The rows ask
 * the server for nothing: they read the progress and ranking already held at that moment. A row
 * finds its widgets once, whichever of RegisterEvent and UpdateData runs first, and keeps the
 * record for the later click.
 */
#include "game/activities/challenge/activity_list_panel.h"

#include <string>
#include <vector>

#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_marks.h"
#include "game/config/conf_activity_type.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

constexpr auto kHomeChallenge = pb::EActivity::Activ_HomeChallenge;

// Gives 0 while the player's data is missing, which counts as below any positive unlock level.
std::int32_t PlayerLevel() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
}

std::string Until(const char* key, std::int64_t ms) {
  return LocText::GetLocString(key, CommonUtils::TimeToDisplay(ms, true));
}

}  // namespace

void ActivityListPanel::OnInit() {
  BasePanel::OnInit();
  lstActivitis = BindList<ActivityItem>(*this, "lstActivitis");
}

// The std::any must hold exactly a std::shared_ptr<pb::DActivity>, as the cast in UpdateData
// matches on the precise type.
void ActivityListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::vector<std::any> rows;
  for (const auto& activity : ActivityModule::Instance().AllActivitys()) rows.emplace_back(activity);
  ShowRows(static_cast<ActivityListPanel*>(Panel)->lstActivitis, rows);
}

// A cloned row starts with m_bound false, because the copy constructor passes on only the base
// part. It therefore looks up the widgets under its own transform instead of keeping the
// template's pointers.
void ActivityItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtTime = FindNamedWidget<engine::ui::Text>(root, "txtTime");
  txtTimeDesc = FindNamedWidget<engine::ui::Text>(root, "txtTimeDesc");
  goLock = FindNamed(root, "goLock");
  txtLock = FindNamedWidget<engine::ui::Text>(root, "txtLock");
  goOpened = FindNamed(root, "goOpened");
  goClosed = FindNamed(root, "goClosed");
  goLight = FindNamed(root, "goLight");
  rpActivity = screen_parts::DotOn(FindNamed(root, "rpActivity"));
  imgRank = FindNamedWidget<engine::ui::Image>(root, "imgRank");
  txtRank = FindNamedWidget<engine::ui::Text>(root, "txtRank");
  txtStar = FindNamedWidget<engine::ui::Text>(root, "txtStar");
}

void ActivityItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnItem, this, [this] { OnClick(); });
}

void ActivityItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast yields null on another type instead of throwing, so such data
  // ends as a row without a record, which OnClick ignores.
  const auto* record = std::any_cast<std::shared_ptr<pb::DActivity>>(&data);
  m_data = record ? *record : nullptr;
  if (!m_data) return;
  const auto type = ConfActivityType::Get(static_cast<std::int32_t>(m_data->eActivity()));
  if (!type) return;
  if (m_data->eActivity() == kHomeChallenge) screen_parts::BindDot(rpActivity, RedPointType::HomeChallenge);
  SetText(txtName, type->name());
  SetText(txtTimeDesc, type->timeDesc());

  const bool unlocked = m_data->isUnlock();
  SetShown(goLock, !unlocked);
  SetShown(goLight, unlocked);
  if (!unlocked) {
    // The level shown comes from the ConfLevelUp row, with the raw unlockLevel as fallback when
    // that row is missing.
    const auto level = ConfLevelUp::Get(type->unlockLevel());
    if (PlayerLevel() < type->unlockLevel()) {
      SetText(txtLock,
              LocText::GetLocString("UI_ActivityItem_1", level ? level->level() : type->unlockLevel()));
    } else if (PlayerModule::Instance().CurAwardRepSn() < type->unlockStage()) {
      const auto stage = ConfStage::Get(type->unlockStage());
      SetText(txtLock, LocText::GetLocString("UI_ActivityItem_2", stage ? stage->name() : std::string()));
    }
  }

  // Read once, so that the state marks and the countdown below are worked out for the same
  // instant.
  const std::int64_t now = TimeManager::Instance().ServerTime();
  SetShown(goOpened, m_data->tmStart() <= now && now <= m_data->tmEnd());
  SetShown(goClosed, now < m_data->tmStart() || now >= m_data->tmEnd());
  // Each branch is reached only with time left, so the difference is positive. With tmStart 1000,
  // tmEnd 5000 and tmClose 8000, now 400 shows 600 ms to the start, now 6000 shows 2000 ms to the
  // close, and now 8000 clears the text.
  if (now < m_data->tmStart()) {
    SetText(txtTime, Until("UI_ActivityList_4", m_data->tmStart() - now));
  } else if (now < m_data->tmEnd()) {
    SetText(txtTime, Until("UI_ActivityList_5", m_data->tmEnd() - now));
  } else if (now < m_data->tmClose()) {
    SetText(txtTime, Until("UI_ActivityList_6", m_data->tmClose() - now));
  } else {
    SetText(txtTime, "");
  }

  ActivityModule& activities = ActivityModule::Instance();
  if (const auto progress = activities.GetProgress(m_data->eActivity())) {
    widgets::LoadSprite(imgRank, challenge_marks::RankSprite(progress->rank()));
    SetText(txtRank, challenge_marks::RankText(progress->rank()));
  }
  if (const auto rank = activities.GetRank(m_data->eActivity())) {
    const auto own = ActivityModule::OwnEntry(rank.get(), PlayerModule::Instance().HumanId(), true);
    if (own) SetText(txtStar, std::to_string(own->starTotal()));
  } else {
    SetText(txtStar, "0");
  }
}

// The window is tested again at the click, since the row's marks date from its last UpdateData. It
// runs to tmClose, not tmEnd, so the screen can still be opened after the activity has ended but
// before it closes.
void ActivityItem::OnClick() const {
  if (!m_data || !m_data->isUnlock() || m_data->eActivity() != kHomeChallenge) return;
  if (!ActivityModule::InWindow(*m_data)) return;
  widgets::OpenScreen("HomeChallengePanel");
}

}  // namespace game
