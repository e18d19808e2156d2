/*
 * Controls two shows that the player closes with a button. The card show checks that the config
 * rows exist, loads texts and pictures, then hides the details and runs a tween that fills one
 * image and swaps it for them at the end. The tween's handle is the shared state: zero means none
 * is running, and a new show, a hide and the teardown cancel through it. The pairing show has no
 * drawing of its own; it tidies up, confirms to the server and announces its hiding.
 */
#include "game/player/screens/card_shows.h"

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_skill.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/card.msg.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

constexpr const char* kChatBox = "ChatBoxPanel";

}  // namespace

// CardMergeResultPanel

void CardMergeResultPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  txtName = FindWidget<engine::ui::Text>("txtName");
  imgQuality = FindWidget<engine::ui::Image>("imgQuality");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  imgType = FindWidget<engine::ui::Image>("imgType");
  imgSeries = FindWidget<engine::ui::Image>("imgSeries");
  imgSeriesBG = FindWidget<engine::ui::Image>("imgSeriesBG");
  goIsNew = FindObject("goIsNew");
  goInfo = FindObject("goInfo");
  goEffect = FindObject("goEffect");
  imgAni = FindWidget<engine::ui::Image>("imgAni");
  txtCardSkillCD = FindWidget<engine::ui::Text>("txtCardSkillCD");
  auto* ctrl = this->ctrl();
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void CardMergeResultPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void CardMergeResultCtrl::Init() {
  m_panel = static_cast<CardMergeResultPanel*>(Panel);
  BaseCtrl::Init();
}

void CardMergeResultCtrl::DeInit() {
  StopReveal();
  BaseCtrl::DeInit();
}

void CardMergeResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // A show can start while an earlier reveal is still filling; its completion would uncover the
  // details in the middle of the new one.
  StopReveal();
  const auto* given = std::any_cast<std::shared_ptr<pb::SCCardMerge>>(&data);
  // Null for data of another type as well as for an empty pointer; both end in the branch below
  // that draws nothing.
  const std::shared_ptr<pb::SCCardMerge> record = given ? *given : nullptr;
  const auto card = record ? ConfCard::Get(record->cardSn()) : nullptr;
  // The star-1 row is used for any card, as the player's own copy is not consulted.
  const auto star = record ? ConfCardAddStar::Get(record->cardSn(), 1) : nullptr;
  CardMergeResultPanel& view = *m_panel;
  if (!card || !star) {
    // Nothing of the card is drawn; the player closes the show.
    for (engine::GameObject* part : {view.goInfo, view.goEffect}) SetShown(part, false);
    SetShown(view.imgAni, false);
    GameLog::Dev().Error("Card {0} has no card row or star-1 row: its show is not drawn",
                         record ? record->cardSn() : 0);
    return;
  }
  if (const auto skill = ConfSkill::Get(star->skillSn()))
    SetText(view.txtCardSkillCD, cards::SkillCdText(*skill));
  LoadSpriteAsync(view.imgSeries, "Partner_icon_00" + std::to_string(card->series()));
  LoadSpriteAsync(view.imgSeriesBG, CardModule::GetSeriesBGName(star->quality(), star->star()));
  LoadSpriteAsync(view.imgQuality,
                  CardModule::GetQualityImg(star->quality(), star->star(), card->cardType()));
  LoadSpriteAsync(view.imgIcon, star->icon());
  LoadSpriteAsync(view.imgType, CardModule::GetTypeImg(card->race()));
  LoadSpriteAsync(view.imgSeries, card->sectIcon());
  SetText(view.txtName, card->name());
  // Set on each drawn show, so the mark of an earlier card does not linger.
  SetShown(view.goIsNew, record->isNew());
  Reveal();
}

void CardMergeResultCtrl::Reveal() {
  CardMergeResultPanel& view = *m_panel;
  SetShown(view.goInfo, false);
  SetShown(view.goEffect, false);
  engine::ui::Image* image = view.imgAni;
  SetShown(image, true);
  // Emptied before the tween starts, or a fill left by the last show could be seen until the first
  // update.
  if (image) image->setFillAmount(0);
  engine::TweenSettings fill;
  fill.seconds = kRevealSeconds;
  fill.onUpdate = [image](float amount) {
    if (image) image->setFillAmount(amount);
  };
  // The tween ends with the controller (StopReveal), so it never outlives this.
  fill.onComplete = [this] {
    // The tween is over, so its handle is forgotten first and StopReveal will not cancel a
    // finished one.
    m_revealTween = 0;
    SetShown(m_panel->imgAni, false);
    SetShown(m_panel->goInfo, true);
    SetShown(m_panel->goEffect, true);
  };
  m_revealTween = engine::Tweens::Start(std::move(fill));
}

// Runs from show, hide, DeInit and the destructor, so it can come more than once in a row; the
// zero handle makes a repeat do nothing.
void CardMergeResultCtrl::StopReveal() {
  if (m_revealTween != 0) engine::Tweens::Cancel(m_revealTween);
  m_revealTween = 0;
}

// SynthesizedSuccessPanel

void SynthesizedSuccessPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* ctrl = this->ctrl();
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
}

void SynthesizedSuccessPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

void SynthesizedSuccessCtrl::Init() {
  m_panel = static_cast<SynthesizedSuccessPanel*>(Panel);
  BaseCtrl::Init();
}

void SynthesizedSuccessCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  PanelManager::Instance().Close(PanelRegistry::Find(kChatBox), false);
  // Cleared before the confirmation goes out, without waiting for a reply.
  PlayerModule::Instance().Partner().setNeedShowSyncInfo(false);
  SendBroCPOk();
}

void SynthesizedSuccessCtrl::OnPanelHide() {
  // The base finishes its part of the hide before listeners are told.
  BaseCtrl::OnPanelHide();
  Messenger::Broadcast(GameEvent::Player_SynthesizedSuccessPanelClosed);
}

}  // namespace game
