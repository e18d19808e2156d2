/*
 * Shows the result of an activity challenge fight by comparing the progress and ranking held
 * before it with those held now. RequestPanelData clears two arrival flags and asks for new data,
 * and the registered events set them as the answers come. ActivityFightOutcome::Of derives the
 * texts, the rank sprite and the new marks from its inputs alone, without touching a widget.
 * OnPanelShow gathers those inputs from the activity, battle and player modules and writes the
 * outcome to the panel.
 */
#include "game/activities/challenge/activity_fight_result_panel.h"

#include <algorithm>

#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_hooks.h"
#include "game/activities/challenge/challenge_marks.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_stage.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {

namespace {

// Reads one fight's stars, or its time when times is set, from a progress record. A missing
// record, a negative index or one past the end of the list reads as 0, so a fight without an entry
// counts as having no stars.
std::int32_t At(const pb::SCActivityProgress* progress, std::int32_t k, bool times = false) {
  if (!progress || !progress->dActivProgress() || k < 0) return 0;
  const auto& list =
      times ? progress->dActivProgress()->passTimes() : progress->dActivProgress()->passStars();
  return static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : 0;
}

}  // namespace

void ActivityFightResultPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  lstStars = BindList<ActivityFightResultItem>(*this, "lstStars");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  btnRetry = FindWidget<engine::ui::Button>("btnRetry");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  goCurTimeNew = FindObject("goCurTimeNew");
  // The images are taken in child order, so image i belongs to star condition i; their number also
  // caps the rows in Of.
  if (engine::GameObject* stars = FindObject("imgStars")) {
    for (engine::Transform* star : stars->transform()->children())
      imgStars.push_back(star->gameObject()->GetComponent<engine::ui::Image>());
  }
  goRankNew = FindObject("goRankNew");
  goStarNew = FindObject("goStarNew");
  goTtlTimeNew = FindObject("goTtlTimeNew");
  imgRank = FindWidget<engine::ui::Image>("imgRank");
  txtRank = FindWidget<engine::ui::Text>("txtRank");
  txtTTLTime = FindWidget<engine::ui::Text>("txtTTLTime");
  txtStar = FindWidget<engine::ui::Text>("txtStar");
  auto* result = static_cast<ActivityFightResultCtrl*>(ctrl());
  m_clicks.Add(BindClick(btnOK, this, [result] { result->OK(); }));
  m_clicks.Add(BindClick(btnRetry, this, [result] { result->Retry(); }));
}

void ActivityFightResultPanel::OnDeInit() {
  m_clicks.Clear();
  // OnInit appends to imgStars, so without this a second initialisation would leave old pointers
  // in front of the new ones.
  imgStars.clear();
  BasePanel::OnDeInit();
}

void ActivityFightResultCtrl::Init() {
  m_panel = static_cast<ActivityFightResultPanel*>(Panel);
  BaseCtrl::Init();
}

void ActivityFightResultCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Activity_OnSCActivityProgress,
                    MessengerCallback<>::Bind(this, [this] { m_hasRecvProgress = true; }));
  EHandler.RegEvent(GameEvent::Activity_OnSCActivityRank,
                    MessengerCallback<>::Bind(this, [this] { m_hasRecvRank = true; }));
}

bool ActivityFightResultCtrl::RequestPanelData(const std::any&) {
  // Cleared before asking, so that an answer to an earlier opening does not count for this one.
  m_hasRecvRank = false;
  m_hasRecvProgress = false;
  // With no activity inside its window no answer comes: the screen shows what the module holds.
  return ActivityModule::Instance().GetHomeActivityDatas() > 0;
}

