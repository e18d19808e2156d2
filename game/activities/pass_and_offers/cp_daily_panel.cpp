/*
 * Draws two players' daily scores side by side and turns their sum into a reward tier. The panel
 * half finds the widgets and passes toggles and tier buttons on to the controller. The controller
 * asks for today's scores on each open, stores the reply, and redraws on a day switch or an info
 * event. A redraw goes from Refresh through ShowView to ShowTier, and the tier number that comes
 * back is kept per day, so a later preview press knows which table row is on display. Yesterday's
 * message is read from the player module at each use and not kept here.
 */
#include "game/activities/pass_and_offers/cp_daily_panel.h"

#include <array>
#include <utility>

#include "engine/ui/tween.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kNoYesterdayData = 45001;
constexpr const char* kNoPartner = "Code_CpDaily_1";
constexpr const char* kScoreUnit = "Code_CpDaily_2";
constexpr const char* kTierName = "Code_CpDaily_3";
// Whatever is put after this tag needs a closing tag, which ShowView adds.
constexpr const char* kHighlight = "<color=#36B733>";

// The figures of one side, in the order of CpDailyPanel::Side.
std::array<std::int64_t, 7> Figures(const pb::DDailyScore& score) {
  // ShowView pairs this array with Labels and Texts by index alone. A new figure must take the
  // same place in all three, or one value is compared and another's label is coloured.
  return {score.onlineSEC(),    score.challengeNum(),    score.scoreActive(), score.scoreCombat(),
          score.scoreSSRStar(), score.scoreSSRPassive(), CpDailyTotal(&score)};
}

std::array<engine::ui::Text*, 7> Labels(const CpDailyPanel::Side& side) {
  return {side.onlineTime,   side.challengeCount, side.activeScore, side.combatScore,
          side.ssrStarScore, side.cardPassive,    side.totalScore};
}

std::array<std::string, 7> Texts(const pb::DDailyScore& score) {
  // Seconds become milliseconds for the display helper, so 600 is passed as 600000. The cast comes
  // before the multiplication so that a large count is widened first and cannot overflow 32 bits.
  return {CommonUtils::TimeToDisplay(static_cast<std::int64_t>(score.onlineSEC()) * 1000, true),
          std::to_string(score.challengeNum()),
          std::to_string(score.scoreActive()),
          std::to_string(score.scoreCombat()),
          std::to_string(score.scoreSSRStar()),
          std::to_string(score.scoreSSRPassive()),
          std::to_string(CpDailyTotal(&score)) + LocText::GetLocString(kScoreUnit)};
}

CpDailyPanel::Side BindSide(const BasePanel& panel, const std::string& prefix, const char* cardPassive) {
  // The prefix picks the side: "m_self" gives "m_selfOnlineTimeLb". The list returned below fills
  // Side by position, so its order must follow the order of the struct's fields.
  auto text = [&](const std::string& name) { return panel.FindWidget<engine::ui::Text>(name); };
  return {text(prefix + "OnlineTimeLb"),  text(prefix + "ChallengeCountLb"), text(prefix + "ActiveScoreLb"),
          text(prefix + "CombatScoreLb"), text(prefix + "SsrStarScoreLb"),   text(cardPassive),
          text(prefix + "TotalScoreLb")};
}

}  // namespace

// Online time and challenge count are displayed but add nothing here. Because null gives 0,
// ShowView can add a missing partner without a branch. Scores of 10, 20, 5 and 5 give 40.
std::int32_t CpDailyTotal(const pb::DDailyScore* score) {
  if (!score) return 0;
  return score->scoreActive() + score->scoreCombat() + score->scoreSSRStar() + score->scoreSSRPassive();
}

CpDailyTier CpDailyTier::Of(std::int32_t score) {
  CpDailyTier tier;
  for (const auto& row : ConfDailyScoreReward::array()) {
    // Only a strictly larger minimum ends the walk, so a score equal to scoreMin reaches that row.
    // The rows must be in ascending order of scoreMin, because nothing after the first one that is
    // too high is looked at.
    if (row->scoreMin() > score) break;
    tier.current = row;
  }
  // Below the first row no tier is reached and the first row is the one to reach.
  if (!tier.current) {
    const auto& rows = ConfDailyScoreReward::array();
    // With an empty table both rows stay null: sn() gives 0, and ShowTier takes its branch for no
    // next tier.
    if (!rows.empty()) tier.next = rows.front();
    return tier;
  }
  // The following row is found by number and not by position, so sn must run without gaps. After
  // the last row the lookup finds nothing and next stays null.
  tier.next = ConfDailyScoreReward::Get(tier.current->sn() + 1);
  return tier;
}

