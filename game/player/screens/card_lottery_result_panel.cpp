/*
 * Reveals the cards of one draw reply in turn and, after a draw of several, lists them all.
 * OnPanelShow stores the reply and calls ShowNext, which starts a ring filling; when the tween
 * ends, OnOpenComplete calls ShowInfo, and the next button leads back to ShowNext. Two counters
 * walk the reply: m_cardIdx over the drawn numbers and m_chipIdx over the chip entries, which
 * exist only for draws numbered 0. At most one tween runs, held in m_openTween, and StopOpening
 * has to end it before the controller or its panel goes away.
 */
#include "game/player/screens/card_lottery_result_panel.h"

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_lottery.h"
#include "game/config/conf_item.h"
#include "game/config/conf_skill.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_lottery_panel.h"
#include "game/player/screens/card_screens_support.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/scene/ui_show_entity.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

constexpr const char* kAnchorTag = "Player";

// Depth-first search that tests the root itself first and returns the first match; a null root
// gives null, so a scene that is not loaded needs no check by the caller.
engine::Transform* FindTagged(engine::Transform* root, std::string_view tag) {
  if (!root) return nullptr;
  if (root->gameObject()->tag() == tag) return root;
  for (engine::Transform* child : root->children()) {
    if (engine::Transform* found = FindTagged(child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

// CardLotteryResultPanel

void CardLotteryResultPanel::OnInit() {
  BasePanel::OnInit();
  btnSkip = FindWidget<engine::ui::Button>("btnSkip");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  txtCostGold = FindWidget<engine::ui::Text>("txtCostGold");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  btnShowShare = FindWidget<engine::ui::Button>("btnShowShare");
  goBigBG = FindObject("goBigBG");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  goShow = FindObject("goShow");
  goCard = FindObject("goCard");
  btnOpen = FindWidget<engine::ui::Button>("btnOpen");
  imgPro = FindWidget<engine::ui::Image>("imgPro");
  btnNext = FindWidget<engine::ui::Button>("btnNext");
  goBG = FindObject("goBG");
  goCardInfo = FindObject("goCardInfo");
  goShowAni = FindObject("goShowAni");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  imgType = FindWidget<engine::ui::Image>("imgType");
  imgSeries = FindWidget<engine::ui::Image>("imgSeries");
  imgSeriesBG = FindWidget<engine::ui::Image>("imgSeriesBG");
  imgQuality = FindWidget<engine::ui::Image>("imgQuality");
  goNew = FindObject("goNew");
  txtIdx = FindWidget<engine::ui::Text>("txtIdx");
  goCardChip = FindObject("goCardChip");
  goCardChip2 = FindObject("goCardChip2");
  imgChipQuality = FindWidget<engine::ui::Image>("imgChipQuality");
  imgChipIcon = FindWidget<engine::ui::Image>("imgChipIcon");
  txtChipNum = FindWidget<engine::ui::Text>("txtChipNum");
  goShare = FindObject("goShare");
  imgTypeShare = FindWidget<engine::ui::Image>("imgTypeShare");
  txtQuality = FindWidget<engine::ui::Text>("txtQuality");
  txtNameShare = FindWidget<engine::ui::Text>("txtNameShare");
  goNewShare = FindObject("goNewShare");
  btnShareNext = FindWidget<engine::ui::Button>("btnShareNext");
  goResult = FindObject("goResult");
  lstCards = BindList<ResultItem>(*this, "lstCards");
  txtCardSkillCD = FindWidget<engine::ui::Text>("txtCardSkillCD");

  // The click handlers keep this raw pointer, so the connections must be cleared in OnDeInit,
  // before the panel is torn down.
  auto* ctrl = static_cast<CardLotteryResultCtrl*>(this->ctrl());
  m_connections.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->OnCloseClick(); }));
  m_connections.Add(BindClick(btnNext, this, [ctrl] { ctrl->OnNextClick(); }));
  m_connections.Add(BindClick(btnOpen, this, [ctrl] { ctrl->OnOpenClick(); }));
  m_connections.Add(BindClick(btnShareNext, this, [ctrl] { ctrl->OnShareNextClick(); }));
  m_connections.Add(BindClick(btnShowShare, this, [ctrl] { ctrl->OnShowShareClick(); }));
  m_connections.Add(BindClick(btnBuy, this, [ctrl] { ctrl->OnBuyClick(); }));
  m_connections.Add(BindClick(btnSkip, this, [ctrl] { ctrl->OnSkipClick(); }));
}

void CardLotteryResultPanel::OnDeInit() {
  m_connections.Clear();
  BasePanel::OnDeInit();
}

// CardLotteryResultCtrl

CardLotteryResultCtrl::~CardLotteryResultCtrl() { StopOpening(); }

void CardLotteryResultCtrl::Init() {
  m_panel = static_cast<CardLotteryResultPanel*>(Panel);
  BaseCtrl::Init();
}

void CardLotteryResultCtrl::DeInit() {
  // A tween finishing after this point would write to widgets of a panel being taken down, so it
  // is cancelled before the base class runs.
  StopOpening();
  BaseCtrl::DeInit();
}

void CardLotteryResultCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Card_OnLotteryUpdate,
                    MessengerCallback<>::Bind(this, [this] { OnLotteryUpdate(); }));
}

void CardLotteryResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The buy button on this screen can bring a new reply while a ring is still filling; the old
  // tween would otherwise complete into the new draw.
  StopOpening();
  SetShown(m_panel->goShowAni, false);
  SetShown(m_panel->btnSkip, !Ui::IsInGuide());
  // The pointer form of any_cast gives null for empty data or another type instead of throwing,
  // and the screen then stays without a draw.
  const auto* reply = std::any_cast<std::shared_ptr<pb::SCCardLottery>>(&data);
  m_msgData = reply ? *reply : nullptr;
  SetShown(m_panel->goShow, true);
  SetShown(m_panel->goResult, false);
  SetShown(m_panel->goBigBG, false);
  // Both counters are raised before they are used, so -1 makes the first card and the first chip
  // land on index 0.
  m_cardIdx = -1;
  m_chipIdx = -1;
  SetShown(m_panel->btnShowShare, false);
  if (!m_msgData) return;
  // False means the draws had already run out, as with an empty reply, and ShowNext has closed the
  // panel, so the scene is not searched.
  if (!ShowNext()) return;
  // The scene is searched until a main camera has been found and not again afterwards.
  if (!m_MainCamera) {
    const auto cameras =
        SceneModule::Instance().GetSceneComponents<engine::Camera>(CardLotteryPanel::kSceneName);
    // The order in the scene decides the roles: first the main camera, then the show camera. With
    // fewer than two, both stay null and the camera switch skips them.
    if (cameras.size() >= 2) {
      m_MainCamera = cameras[0];
      m_ShowCamera = cameras[1];
    }
    engine::GameObject* root = SceneModule::Instance().GetSceneRoot(CardLotteryPanel::kSceneName);
    m_goPos = FindTagged(root ? root->transform() : nullptr, kAnchorTag);
  }
  OnLotteryUpdate();
}

void CardLotteryResultCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  StopOpening();
  // Sent however the screen was hidden; the lottery screen waits for it to bring its background
  // back.
  Messenger::Broadcast(GameEvent::Card_OnCardLotteryResultClosed);
}

void CardLotteryResultCtrl::CancelPanel() {
  // Cancelling works only on the final list, so the reveal of single cards cannot be left this
  // way.
  if (m_panel->goResult && m_panel->goResult->activeSelf()) ClosePanel();
}

void CardLotteryResultCtrl::OnLotteryUpdate() {
  const auto lottery = CardModule::Instance().FirstOpenLottery();
  // With no open lottery, the cost shown before stays in place.
  if (!lottery) return;
  m_cfgLottery = CardModule::LotteryRow(*lottery);
  if (!m_cfgLottery) return;
  const auto item = ConfItem::Get(m_cfgLottery->costItemSn());
  LoadSpriteAsync(m_panel->imgCost, item ? item->icon() : std::string());
  SetText(m_panel->txtCostGold, "X" + std::to_string(lottery->costItemNum()));
}