ActivityFightOutcome ActivityFightOutcome::Of(const Inputs& in) {
  ActivityFightOutcome out;
  const std::int32_t oldStars = At(in.bak.get(), in.fightIdx);
  const std::int32_t newStars = At(in.cur.get(), in.fightIdx);
  static const std::vector<bool> kNoStars;
  const std::vector<bool>& stars = in.fightEnd ? in.fightEnd->stars() : kNoStars;
  const std::size_t conditions = in.stage ? in.stage->confStagesub2().size() : 0;
  // The shortest of the three lists ends the loop, which keeps the index OnPanelShow uses on
  // imgStars in range. A met condition is new when the earlier star count did not reach it: with 1
  // earlier star and stars {true, true, false} only the second row is new, as 1 < 1 fails and 1 <
  // 2 holds.
  for (std::size_t i = 0; i < stars.size() && i < conditions && i < in.starImages; ++i) {
    const bool met = stars[i];
    out.rows.push_back({met, in.stage->confStagesub2().Get(i)->conditionDesc(),
                        met && oldStars < static_cast<std::int32_t>(i) + 1});
  }
  const std::int32_t times = in.fightEnd ? in.fightEnd->times() : 0;
  // Integer division drops the fraction: 59999 gives "59s".
  out.times = std::to_string(times / 1000) + "s";
  // A change in either direction counts as new, and a missing record stands for rank 0.
  out.rankNew = (in.cur ? in.cur->rank() : 0) != (in.bak ? in.bak->rank() : 0);
  // More stars are a new best whatever the time; with equal stars the time must be strictly
  // shorter. After 2 stars at 60000, 2 stars at 50000 is new, and so is 3 stars at 70000.
  out.curTimeNew =
      newStars > oldStars || (newStars == oldStars && times < At(in.bak.get(), in.fightIdx, true));

  const auto own = ActivityModule::OwnEntry(in.curRank.get(), in.humanId);
  const auto ownBefore = ActivityModule::OwnEntry(in.bakRank.get(), in.humanId);
  // Both rankings must hold the player's entry, so a first appearance in the ranking sets neither
  // mark.
  out.starNew = own && ownBefore && own->starTotal() != ownBefore->starTotal();
  out.ttlTimeNew = own && ownBefore && own->timeTotal() != ownBefore->timeTotal();
  const auto rewards = in.cur ? ActivityModule::GetRewardsByLv(in.cur->eActivity(), in.cur->teamLV())
                              : std::vector<ActivityModule::ProgressReward>{};
  const std::int32_t top = rewards.empty() ? 0 : rewards.back()->star();
  // Without an entry these texts stay unset, and OnPanelShow then does not write to their widgets.
  if (own) {
    out.ttlTime = CommonUtils::TimeToDisplay(own->timeTotal(), true);
    out.star = std::to_string(own->starTotal()) + "/" + std::to_string(top);
  }
  if (in.cur) {
    out.rankSprite = challenge_marks::RankSprite(in.cur->rank());
    out.rankText = challenge_marks::RankText(in.cur->rank());
  }
  return out;
}

void ActivityFightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_panel) return;
  ActivityModule& activities = ActivityModule::Instance();
  BattleModule& battle = BattleModule::Instance();
  const auto stage = ConfStage::Get(battle.StageSn());
  const ActivityFightOutcome out = ActivityFightOutcome::Of(
      {battle.MsgFightEnd().get(), stage.get(), m_panel->imgStars.size(), activities.curProgress(),
       activities.BakProgress(), activities.HomeChallengeFightIdx(), activities.curRank(),
       activities.BakRank(), PlayerModule::Instance().HumanId()});
  std::vector<std::any> rows;
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    rows.emplace_back(out.rows[i]);
    SetShown(m_panel->imgStars[i], out.rows[i].isStar);
  }
  SetText(m_panel->txtTimes, out.times);
  ShowRows(m_panel->lstStars, rows);
  SetShown(m_panel->goRankNew, out.rankNew);
  SetShown(m_panel->goCurTimeNew, out.curTimeNew);
  if (out.ttlTime) SetText(m_panel->txtTTLTime, *out.ttlTime);
  SetShown(m_panel->goStarNew, out.starNew);
  SetShown(m_panel->goTtlTimeNew, out.ttlTimeNew);
  if (out.star) SetText(m_panel->txtStar, *out.star);
  if (out.rankSprite) widgets::LoadSprite(m_panel->imgRank, *out.rankSprite);
  if (out.rankText) SetText(m_panel->txtRank, *out.rankText);
}

void ActivityFightResultCtrl::OK() {
  ClosePanel();
  if (const auto& show = ChallengeHooks::Get().showHomeActivity) show();
}

void ActivityFightResultCtrl::Retry() {
  ClosePanel();
  BattleDeployModule::Instance().Start(BattleModule::Instance().StageSn(), pb::ECardDeploy::activChallenge,
                                       -1);
}

void ActivityFightResultItem::UpdateData(const std::any& data) {
  if (!imgStar) imgStar = FindNamedWidget<engine::ui::Image>(transform(), "imgStar");
  if (!desc) desc = FindNamedWidget<engine::ui::Text>(transform(), "desc");
  if (!goNew) goNew = FindNamed(transform(), "goNew");
  const auto* item = std::any_cast<ItemData>(&data);
  // Data of another type resets the row to a default item, so a reused row does not keep its
  // earlier star, text or mark.
  m_data = item ? *item : ItemData{};
  widgets::LoadSpriteAsync(imgStar, challenge_marks::StarSprite(m_data.isStar));
  SetText(desc, m_data.desc);
  SetShown(goNew, m_data.isNew);
}

}  // namespace game