void CpDailyPanel::OnInit() {
  BasePanel::OnInit();
  m_realtimeTgl = FindWidget<engine::ui::Toggle>("m_realtimeTgl");
  m_yesterdayTgl = FindWidget<engine::ui::Toggle>("m_yesterdayTgl");
  m_selfRoleInfo = FindWidget<RoleHeadInfo>("m_selfRoleInfo");
  m_cpRoleInfo = FindWidget<RoleHeadInfo>("m_cpRoleInfo");
  m_noCpGo = FindObject("m_noCpGo");
  self = BindSide(*this, "m_self", "m_selfCardPassiveLb");
  cp = BindSide(*this, "m_cp", "m_cpCardPassiveLb");
  m_progressSld = FindWidget<engine::ui::Slider>("m_progressSld");
  m_progressLb = FindWidget<engine::ui::Text>("m_progressLb");
  m_currLvLb = FindWidget<engine::ui::Text>("m_currLvLb");
  m_currLvImg = FindWidget<engine::ui::Image>("m_currLvImg");
  m_currLvBtn = FindWidget<engine::ui::Button>("m_currLvBtn");
  m_nextLvGo = FindObject("m_nextLvGo");
  m_nextLvLb = FindWidget<engine::ui::Text>("m_nextLvLb");
  m_nextLvImg = FindWidget<engine::ui::Image>("m_nextLvImg");
  m_nextLvBtn = FindWidget<engine::ui::Button>("m_nextLvBtn");
  m_maxLvGo = FindObject("m_maxLvGo");
  m_acceptRewardGo = FindObject("m_acceptRewardGo");
  m_acceptRewardBtn = FindWidget<engine::ui::Button>("m_acceptRewardBtn");
  m_hadAcceptedGo = FindObject("m_hadAcceptedGo");
  m_gradeGo = FindObject("m_gradeGo");
  m_switchAnim = FindWidget<engine::ui::TweenAnimation>("m_switchAnim");
  if (engine::GameObject* dot = FindObject("m_redPoint")) {
    auto* point = dot->GetComponent<RedPoint>();
    // An existing component is reused, and one is added only when the object has none, so the dot
    // does not end up with two.
    if (!point) point = dot->AddComponent<RedPoint>();
    point->Init(RedPointType::CpDaily);
  }
  auto* owner = this;
  // The controller is fetched when a callback runs, so OnInit does not depend on it being attached
  // yet. The cast relies on this panel being registered together with CpDailyCtrl.
  auto ctrlOf = [owner] { return static_cast<CpDailyCtrl*>(owner->ctrl()); };
  for (engine::ui::Toggle* toggle : {m_realtimeTgl, m_yesterdayTgl}) {
    if (!toggle) continue;
    // Both toggles report to one handler, which is told only on or off and reads the toggles
    // themselves to learn the day.
    m_connections.Add(toggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [ctrlOf](bool on) { ctrlOf()->OnToggleChange(on); })));
  }
  m_connections.Add(BindClick(m_currLvBtn, this, [ctrlOf] { ctrlOf()->PreviewTier(false); }));
  m_connections.Add(BindClick(m_nextLvBtn, this, [ctrlOf] { ctrlOf()->PreviewTier(true); }));
  // A press only queues the claim and changes no widget. The claimed state appears when a later
  // Refresh reads isAwarded from the player module's message.
  m_connections.Add(BindClick(m_acceptRewardBtn, this, [] {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSDailyScoreCopyAward>());
  }));
}

void CpDailyPanel::OnDeInit() {
  // The handlers hold a raw pointer to this panel, so they are disconnected before the base class
  // takes it down.
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void CpDailyCtrl::Init() {
  // Set before the base Init, so that anything run from there can already use the typed pointer.
  m_panel = static_cast<CpDailyPanel*>(Panel);
  BaseCtrl::Init();
}

void CpDailyCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCDailyScore, On<pb::SCDailyScore>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) PopupManager::ShowTips(msg->resultCode());
                    // A refused reply is stored as well, because IsPanelDataReady tests for a
                    // non-null message. Storing it draws nothing; the first draw comes from
                    // OnPanelShow.
                    m_dailyScoreMsg = msg;
                  }));
  EHandler.RegEvent(GameEvent::CpDaily_InfoChange, MessengerCallback<>::Bind(this, [this] {
                      // A hidden panel is skipped, since its next showing redraws through the
                      // toggle in OnPanelShow.
                      if (Panel->Visible()) Refresh();
                    }));
}