// Out of range gives 0, the same value that marks a chip draw, so a caller must know its index is
// valid before reading 0 as a chip. The reply must not be null here or in the two lookups below.
std::int32_t CardLotteryResultCtrl::DrawSn(int index) const {
  const auto& sns = m_msgData->cardSn();
  return index >= 0 && index < static_cast<int>(sns.size()) ? sns[index] : 0;
}

bool CardLotteryResultCtrl::DrawIsNew(int index) const {
  const auto& isNew = m_msgData->isNew();
  // The list of flags may be shorter than the list of cards; a card without a flag counts as not
  // new.
  return index >= 0 && index < static_cast<int>(isNew.size()) && isNew[index];
}

// Takes a position among the chips, not among the draws: with drawn numbers {7, 0, 9, 0}, the last
// draw is chip 1.
std::shared_ptr<pb::DProduce> CardLotteryResultCtrl::Chip(int index) const {
  const auto& chips = m_msgData->cardChipInfo();
  return index >= 0 && index < static_cast<int>(chips.size()) ? chips[index] : nullptr;
}

bool CardLotteryResultCtrl::ShowNext() {
  ++m_cardIdx;
  const int draws = static_cast<int>(m_msgData->cardSn().size());
  if (m_cardIdx >= draws) {
    // After ten draws, index 10 opens the list and a further call, at 11, closes the panel. A
    // single draw reaches index 1 and closes at once, since a list of one card would add nothing.
    if (m_cardIdx == draws && draws > 1) {
      ShowResult();
    } else {
      ClosePanel();
    }
    return false;
  }
  CardLotteryResultPanel& view = *m_panel;
  // Puts the view back to face down before each card; the previous reveal left the card info, the
  // chip or the next button showing.
  SetShown(view.goShowAni, false);
  SetShown(view.goCard, true);
  SetShown(view.goCardChip, false);
  SetShown(view.goCardInfo, false);
  SetShown(view.btnOpen, true);
  SetShown(view.btnNext, false);
  SetShown(view.goBG, true);
  SetShown(view.goShare, false);
  // Players see positions from 1, so index 0 of ten reads "1/10".
  SetText(view.txtIdx, std::to_string(m_cardIdx + 1) + "/" + std::to_string(draws));
  // The ring starts by itself, without a click. This has to follow the resets above, because it
  // hides btnOpen, which they have just shown.
  OnOpenClick();
  return true;
}

void CardLotteryResultCtrl::OnNextClick() {
  // ShowNext reads the reply unchecked, so the guard sits here.
  if (m_msgData) ShowNext();
}

void CardLotteryResultCtrl::OnCloseClick() { ClosePanel(); }

// Only sends the request. The reply is taken by CardLotteryCtrl, which opens this screen again
// with the new cards.
void CardLotteryResultCtrl::OnBuyClick() { CardModule::Instance().LotteryBuy(); }

void CardLotteryResultCtrl::StopOpening() {
  // Zero stands for no tween, so calling this repeatedly, or with nothing running, does nothing.
  if (m_openTween != 0) engine::Tweens::Cancel(m_openTween);
  m_openTween = 0;
}

void CardLotteryResultCtrl::OnOpenClick() {
  if (!m_msgData) return;
  if (m_Entity) WorldModule::Instance().RemoveEntity(m_Entity.get());
  SetShown(m_panel->btnOpen, false);
  engine::ui::Image* ring = m_panel->imgPro;
  SetShown(ring, true);
  if (ring) ring->setFillAmount(0);
  // Needed before a new start: if the old tween also ran to its end, OnOpenComplete would run
  // twice for one card and could count a chip twice.
  StopOpening();
  engine::TweenSettings fill;
  fill.seconds = kOpenSeconds;
  // The ring is captured as a pointer and checked, so a template without it still gets the timed
  // reveal.
  fill.onUpdate = [ring](float amount) {
    if (ring) ring->setFillAmount(amount);
  };
  // The tween ends with the controller (StopOpening), so it never outlives this.
  fill.onComplete = [this] {
    // Cleared first, since the handle is spent; a later StopOpening must not cancel a tween that
    // has already ended.
    m_openTween = 0;
    OnOpenComplete();
  };
  m_openTween = engine::Tweens::Start(std::move(fill));
}

