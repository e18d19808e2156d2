/*
 * Drives a stage-list screen from two server messages: the panel finds the widgets and passes
 * clicks on, the controller holds the last progress and ranking messages, and a row draws one
 * stage. IsPanelDataReady waits until both messages are held, and OnPanelShow turns them into
 * texts and rows. A later progress message on a visible panel runs OnPanelShow again, while a
 * ranking message is only stored. A row's fight button raises its onClick, and the list's
 * onItemClick leads to OnStageClick, which reads the stage back from the row.
 */
#include "game/activities/challenge/home_challenge_panel.h"

#include <algorithm>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_marks.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_activity_progress_reward.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr auto kHomeChallengePanelHomeChallenge = pb::EActivity::Activ_HomeChallenge;
constexpr std::int32_t kHomeChallengeStage = 401;
// The server stops taking fights a margin before tmEnd; the extra 10 s covers the way to the server.
constexpr std::int64_t kEndMarginMs = 10'000;

// The star, time and chest lists may be shorter than the list that drives the loop, so index 3 of
// a three-entry list gives 0.
std::int32_t HomeChallengePanelAt(const std::vector<std::int32_t>& list, std::size_t index) {
  return index < list.size() ? list[index] : 0;
}

// The fallback is static because callers keep the returned reference; a message without its
// progress part then reads as empty lists.
const pb::DActivProgress& ProgressOf(const pb::SCActivityProgress& progress) {
  static const pb::DActivProgress kNone;
  return progress.dActivProgress() ? *progress.dActivProgress() : kNone;
}

}  // namespace

void HomeChallengePanel::OnInit() {
  BasePanel::OnInit();
  txtStars = FindWidget<engine::ui::Text>("txtStars");
  txtRank = FindWidget<engine::ui::Text>("txtRank");
  txtProgress = FindWidget<engine::ui::Text>("txtProgress");
  btnRewards = FindWidget<engine::ui::Button>("btnRewards");
  btnRank = FindWidget<engine::ui::Button>("btnRank");
  btnInfo = FindWidget<engine::ui::Button>("btnInfo");
  lstAllItems = BindList<HomeChallengeItem>(*this, "lstAllItems");
  rpRewards = screen_parts::DotOn(FindObject("rpRewards"));
  screen_parts::BindDot(rpRewards, RedPointType::HomeChallengeRewards);
  rpRank = screen_parts::DotOn(FindObject("rpRank"));
  buff.Bind(*this);
  auto* challenge = static_cast<HomeChallengeCtrl*>(ctrl());
  if (lstAllItems) lstAllItems->onItemClick = [challenge](UIListItem* row) { challenge->OnStageClick(row); };
  m_clicks.Add(BindClick(btnRewards, this, [challenge] { challenge->OpenRewards(); }));
  m_clicks.Add(BindClick(btnRank, this, [challenge] { challenge->OpenRank(); }));
  m_clicks.Add(BindClick(btnInfo, this, [] {}));
}

void HomeChallengePanel::OnDeInit() {
  m_clicks.Clear();
  buff.Unbind();
  if (lstAllItems) lstAllItems->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

// Skips a chest whose star mark is reached and whose state is not 1, then measures from the mark
// before the first one left. With marks 5, 10, 15 and 12 stars, states 2, 2, 0 give 2/5; states 2,
// 1, 0 stop at the waiting second chest and give 7/5, so have may exceed need.
HomeChallengeCtrl::Segment HomeChallengeCtrl::ProgressSegment(const pb::SCActivityProgress& progress,
                                                              std::int32_t starTotal) {
  const auto rewards = ActivityModule::GetRewardsByLv(progress.eActivity(), progress.teamLV());
  const auto& boxes = ProgressOf(progress).starBoxs();
  for (std::size_t k = 0; k < rewards.size(); ++k) {
    if (HomeChallengePanelAt(boxes, k) != 1 && starTotal >= rewards[k]->star()) continue;
    const std::int32_t previous = k == 0 ? 0 : rewards[k - 1]->star();
    return {starTotal - previous, rewards[k]->star() - previous};
  }
  // Reached without reward rows, or when all marks are met and no chest waits: 12 stars then give
  // 12/12.
  return {starTotal, starTotal};
}

std::string HomeChallengeCtrl::ProgressText(const pb::SCActivityProgress& progress, std::int32_t starTotal) {
  const auto& boxes = ProgressOf(progress).starBoxs();
  // Only the chest states decide this, not the star total; a list of just 1 and 2, or an empty
  // one, gives MAX.
  if (std::find(boxes.begin(), boxes.end(), 0) == boxes.end()) return "MAX";
  const Segment segment = ProgressSegment(progress, starTotal);
  return std::to_string(segment.have) + "/" + std::to_string(segment.need);
}

void HomeChallengeCtrl::Init() {
  m_panel = static_cast<HomeChallengePanel*>(Panel);
  BaseCtrl::Init();
}

void HomeChallengeCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCActivityProgress, On<pb::SCActivityProgress>(this, [this](const auto& msg) {
                    m_progress = msg;
                    // HomeChallengeRankRewardCtrl::Claim later reads this kind back from
                    // ActivityModule.
                    ActivityModule::Instance().setCurActivity(msg->eActivity());
                    if (m_panel && m_panel->Visible()) OnPanelShow({});
                  }));
  EHandler.RegMsg(pb::MsgDef::SCActivityRank,
                  On<pb::SCActivityRank>(this, [this](const auto& msg) { m_rank = msg; }));
}