bool CpDailyCtrl::RequestPanelData(const std::any&) {
  // Dropping the old reply makes IsPanelDataReady false again, so a reopened screen waits for new
  // figures and does not show those of the last opening.
  m_dailyScoreMsg = nullptr;
  ConnectAPI::QueuePacket(std::make_shared<pb::CSDailyScore>());
  return true;
}

void CpDailyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_panel->m_realtimeTgl) return;
  // The toggle may still be on from before, so it is turned off first to make the next call a real
  // change. That change runs OnToggleChange and with it the first Refresh; the off call is ignored
  // there.
  m_panel->m_realtimeTgl->setIsOn(false);
  m_panel->m_realtimeTgl->setIsOn(true);
}

void CpDailyCtrl::OnToggleChange(bool isOn) {
  // A switch of day turns one toggle off and the other on, and only the on call counts, so the
  // view is drawn once. The flag skips the on call caused by the refusal below.
  if (!isOn || m_ignoreToggleChange) return;
  const auto& yesterday = PlayerModule::Instance().Partner().DailyScoreCopyMsg();
  const bool yesterdayOn = m_panel->m_yesterdayTgl && m_panel->m_yesterdayTgl->isOn();
  // A message without the player's own score counts as no data, just like no message. A missing
  // partner score is accepted and reaches ShowView as null.
  if (yesterdayOn && (!yesterday || !yesterday->selfScore())) {
    PopupManager::ShowTips(kNoYesterdayData);
    // Turning the toggle on can call this handler again before setIsOn returns, so the flag must
    // be up around the call. Without it a refused switch would redraw today and restart the
    // animation.
    m_ignoreToggleChange = true;
    if (m_panel->m_realtimeTgl) m_panel->m_realtimeTgl->setIsOn(true);
    m_ignoreToggleChange = false;
    return;
  }
  Refresh();
  if (m_panel->m_switchAnim) m_panel->m_switchAnim->Restart();
}

void CpDailyCtrl::Refresh() {
  // Without a today toggle the view counts as today. PreviewTier uses the same test, and the two
  // must agree or a press would preview the other day's tier.
  const bool today = !m_panel->m_realtimeTgl || m_panel->m_realtimeTgl->isOn();
  if (today) {
    m_realtimeLv = m_dailyScoreMsg ? ShowView(m_dailyScoreMsg->selfScore().get(),
                                              m_dailyScoreMsg->broScore().get(), false)
                                   : ShowView(nullptr, nullptr, false);
  } else {
    const auto& yesterday = PlayerModule::Instance().Partner().DailyScoreCopyMsg();
    m_yesterdayLv = yesterday ? ShowView(yesterday->selfScore().get(), yesterday->broScore().get(), true)
                              : ShowView(nullptr, nullptr, true);
    const bool awarded = yesterday && yesterday->isAwarded();
    SetShown(m_panel->m_acceptRewardBtn, !awarded);
    SetShown(m_panel->m_hadAcceptedGo, awarded);
    if (m_panel->m_gradeGo) {
      const engine::Transform* grades = m_panel->m_gradeGo->transform();
      for (int i = 0; i < grades->childCount(); ++i)
        SetShown(grades->GetChild(i)->gameObject(), i + 1 == m_yesterdayLv);
    }
  }
  // These are set on every refresh, for either day, so that whatever the other day showed is
  // undone.
  SetShown(m_panel->m_nextLvGo, today);
  SetShown(m_panel->m_acceptRewardGo, !today);
  SetShown(m_panel->m_gradeGo, !today);
}

