/*
 * Draws the union hall's main screen from FactionModule's records and the optional ContestHooks
 * callbacks, and turns its buttons into other screens, a tip or a deploy. Union texts and the
 * online count follow events, while the contest part is redrawn from Update, since its phases
 * change with server time and not with an event. FinalEntranceAt holds the phase logic as a pure
 * function of the final's record and a time; ShowContest maps its state onto the widgets, then
 * runs ShowPushButton. The click handlers reach the controller through a raw pointer, so they are
 * dropped when the panel is torn down.
 */
#include "game/social/union/faction_hall_panels.h"

#include <algorithm>
#include <vector>

#include "framework/core/text_format.h"
#include "game/config/conf_union_level.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_hooks.h"
#include "game/scene/interactive/player_control.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/contest_hooks.h"
#include "game/social/union/faction_module.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace faction_hall {

namespace {

std::string Format(std::string_view pattern, std::int64_t a, std::int64_t b) {
  const Quillon::FormatArg args[] = {Quillon::FormatArg(a), Quillon::FormatArg(b)};
  return LocText::FormatText(pattern, args);
}

}  // namespace

// Rounds down to whole seconds and treats a passed deadline as zero: 3,725,999 ms gives 3725 s and
// so "62:05", and -500 ms gives "00:00".
std::string MinutesSeconds(std::int64_t remainingMs) {
  const std::int64_t seconds = std::max<std::int64_t>(remainingMs, 0) / 1000;
  // Whole minutes, so that a wait of more than an hour is not shown as less.
  return Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

// Both ends of the show window count as inside it. Outside it, or without a record, the default
// entrance with shown false comes back, and the caller must then ignore the other fields.
FinalEntrance FinalEntranceAt(const pb::DUnionContestFinalConfInfo* final, std::int64_t now) {
  FinalEntrance entrance;
  if (!final || now < final->timeShowOpen() || now > final->timeShowClose()) return entrance;
  entrance.shown = true;
  const auto& legs = final->dFinalInfo();
  const pb::DFinalInfo* first = legs.empty() ? nullptr : legs.front().get();
  if (first && now < first->timePrepare()) {
    entrance.title = LocText::GetLocString("Code_UnionContest_8");
    entrance.countdown = main_ui::FormatCountdown(first->timePrepare() - now);
    entrance.state = 0;
    return entrance;
  }
  // The first leg whose timeRank still lies ahead decides the phase. With timeEnter 100, timeFight
  // 200 and timeRank 300, a time of 99 gives state 1, 100 gives 2, 200 gives 3, and 300 passes on
  // to the next leg. The gap between two legs therefore already shows the later leg as preparing.
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const auto& leg = legs[i];
    if (!leg) continue;
    int state = -1;
    if (now < leg->timeEnter()) {
      state = 1;
    } else if (now < leg->timeFight()) {
      state = 2;
    } else if (now < leg->timeRank()) {
      state = 3;
    }
    // State -1 marks a leg whose ranking time has come, so the search goes on.
    if (state < 0) continue;
    // Legs are counted from 0 in the record but from 1 in the title: index 0 is shown as leg 1.
    entrance.title = LocText::GetLocString("Code_UnionContest_6", static_cast<std::int64_t>(i + 1));
    entrance.state = state;
    if (state == 1) entrance.countdown = MinutesSeconds(leg->timeEnter() - now);
    return entrance;
  }
  entrance.title = LocText::GetLocString("Code_UnionContest_8");
  // No leg is left to run here: the entrance stays on checking until timeEndRank, then reads over
  // until the show window closes.
  entrance.state = now < final->timeEndRank() ? 3 : 4;
  return entrance;
}

}  // namespace faction_hall

namespace {

std::int64_t FactionHallPanelsNow() { return TimeManager::Instance().ServerTime(); }

FactionModule& Union() { return FactionModule::Instance(); }

}  // namespace

void FactionMainPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  playCtrl = FindWidget<PlayerControl>("playCtrl");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtExp = FindWidget<engine::ui::Text>("txtExp");
  imgExp = FindWidget<engine::ui::Image>("imgExp");
  txtLevel = FindWidget<engine::ui::Text>("txtLevel");
  txtCount = FindWidget<engine::ui::Text>("txtCount");
  txtOnline = FindWidget<engine::ui::Text>("txtOnline");
  btnInfo = FindWidget<engine::ui::Button>("btnInfo");
  btnMap = FindWidget<engine::ui::Button>("btnMap");
  btnContest = FindWidget<engine::ui::Button>("btnContest");
  txtContestTitle = FindWidget<engine::ui::Text>("txtContestTitle");
  txtContestTime = FindWidget<engine::ui::Text>("txtContestTime");
  goContesting = FindObject("goContesting");
  goChecking = FindObject("goChecking");
  goOver = FindObject("goOver");
  goJoin = FindObject("goJoin");
  txtJoinTitle = FindWidget<engine::ui::Text>("txtJoinTitle");
  txtJoinTime = FindWidget<engine::ui::Text>("txtJoinTime");
  btnJoin = FindWidget<engine::ui::Button>("btnJoin");
  btnFCM = FindWidget<FCMButton>("btnFCM");
  InfoRP = screen_parts::DotOn(FindObject("InfoRP"));
  MapRP = screen_parts::DotOn(FindObject("MapRP"));
  ContestRP = screen_parts::DotOn(FindObject("ContestRP"));
  screen_parts::BindDot(InfoRP, RedPointType::UnionApplies);
  screen_parts::BindDot(MapRP, RedPointType::UnionMap);
  screen_parts::BindDot(ContestRP, RedPointType::UnionContestFinal);
  // The cast relies on this panel being paired with a FactionMainCtrl. The handlers keep the bare
  // pointer, which is why OnDeInit clears m_clicks before the base class goes on.
  auto* ctrl = static_cast<FactionMainCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnInfo, this, [ctrl] { ctrl->OnInfoClick(); }));
  m_clicks.Add(BindClick(btnMap, this, [ctrl] { ctrl->OnMapClick(); }));
  m_clicks.Add(BindClick(btnContest, this, [ctrl] { ctrl->OnContestClick(); }));
  m_clicks.Add(BindClick(btnJoin, this, [ctrl] { ctrl->OnJoinClick(); }));
}

void FactionMainPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionMainCtrl::Init() {
  m_panel = static_cast<FactionMainPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionMainCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Union_InfoChange, MessengerCallback<>::Bind(this, [this] { ShowUnion(); }));
  // A hidden panel may skip this count, because OnPanelShow takes it afresh.
  EHandler.RegEvent(GameEvent::Union_MemberChange, MessengerCallback<>::Bind(this, [this] {
                      if (Panel->Visible()) ShowOnline();
                    }));
}

void FactionMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (m_panel->playCtrl) m_panel->playCtrl->SetControlEntity(Union().Player());
  ShowUnion();
  ShowOnline();
  ShowContest();
}

void FactionMainCtrl::Update() {
  BaseCtrl::Update();
  if (Panel->Visible()) ShowContest();
}

void FactionMainCtrl::ShowUnion() {
  const auto& own = Union().MyUnion();
  if (!own) return;
  const auto level = ConfUnionLevel::Get(own->level());
  const std::int32_t levelExp = level ? level->exp() : 0;
  SetText(m_panel->txtName, own->name());
  SetText(m_panel->txtExp, std::to_string(own->exp()) + "/" + std::to_string(levelExp));
  SetText(m_panel->txtLevel, std::to_string(own->level()));
  SetText(m_panel->txtCount, std::to_string(own->roleCount()) + "/" + std::to_string(own->maxRoleCount()));
  // A level without a configuration row, or with no exp to reach, leaves the bar empty instead of
  // dividing by zero; 250 of 1000 fills a quarter.
  if (m_panel->imgExp) {
    m_panel->imgExp->setFillAmount(
        levelExp > 0 ? static_cast<float>(own->exp()) / static_cast<float>(levelExp) : 0.0f);
  }
}

void FactionMainCtrl::ShowOnline() {
  int online = 0;
  if (const auto& members = Union().allMembers()) {
    online = static_cast<int>(std::count_if(members->begin(), members->end(), [](const auto& member) {
      return member && member->dHumanBase() && member->dHumanBase()->isOnline();
    }));
  }
  SetText(m_panel->txtOnline, std::to_string(online));
}

