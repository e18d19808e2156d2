/*
 * Shows the targets as a list with total progress, and sends the player's claims. The panel finds
 * its widgets and passes clicks to its controller, which redraws everything from the module's
 * records when shown and on each update event; a list item draws one record. A claim only queues a
 * packet. What the player then sees comes back through the module's events: the reward event plays
 * the row's animation, and the update event redraws the list with the new status.
 */
#include "game/activities/daily/target_achievement_panels.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/object.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_rules.h"
#include "game/config/conf_guide.h"
#include "game/config/conf_target_achievement.h"
#include "game/player/player_module.h"
#include "game/screens/guide_manager.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/target.msg.h"

namespace game {

namespace {

using pb::ETargetStatus;

constexpr float kProgressSeconds = 0.3f;

// Every tween on the named object and under it.
std::vector<engine::ui::TweenAnimation*> TweensUnder(engine::GameObject* object) {
  // A missing object gives an empty list, so callers can pass a lookup's result straight in and
  // RestartAll then does nothing.
  if (!object) return {};
  return object->GetComponentsInChildren<engine::ui::TweenAnimation>(true);
}

void RestartAll(const std::vector<engine::ui::TweenAnimation*>& tweens) {
  for (engine::ui::TweenAnimation* tween : tweens) {
    if (tween) tween->Restart();
  }
}

void SendClaim(std::int32_t sn) {
  auto claim = std::make_shared<pb::CSGetTargetAward>();
  claim->setTargetSn(sn);
  ConnectAPI::QueuePacket(claim);
}

}  // namespace

// ---- TargetAchievementItem ----

void TargetAchievementItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  Bind();
}

void TargetAchievementItem::Bind() {
  // Both RegisterEvent and UpdateData call this, so data may arrive first; the flag keeps the
  // later call from repeating the lookups and the click binding.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_contentLb = FindNamedWidget<engine::ui::Text>(root, "m_contentLb");
  m_progressLb = FindNamedWidget<engine::ui::Text>(root, "m_progressLb");
  m_rewardBtn = FindNamedWidget<engine::ui::Button>(root, "m_rewardBtn");
  m_achieveGo = FindNamed(root, "m_achieveGo");
  m_achieveTween = TweensUnder(FindNamed(root, "m_achieveTween"));
  m_click = BindClick(m_rewardBtn, this, [this] { OnRewardClick(); });
}

void TargetAchievementItem::UpdateData(const std::any& data) {
  Bind();
  // The any must hold exactly this shared_ptr type, which is what RefreshAchievementList puts in.
  // Another type gives null and a blank row, not an exception.
  const auto* record = std::any_cast<std::shared_ptr<pb::DTargetInfo>>(&data);
  m_data = record ? *record : nullptr;
  m_cfgAchievement = m_data ? ConfTargetAchievement::Get(m_data->sn()) : nullptr;
  // Without a record or its row each part is emptied or hidden, so nothing of an earlier record
  // stays visible.
  if (!m_data || !m_cfgAchievement) {
    SetText(m_contentLb, "");
    SetShown(m_progressLb, false);
    SetShown(m_rewardBtn, false);
    SetShown(m_achieveGo, false);
    return;
  }
  // Targets of a planType other than 1 are set in by four spaces under the main ones.
  const std::string indent = m_cfgAchievement->planType() != 1 ? "    " : "";
  SetText(m_contentLb, indent + m_cfgAchievement->content());
  RefreshProgress();
  const ETargetStatus status = m_data->eTargetStatus();
  // A finished target whose prerequisite is unclaimed gets neither the button, the progress nor
  // the achieved mark, just its text.
  SetShown(m_rewardBtn, status == ETargetStatus::TStatusFinish && IsPreTargetAchieve());
  SetShown(m_achieveGo, status == ETargetStatus::TStatusDraw);
}