std::int32_t CpDailyCtrl::ShowView(const pb::DDailyScore* self, const pb::DDailyScore* partner,
                                   bool highlight) {
  // Used when the player's own score is null. It is declared at function level because own may
  // refer to it until the return.
  const pb::DDailyScore none;
  const pb::DDailyScore& own = self ? *self : none;
  if (m_panel->m_selfRoleInfo && own.dHumanBase()) m_panel->m_selfRoleInfo->ShowInfo(*own.dHumanBase());
  const auto ownLabels = Labels(m_panel->self);
  const auto ownTexts = Texts(own);
  for (std::size_t i = 0; i < ownLabels.size(); ++i) SetText(ownLabels[i], ownTexts[i]);

  const auto cpLabels = Labels(m_panel->cp);
  SetShown(m_panel->m_cpRoleInfo, partner != nullptr);
  SetShown(m_panel->m_noCpGo, partner == nullptr);
  if (!partner) {
    for (engine::ui::Text* label : cpLabels) SetText(label, LocText::GetLocString(kNoPartner));
  } else {
    if (m_panel->m_cpRoleInfo && partner->dHumanBase())
      m_panel->m_cpRoleInfo->ShowInfo(*partner->dHumanBase());
    const auto cpTexts = Texts(*partner);
    const auto ownFigures = Figures(own), cpFigures = Figures(*partner);
    for (std::size_t i = 0; i < cpLabels.size(); ++i) {
      SetText(cpLabels[i], cpTexts[i]);
      // The numbers are compared, not the texts, and equal pairs stay plain. Own 20 against 0
      // colours the player's label; own 10 against 30 colours the partner's. Both labels have been
      // written plain by now, so the colour goes on last and none is left from an earlier refresh.
      if (!highlight || ownFigures[i] == cpFigures[i]) continue;
      const bool ownLarger = ownFigures[i] > cpFigures[i];
      engine::ui::Text* label = ownLarger ? ownLabels[i] : cpLabels[i];
      SetText(label, std::string(kHighlight) + (ownLarger ? ownTexts[i] : cpTexts[i]) + "</color>");
    }
  }
  const std::int32_t score = CpDailyTotal(&own) + CpDailyTotal(partner);
  ShowTier(score);
  // This is the same lookup on the same sum as in ShowTier, so the stored number matches the tier
  // just drawn.
  return CpDailyTier::Of(score).sn();
}

void CpDailyCtrl::ShowTier(std::int32_t score) {
  const CpDailyTier tier = CpDailyTier::Of(score);
  const std::string unit = LocText::GetLocString(kScoreUnit);
  SetText(m_panel->m_currLvLb, tier.current ? LocText::GetLocString(kTierName, tier.current->sn()) : "");
  if (tier.current) widgets::LoadSprite(m_panel->m_currLvImg, tier.current->boxICON());
  // With no tier reached the image is hidden and the label above is emptied, so nothing of an
  // earlier tier stays visible.
  SetShown(m_panel->m_currLvImg, tier.current != nullptr);
  const bool last = !tier.next;
  SetShown(m_panel->m_nextLvBtn, !last);
  SetShown(m_panel->m_maxLvGo, last);
  if (last) {
    // There is no target left to divide by, so the bar is full and the text gives the score alone.
    SetSliderValue(m_panel->m_progressSld, 1.0f);
    const Quillon::FormatArg args[] = {score, unit};
    SetText(m_panel->m_progressLb, LocText::FormatText("{0} {1}", args));
    return;
  }
  SetText(m_panel->m_nextLvLb, LocText::GetLocString(kTierName, tier.next->sn()));
  widgets::LoadSprite(m_panel->m_nextLvImg, tier.next->boxICON());
  const std::int32_t target = tier.next->scoreMin();
  // The bar measures from 0 and not from the current tier's minimum: 100 with a target of 200
  // fills half. A target of 0 or less gives a full bar and avoids the division.
  SetSliderValue(m_panel->m_progressSld,
                 target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 1.0f);
  const Quillon::FormatArg args[] = {score, target, unit};
  SetText(m_panel->m_progressLb, LocText::FormatText("{0}/{1} {2}", args));
}

void CpDailyCtrl::PreviewTier(bool next) {
  const bool today = !m_panel->m_realtimeTgl || m_panel->m_realtimeTgl->isOn();
  const std::int32_t shown = today ? m_realtimeLv : m_yesterdayLv;
  // The number was stored by the last Refresh of that day, so a draw must come first. Below the
  // first row it is 0, and next then asks for row 1. At the top tier the number after it has no
  // row, and the press does nothing.
  const auto row = ConfDailyScoreReward::Get(next ? shown + 1 : shown);
  if (!row) return;
  std::vector<std::shared_ptr<pb::DProduce>> rewards;
  for (const auto& group : row->confDailyScoreRewardsub()) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(group.rewardItemSn());
    produce->setNum(group.rewardItemNum());
    produce->setType(pb::EDropConfType::ConfTypeItem);
    rewards.push_back(std::move(produce));
  }
  // The receiver gets the list as a std::any, so it must name exactly this vector type to read it.
  widgets::OpenScreen("TreasureBoxPreviewPanel", std::move(rewards));
}

}  // namespace game