// Two separate questions are answered here: which phase the entrance shows, from the times alone,
// and whether a leg can be joined, from the isFinalCanChallenge hook. A hook that is not set
// counts as no final or no leg, so both blocks stay hidden.
void FactionMainCtrl::ShowContest() {
  const ContestHooks& contest = ContestHooks::Get();
  const auto final = contest.finalInfo ? contest.finalInfo() : nullptr;
  const faction_hall::FinalEntrance entrance =
      faction_hall::FinalEntranceAt(final.get(), FactionHallPanelsNow());
  SetShown(m_panel->btnContest, entrance.shown);
  if (entrance.shown) {
    SetText(m_panel->txtContestTitle, entrance.title);
    SetText(m_panel->txtContestTime, entrance.countdown);
    // States 0 and 1 are the two for which FinalEntranceAt fills a countdown; the later phases
    // show a marker object in its place.
    SetShown(m_panel->txtContestTime, entrance.state <= 1);
    SetShown(m_panel->goContesting, entrance.state == 2);
    SetShown(m_panel->goChecking, entrance.state == 3);
    SetShown(m_panel->goOver, entrance.state == 4);
  }
  int leg = -1;
  if (entrance.shown && final && contest.isFinalCanChallenge) {
    for (int k = 0; k < static_cast<int>(final->dFinalInfo().size()); ++k) {
      if (contest.isFinalCanChallenge(k)) {
        leg = k;
        break;
      }
    }
  }
  SetShown(m_panel->goJoin, leg >= 0);
  if (leg >= 0) {
    const auto& info = final->dFinalInfo()[static_cast<std::size_t>(leg)];
    SetText(m_panel->txtJoinTitle, LocText::GetLocString("Code_UnionContest_9", std::int64_t{leg + 1}));
    // Entry stays possible until the fight starts, so the join block counts down to timeFight,
    // while the entrance above counts to timeEnter.
    SetText(m_panel->txtJoinTime, faction_hall::MinutesSeconds(info->timeFight() - FactionHallPanelsNow()));
  }
  ShowPushButton();
}

void FactionMainCtrl::ShowPushButton() {
  FCMButton* button = m_panel->btnFCM;
  if (!button) return;
  // The button is hidden first on every pass, so each early return below leaves it hidden, also
  // when the player has just lost the post or the time has run out.
  SetShown(button, false);
  const auto& finalInfo = ContestHooks::Get().finalInfo;
  const auto final = finalInfo ? finalInfo() : nullptr;
  if (!final || final->dFinalInfo().empty() || !final->dFinalInfo().front()) return;
  const auto mine = Union().GetMyMember();
  if (!mine || (mine->eUnionPost() != pb::EUnionPost::Post_Captain &&
                mine->eUnionPost() != pb::EUnionPost::Post_Assistant))
    return;
  // The window is the last stretch before the first leg's timePrepare, with the parameter in
  // minutes. For a value of 10, left must lie from 1 to 599,999 ms: exactly ten minutes is still
  // too early and 0 is too late.
  const std::int64_t left = final->dFinalInfo().front()->timePrepare() - FactionHallPanelsNow();
  const auto minutes = ParamConfig::GetValue<std::int32_t>(ParamKey::noticeTimeBeforeFinalUnionContest);
  if (left < 1 || left >= std::int64_t{minutes} * 60000) return;
  // Members only: an applicant is no one to call to the final.
  std::vector<std::int64_t> aids;
  for (const auto& member : *Union().allMembers()) {
    if (member && member->isRegulars() && member->dHumanBase())
      aids.push_back(member->dHumanBase()->accountId());
  }
  button->SetAids(std::move(aids));
  button->Check("");
}

void FactionMainCtrl::OnInfoClick() { widgets::OpenScreen("FactioninfoPanel", Union().MyUnion()); }

void FactionMainCtrl::OnMapClick() {
  // The pointer is passed as its base type on purpose: screen data travels in a std::any, whose
  // any_cast matches the exact stored type and would not convert from FactionModule*.
  widgets::OpenScreen("Home.SmallMapPanel", static_cast<InteractiveSceneModule*>(&Union()));
}

void FactionMainCtrl::OnContestClick() {
  const auto& started = ContestHooks::Get().isFinalContestStarted;
  // Index 0 is the first leg, so the final counts as begun from that leg's start; an unset hook
  // gives the tip as well.
  if (started && started(0)) {
    RunHook(PlayerHooks::Get().faction.openContestPanel);
  } else {
    PopupManager::ShowTips(kFinalNotBegunMsg);
  }
}

void FactionMainCtrl::OnJoinClick() {
  const ContestHooks& contest = ContestHooks::Get();
  // The leg is asked for at the moment of the click, as the window may have closed since the last
  // draw. It is an index from 0, with -1 for none, and false selects the final over the regular
  // contests.
  const int leg = contest.getFinalContestingStageIndex ? contest.getFinalContestingStageIndex() : -1;
  if (leg != -1 && contest.startContestDeploy) contest.startContestDeploy(false, leg);
}

}  // namespace game