void TargetAchievementItem::RefreshProgress() {
  const bool shown = m_data && m_cfgAchievement && m_data->eTargetStatus() == ETargetStatus::TStatusNot &&
                     IsPreTargetAchieve();
  SetShown(m_progressLb, shown);
  if (shown) SetText(m_progressLb, target_rules::ProgressText(*m_data, *m_cfgAchievement));
}

// Without a config row the answer is false, which keeps both the button and the progress hidden.
bool TargetAchievementItem::IsPreTargetAchieve() const {
  return m_cfgAchievement && target_rules::IsPreTargetAchieve(*m_cfgAchievement);
}

void TargetAchievementItem::OnRewardClick() const {
  if (m_data) SendClaim(m_data->sn());
}

void TargetAchievementItem::PlayAchieveAnimation() { RestartAll(m_achieveTween); }

// ---- TargetAchievementPanel ----

void TargetAchievementPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<TargetAchievementItem>(*this, "m_list");
  m_progressImg = FindWidget<engine::ui::Image>("m_progressImg");
  m_progressLb = FindWidget<engine::ui::Text>("m_progressLb");
  m_previewRewardBtn = FindWidget<engine::ui::Button>("m_previewRewardBtn");
  m_rewardBtn = FindWidget<engine::ui::Button>("m_rewardBtn");
  m_firstOpenAnim = TweensUnder(FindObject("m_firstOpenAnim"));
  // The controller is looked up at each click, not captured during OnInit; a click is ignored
  // while there is none of this type.
  const auto target = [this] { return dynamic_cast<TargetAchievementCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [target] {
    if (auto* phase = target()) phase->ClosePanel();
  }));
  m_clicks.Add(BindClick(m_previewRewardBtn, this, [target] {
    if (auto* phase = target()) phase->OnPreviewRewardClick();
  }));
  m_clicks.Add(BindClick(m_rewardBtn, this, [target] {
    if (auto* phase = target()) phase->OnRewardClick();
  }));
}

void TargetAchievementPanel::OnDeInit() {
  // The click connections go before the base teardown, so no click can reach a panel that is being
  // taken down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// ---- TargetAchievementCtrl ----

TargetAchievementCtrl::~TargetAchievementCtrl() { StopProgressTween(); }

void TargetAchievementCtrl::Init() {
  BaseCtrl::Init();
  // The cast is unchecked and relies on the registry pairing this controller with a
  // TargetAchievementPanel or a class derived from it.
  m_panel = static_cast<TargetAchievementPanel*>(Panel);
}

void TargetAchievementCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::TargetAchievement_UpdateInfo,
                    MessengerCallback<bool>::Bind(this, [this](bool updateAll) { OnUpdateInfo(updateAll); }));
  EHandler.RegEvent(
      GameEvent::TargetAchievement_GetReward,
      MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t sn) { OnGetReward(sn); }));
}

void TargetAchievementCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // True puts the bar straight at its value. The list is filled here too, before its opening
  // animation starts.
  OnUpdateInfo(true);
  // Data that is not a bool counts as no animation.
  const bool* playAnim = std::any_cast<bool>(&data);
  if (playAnim && *playAnim) PlayListAnim();
}

void TargetAchievementCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  // The move must not go on behind a closed screen; the next showing sets the bar again.
  StopProgressTween();
  // A player without a challenge stage meets this screen first, and the first guide once it closes.
  if (PlayerModule::Instance().CurChallengeSn() == 0) GuideManager::Instance().PlayGuide(ConfGuide::Get(0));
}

void TargetAchievementCtrl::OnUpdateInfo(bool updateAll) {
  // Updates that arrive while the panel is hidden can be skipped, because OnPanelShow redraws
  // everything.
  if (!m_panel || !m_panel->Visible()) return;
  RefreshAchievementList();
  RefreshRewardStatus();
  // The flag is inverted: a whole set jumps to the new progress, a change from the server moves
  // the bar there.
  RefreshProgress(!updateAll);
}

void TargetAchievementCtrl::PlayListAnim() { RestartAll(m_panel->m_firstOpenAnim); }