bool HomeChallengeCtrl::RequestPanelData(const std::any&) {
  ActivityModule::AskProgressAndRank(kHomeChallengePanelHomeChallenge);
  // Clearing both makes IsPanelDataReady false until fresh replies arrive, so a reopened screen
  // does not count old data as ready.
  m_progress = nullptr;
  m_rank = nullptr;
  return true;
}

void HomeChallengeCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_panel || !m_progress) return;
  const auto own = ActivityModule::OwnEntry(m_rank.get(), PlayerModule::Instance().HumanId());
  if (!own) return;
  SetText(m_panel->txtRank,
          LocText::GetLocString("UI_HomeChallenge_4",
                                own->rank() == 0 ? std::string("-") : std::to_string(own->rank())));
  // The total comes from the ranking entry, not from the stage rows, so a redraw after a progress
  // message alone still shows the total of the last ranking message.
  SetText(m_panel->txtStars, std::to_string(own->starTotal()));
  SetText(m_panel->txtProgress, ProgressText(*m_progress, own->starTotal()));

  const pb::DActivProgress& d = ProgressOf(*m_progress);
  std::vector<std::any> rows;
  std::int32_t previousStar = 0;
  for (std::size_t k = 0; k < d.stageSns().size(); ++k) {
    const std::int32_t star = HomeChallengePanelAt(d.passStars(), k);
    // Stars 3, 0, 0 open stages one and two: the first by its position, the second through its
    // predecessor. The third sees 0 before it and stays closed.
    rows.emplace_back(HomeChallengeItem::ItemData{d.stageSns()[k], star,
                                                  k == 0 || star > 0 || previousStar > 0,
                                                  HomeChallengePanelAt(d.passTimes(), k)});
    previousStar = star;
  }
  ShowRows(m_panel->lstAllItems, rows);

  m_panel->buff.Refresh(kHomeChallengeStage, nullptr);
  m_panel->buff.ShowDescription(false);
  screen_parts::BindDot(m_panel->rpRank, RedPointType::HomeChallengeRankRewards);
}

void HomeChallengeCtrl::OnStageClick(UIListItem* row) const {
  const auto* stage = dynamic_cast<HomeChallengeItem*>(row);
  if (!stage || !m_progress) return;
  ActivityModule& activities = ActivityModule::Instance();
  const auto activity = activities.GetActivity(m_progress->eActivity());
  // The parameter is in seconds and the margin in milliseconds: a value of 60 gives 70,000,
  // refusing fights from 70 seconds before the end.
  const std::int64_t margin =
      ParamConfig::GetValue<std::int64_t>(ParamKey::activEndForwardSec) * 1000 + kEndMarginMs;
  // Without its record the activity's end is unknown: no fight is started either.
  if (!activity || TimeManager::Instance().ServerTime() + margin >= activity->tmEnd()) {
    PopupManager::ShowTips(LocText::GetLocString("UI_HomeChallenge_3"));
    return;
  }
  // Comes after the time check, so a closed stage gets the tip near the end and otherwise ignores
  // the click.
  if (!stage->Data().canFight) return;
  activities.BakActivityData(stage->idx);
  BattleDeployModule::Instance().Start(stage->Data().stageSn, pb::ECardDeploy::activChallenge, -1);
}

// The chest screen casts its std::any back to this exact shared_ptr type and ignores any other.
void HomeChallengeCtrl::OpenRewards() const {
  if (m_progress) widgets::OpenScreen("HomeChallengeRewardsPanel", m_progress);
}

// The ranking screen works on this same message object and sorts its entries in place.
void HomeChallengeCtrl::OpenRank() const {
  if (m_rank) widgets::OpenScreen("HomeChallengeRankPanel", m_rank);
}

// Searches once per row, from whichever of RegisterEvent and UpdateData comes first. The copy
// constructor copies only the base, so a cloned row starts unbound and looks up its own widgets
// instead of keeping the template's.
void HomeChallengeItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  lstStars = FindNamed(root, "lstStars");
  btnFight = FindNamedWidget<engine::ui::Button>(root, "btnFight");
  imgIcon = GetComponent<engine::ui::Image>();
  goPassed = FindNamed(root, "goPassed");
  txtTime = FindNamedWidget<engine::ui::Text>(root, "txtTime");
}

void HomeChallengeItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnFight, this, [this] { onClick.Invoke(this); });
}

void HomeChallengeItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  m_data = item ? *item : ItemData{};
  if (imgIcon) imgIcon->setColor(m_data.canFight ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 1, 1));
  SetText(txtTime, CommonUtils::TimeToDisplay(m_data.time, true));
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(m_data.canFight);
  if (lstStars) {
    const auto stars = lstStars->transform()->children();
    for (std::size_t i = 0; i < stars.size(); ++i) {
      widgets::LoadSpriteAsync(stars[i]->gameObject()->GetComponent<engine::ui::Image>(),
                               challenge_marks::StarSprite(static_cast<std::int32_t>(i) < m_data.star));
    }
  }
  // After the children, which a row that cannot be fought hides as a whole.
  if (m_data.canFight) {
    // The loop above switched these on with the rest; a stage that is open but has no stars yet
    // must hide them again.
    SetShown(goPassed, m_data.star > 0);
    SetShown(txtTime, m_data.star > 0);
  }
}

}  // namespace game