void CardLotteryResultCtrl::OnOpenComplete() {
  // The chip counter moves here and not in ShowInfo, because OnShowShareClick calls ShowInfo again
  // for the same card and would skip a chip. Drawn numbers {7, 0, 9, 0} take it from -1 through
  // -1, 0, 0 to 1.
  if (DrawSn(m_cardIdx) == 0) ++m_chipIdx;
  ShowInfo();
}

void CardLotteryResultCtrl::ShowInfo() {
  if (!m_msgData) return;
  CardLotteryResultPanel& view = *m_panel;
  SetShown(view.goShowAni, true);
  SetShown(view.goShare, false);
  SetShown(view.goCard, true);
  SetShown(view.imgPro, false);
  SetShown(view.goBG, false);
  SetShown(view.btnNext, true);
  const std::int32_t sn = DrawSn(m_cardIdx);
  const bool chipDraw = sn == 0;
  // Three outcomes follow: number 0 shows a chip, a number with a row shows the card, and a number
  // without a row shows neither block.
  const auto card = chipDraw ? nullptr : ConfCard::Get(sn);
  SetShown(view.goCardInfo, card != nullptr);
  SetShown(view.goCardChip, chipDraw);
  SetShown(view.goCardChip2, chipDraw);
  if (chipDraw) {
    const auto chip = Chip(m_chipIdx);
    SetText(view.txtChipNum, chip ? std::to_string(chip->num()) : std::string());
    const auto item = chip ? ConfItem::Get(chip->sn()) : nullptr;
    // The count is already set by now; without an item row there is no quality or icon to load.
    if (!item) return;
    // Item quality is lowered by two to pick the picture: an item of quality 5 asks for picture 3.
    LoadSpriteAsync(view.imgChipQuality, CardModule::GetQualitySmallImg(item->quality() - 2, 0));
    LoadSpriteAsync(view.imgChipIcon, item->icon());
    return;
  }
  // A card without its row is an unknown card: face up, without details.
  if (!card) return;
  SetShown(view.goNew, DrawIsNew(m_cardIdx));
  SetText(view.txtName, card->name());
  // The type picture and the cooldown text belong to skill cards alone and are hidden for the
  // others.
  const bool skillCard = card->cardType() == cards::kSkillCard;
  SetShown(view.imgType, skillCard);
  SetShown(view.txtCardSkillCD, skillCard);
  // The zeros are fixed text, not padding: series 3 gives "Partner_icon_003" and series 12 would
  // give "Partner_icon_0012".
  LoadSpriteAsync(view.imgSeries, "Partner_icon_00" + std::to_string(card->series()));
  // The row for star 0 supplies the quality, frame and series background, while the row for star
  // 1, read below, supplies the portrait and the skill. Either may be missing without affecting
  // the other.
  if (const auto first = ConfCardAddStar::Get(sn, 0)) {
    SetText(view.txtQuality, CardModule::GetQualityName(first->quality()));
    LoadSpriteAsync(view.imgType, CardModule::GetTypeImg(card->race()));
    LoadSpriteAsync(view.imgSeriesBG, CardModule::GetSeriesBGName(first->quality(), first->star()));
    LoadSpriteAsync(view.imgQuality,
                    CardModule::GetQualityImg(first->quality(), first->star(), card->cardType()));
  }
  if (const auto second = ConfCardAddStar::Get(sn, 1)) {
    LoadSpriteAsync(view.imgIcon, second->icon());
    if (const auto skill = ConfSkill::Get(second->skillSn()))
      SetText(view.txtCardSkillCD, cards::SkillCdText(*skill));
  }
}