void TargetAchievementCtrl::RefreshAchievementList() {
  std::vector<std::shared_ptr<pb::DTargetInfo>> ordinary;
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    // The award has no row in the list; it is claimed with the panel's own button.
    if (record && !target_rules::IsPlanAward(*record)) ordinary.push_back(record);
  }
  // The module keeps the order in which sns were first stored, so a record added by a change comes
  // last there. Sorting gives the rows fixed places: 5, 2, 9 is shown as 2, 5, 9.
  std::stable_sort(ordinary.begin(), ordinary.end(),
                   [](const auto& x, const auto& y) { return x->sn() < y->sn(); });
  ShowRows(m_panel->m_list, std::vector<std::any>(ordinary.begin(), ordinary.end()));
}

void TargetAchievementCtrl::RefreshRewardStatus() {
  const target_rules::Claims claims = target_rules::CountClaims();
  // The button shows when exactly one target is left unclaimed: 5 of 6 shows it, 4 of 6 does not.
  // Only the counts are compared, not which target is left.
  SetShown(m_panel->m_rewardBtn, claims.total == claims.claimed + 1);
  // Counts of 0 and 0 are equal too, so the screen also closes when there is nothing to count.
  if (claims.claimed == claims.total) ClosePanel();
}

float TargetAchievementCtrl::GetTotalProgress() {
  return target_rules::TotalProgress(target_rules::CountClaims());
}

void TargetAchievementCtrl::RefreshProgress(bool playAnim) {
  const float progress = GetTotalProgress();
  // The cast cuts off the fraction, so 2 / 3 reads 66%, and 100% appears only at full progress.
  SetText(m_panel->m_progressLb, std::to_string(static_cast<int>(progress * 100)) + "%");
  engine::ui::Image* bar = m_panel->m_progressImg;
  if (!bar) return;
  // An earlier move is stopped on both paths, since it would otherwise keep writing its own values
  // over the new one.
  StopProgressTween();
  if (!playAnim) {
    bar->setFillAmount(progress);
    return;
  }
  engine::TweenSettings move;
  // Starting from the fill now on screen lets an interrupted move carry on without a jump.
  move.from = bar->fillAmount();
  move.to = progress;
  move.seconds = kProgressSeconds;
  // The image may be destroyed while the tween runs, so each step checks the weak reference first.
  move.onUpdate = [image = engine::WeakRef<engine::ui::Image>(bar)](float fill) {
    if (engine::ui::Image* alive = image.Get()) alive->setFillAmount(fill);
  };
  // This callback holds a plain this, so the destructor has to cancel a running tween. Clearing
  // the id marks that none is left to cancel.
  move.onComplete = [this] { m_progressTween = 0; };
  m_progressTween = engine::Tweens::Start(std::move(move));
}

void TargetAchievementCtrl::StopProgressTween() {
  // An id of 0 means no tween is running, so repeated calls do nothing.
  if (m_progressTween != 0) engine::Tweens::Cancel(m_progressTween);
  m_progressTween = 0;
}

void TargetAchievementCtrl::OnPreviewRewardClick() {
  PanelManager::Instance().Open(PanelRegistry::Find("TargetAchievementRewardPanel"), std::any());
}

void TargetAchievementCtrl::OnRewardClick() {
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    if (!record || !target_rules::IsPlanAward(*record)) continue;
    if (record->eTargetStatus() == ETargetStatus::TStatusFinish) SendClaim(sn);
    // The search ends at the first award held, whether or not it was finished, so a click sends at
    // most one claim.
    return;
  }
}

void TargetAchievementCtrl::OnGetReward(std::int32_t sn) {
  if (!m_panel->Visible() || !m_panel->m_list) return;
  // The claimed award is not in the list, so the search can come back empty and no row animation
  // plays.
  auto* row = m_panel->m_list->Find<TargetAchievementItem>(
      [sn](TargetAchievementItem* item) { return item->Data() && item->Data()->sn() == sn; });
  if (row) row->PlayAchieveAnimation();
}

}  // namespace game