void CardLotteryResultCtrl::ShowResult() {
  if (!m_msgData) return;
  StopOpening();
  CardLotteryResultPanel& view = *m_panel;
  SetShown(view.goShow, false);
  SetShown(view.goResult, true);
  SetShown(view.goShowAni, false);
  std::vector<std::any> cells;
  // A counter of its own, from 0, because m_chipIdx has already moved through the chips during the
  // reveal.
  int chip = 0;
  const auto& sns = m_msgData->cardSn();
  for (std::size_t i = 0; i < sns.size(); ++i) {
    ResultItem::ItemData cell;
    // A positive number is a card, a negative one keeps its number without being marked as a card,
    // and 0 takes the next chip entry with its count. If the chips run out, the cell keeps its
    // defaults, so there is still one cell per draw.
    if (sns[i] != 0) {
      cell.sn = sns[i];
      cell.isCard = sns[i] > 0;
    } else if (const auto entry = Chip(chip++)) {
      cell.sn = entry->sn();
      cell.num = entry->num();
    }
    // Flags are indexed by draw, chips included, unlike the chip entries.
    cell.isNew = DrawIsNew(static_cast<int>(i));
    cells.emplace_back(cell);
  }
  ShowRows(view.lstCards, cells);
  // Told only once the rows are in place, so a guide step can point at them; the hook may be
  // unset.
  if (Ui::IsInGuide()) {
    if (const auto& showGuide = SceneHooks::Get().guide.showGuide) showGuide();
  }
}

void CardLotteryResultCtrl::SwitchToShareCamera() {
  // Either camera may be null when the scene offered fewer than two, and the widgets still switch.
  if (m_MainCamera) m_MainCamera->setEnabled(true);
  if (m_ShowCamera) m_ShowCamera->setEnabled(false);
  CardLotteryResultPanel& view = *m_panel;
  SetShown(view.btnShowShare, false);
  SetShown(view.goBigBG, true);
  SetShown(view.goShow, true);
  SetShown(view.goShare, true);
  SetShown(view.goCard, false);
}

void CardLotteryResultCtrl::OnShowShareClick() {
  // The order matters: ShowInfo comes second and sets goShare and goCard again, so what lasts from
  // the switch is the cameras, goBigBG and the hidden share button.
  SwitchToShareCamera();
  ShowInfo();
}

void CardLotteryResultCtrl::ShowShare() {
  if (!m_msgData) return;
  SwitchToShareCamera();
  const std::int32_t sn = DrawSn(m_cardIdx);
  // A chip draw or an unknown card has no name or picture to share; the cameras have switched by
  // then, but the texts are not touched.
  const auto card = sn != 0 ? ConfCard::Get(sn) : nullptr;
  if (!card) return;
  CardLotteryResultPanel& view = *m_panel;
  SetShown(view.goNewShare, DrawIsNew(m_cardIdx));
  SetText(view.txtNameShare, card->name());
  if (const auto first = ConfCardAddStar::Get(sn, 0))
    SetText(view.txtQuality, CardModule::GetQualityName(first->quality()));
  LoadSpriteAsync(view.imgTypeShare, CardModule::GetTypeImg(card->race()));
}

void CardLotteryResultCtrl::OnEntityAssetLoaded(BaseEntity* obj) {
  if (!obj || !m_msgData) return;
  // Looks up the card at the current index when the model arrives, not the one current when
  // loading began.
  const auto card = ConfCard::Get(DrawSn(m_cardIdx));
  if (!card) return;
  obj->PlayAct(card->showAct(), [obj](const ActMgr::ActRef& act) {
    // Aims the act at the model's own position.
    if (act && obj->transform()) act->setTargetPosition(obj->transform()->position());
  });
  if (engine::Transform* model = obj->transform(); model && m_goPos)
    model->setLocalScale(m_goPos->localScale() * model->localScale().x);
}

}  // namespace game
