/*
 * Draws one piece of clothing, asks the server to level it, and plays the answer as a timed chain
 * of effects. A click sends the request and locks the button; the reply's crits are stored, and
 * ChainStep takes one at a time. A crit without a level schedules the next ChainStep itself, while
 * a level goes through LevelUpStep and AfterLevelUp first. The steps change m_info, a copy, and
 * the chain ends with a Refresh that replaces it with the module's record. Pending timers and
 * tweens hold this controller and raw widget pointers, so StopChain has to run before either goes
 * away.
 */
#include "game/gear/screens/fashion_upgerad_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/ui/tween.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothes_panels.h"
#include "game/gear/screens/clothing_item.h"
#include "game/player/card_item_data.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/button_behaviours.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// A part of a whole; a whole of 0 or less is full.
float Share(std::int32_t part, std::int32_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 1.0f;
}

void SetFill(engine::ui::Image* image, float fill) {
  if (image) image->setFillAmount(fill);
}

// Every tween of the object and its children, in order.
std::vector<engine::ui::TweenAnimation*> TweensOf(engine::GameObject* object) {
  if (!object) return {};
  return object->GetComponentsInChildren<engine::ui::TweenAnimation>(true);
}

}  // namespace

void FashionUpgeradPanel::OnInit() {
  BasePanel::OnInit();
  item = ClothingRowOf(*this, "item");
  txtStar = FindWidget<engine::ui::Text>("txtStar");
  txtLv = FindWidget<engine::ui::Text>("txtLv");
  goMaxStar = FindObject("goMaxStar");
  goMax = FindObject("goMax");
  goCanUp = FindObject("goCanUp");
  txtLimit = FindWidget<engine::ui::Text>("txtLimit");
  txtAddAttr = FindWidget<engine::ui::Text>("txtAddAttr");
  txtSkillAdd = FindWidget<engine::ui::Text>("txtSkillAdd");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  lstAllCards = BindList<CardItemSelect>(*this, "lstAllCards");
  btnUp = FindWidget<engine::ui::Button>("btnUp");
  imgLvPro = FindWidget<engine::ui::Image>("imgLvPro");
  nsExp = FindWidget<NumberScroll>("nsExp");
  txtMaxExp = FindWidget<engine::ui::Text>("txtMaxExp");
  if (engine::GameObject* groups = FindObject("goPros")) {
    // The position of a child is the part number that Draw and ExpBar index with. Both vectors get
    // one entry per child, so they stay aligned; reordering the children in the template changes
    // which part they stand for.
    for (engine::Transform* child : groups->transform()->children()) {
      goPros.push_back(child->gameObject());
      imgExpPro.push_back(FindNamedWidget<engine::ui::Image>(child, "imgExpPro"));
    }
  }
  goUpAni = FindObject("goUpAni");
  if (goUpAni) {
    for (engine::Transform* child : goUpAni->transform()->children())
      txtAddExp.push_back(FindNamedWidget<engine::ui::Text>(child, "txtAddExp"));
  }
  goLvUpAni = FindObject("goLvUpAni");
  m_clicks.Add(BindClick(btnUp, this, [this] { static_cast<FashionUpgeradCtrl*>(ctrl())->OnUpClick(); }));
}

void FashionUpgeradPanel::OnDeInit() {
  // The click handler captures this panel, so it is disconnected before the base class tears the
  // panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FashionUpgeradCtrl::Init() {
  m_panel = static_cast<FashionUpgeradPanel*>(Panel);
  m_hideLvUpTime = kDefaultHideTime;
  // The view binds its widgets after this, so the effect is looked up here.
  for (const engine::ui::TweenAnimation* tween : TweensOf(m_panel->FindObject("goLvUpAni"))) {
    // Each match overwrites the one before, so the last tween in order decides, not the longest.
    // Without a match the default of 0.6 s stays.
    if (tween->gameObject()->name() != kShowTween) m_hideLvUpTime = tween->delay() + tween->duration();
  }
  BaseCtrl::Init();
}

void FashionUpgeradCtrl::DeInit() {
  StopChain();
  BaseCtrl::DeInit();
}

void FashionUpgeradCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCClothingAddLv,
                  On<pb::SCClothingAddLv>(this, [this](const auto& reply) { OnSCClothingAddLv(*reply); }));
}

void FashionUpgeradCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Timers and tweens of an earlier showing must be gone before the sn and the record change under
  // them.
  StopChain();
  // The pointer form of any_cast gives null for other data instead of throwing. The sn is then 0,
  // and OnUpClick sends nothing for it.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_clothingSn = sn ? *sn : 0;
  SetButtonEnable(m_panel->btnUp, true);
  Refresh();
}

void FashionUpgeradCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  StopChain();
}

void FashionUpgeradCtrl::Refresh() {
  const auto record = FashionModule::Instance().GetClothingInfo(m_clothingSn);
  if (!record) {
    // With no record the widgets keep what they last showed, and ExpBar, Draw and ChainStep each
    // test for the null m_info.
    m_info = nullptr;
    return;
  }
  m_info = std::make_shared<pb::DClothingInfo>();
  // The fields are copied into a new object because the chain later writes exp, level and star
  // into m_info.
  m_info->UpdateDClothingInfo(*record);
  if (m_info->isNew()) clothing::SendSeen(m_clothingSn);
  Draw();
}

engine::ui::Image* FashionUpgeradCtrl::ExpBar() const {
  const auto row = m_info ? ConfClothing::Get(m_info->sn()) : nullptr;
  // A part outside the template's bars gives null, which both SetFill and FillTo accept.
  if (!row || row->part() < 0 || static_cast<std::size_t>(row->part()) >= m_panel->imgExpPro.size())
    return nullptr;
  return m_panel->imgExpPro[static_cast<std::size_t>(row->part())];
}

void FashionUpgeradCtrl::Draw() {
  const auto row = m_info ? ConfClothing::Get(m_info->sn()) : nullptr;
  if (!row) return;
  const FashionModule& store = FashionModule::Instance();
  FashionUpgeradPanel& view = *m_panel;
  if (view.item) {
    view.item->Show(m_info->sn());
    SetShown(view.item->goInfo, false);
  }
  for (std::size_t part = 0; part < view.goPros.size(); ++part)
    SetShown(view.goPros[part], static_cast<std::int32_t>(part) == row->part());

  const std::int32_t star = m_info->starLv();
  const std::int32_t level = m_info->level();
  const std::int32_t maxLv = store.GetMaxLv(star);
  const auto levelRow = ConfClothingLevel::Get(star, level);
  const bool full = store.IsFull(*m_info, *row);
  SetText(view.txtStar, std::to_string(star));
  // Levels count from 0, so the text shows the number of levels while the bar divides by the top
  // level: level 1 with a top level of 2 reads "1/3" and fills 1/2.
  SetText(view.txtLv, std::to_string(level) + "/" + std::to_string(maxLv + 1));
  SetShown(view.goMaxStar, full);
  SetShown(view.goMax, full);
  SetShown(view.txtLv, !full);

  if (view.nsExp) view.nsExp->SetVal(m_info->exp());
  SetText(view.txtMaxExp, "/" + std::to_string(levelRow ? levelRow->exp() : 0));
  bool limited = false;
  if (levelRow) {
    SetText(view.txtAddAttr, "+" + std::to_string(m_info->basePropValue() + levelRow->addPropValue()));
    if (const auto cost = ConfItem::Get(levelRow->costItemSn()))
      widgets::LoadSprite(view.imgCost, cost->icon());
    // Held in 64 bits so that the product with the item count below is not computed in 32.
    const std::int64_t times = ParamConfig::GetValue<std::int32_t>(ParamKey::clothingAddLvNum);
    SetText(view.txtCost, std::to_string(times * levelRow->costItemNum()));
    limited = static_cast<std::int64_t>(store.AllClothing().size()) < levelRow->needEquipNum();
  }
  // A tween still running would write its own value over the fills set below on its next update.
  // An id of 0 means that none is running.
  if (m_lvTween != 0) engine::Tweens::Cancel(m_lvTween);
  if (m_expTween != 0) engine::Tweens::Cancel(m_expTween);
  m_lvTween = m_expTween = 0;
  SetFill(view.imgLvPro, Share(level, maxLv));
  SetFill(ExpBar(), Share(m_info->exp(), levelRow ? levelRow->exp() : 0));
  // Read back from the object, so a template without goMax counts as not full. At most one of
  // txtLimit and goCanUp is shown, and neither when goMax is.
  const bool maxShown = view.goMax && view.goMax->activeSelf();
  SetShown(view.txtLimit, !maxShown && limited);
  SetShown(view.goCanUp, !maxShown && !limited);

  // The text index is the star minus 1. Star 2 shows index 1; star 0 is raised to index 0 and
  // shows the first star's text with the unlock note added.
  clothing::ShowStarText(view.txtSkillAdd, *row, std::max(star - 1, 0),
                         star == 0 ? LocText::GetLocString("Code_Clothing_StarUnlock") : std::string());

  std::vector<std::any> cards;
  for (const std::int32_t cardSn : row->addCardSn()) {
    auto data = std::make_shared<CardItemData>();
    // A card the player does not own still gets a cell, filled with generated info.
    data->info = CardModule::Instance().GetMyCardInfo(cardSn);
    if (!data->info) data->info = CommonUtils::GenCardInfo(cardSn);
    cards.emplace_back(std::move(data));
  }
  ShowRows(view.lstAllCards, cards);
}

void FashionUpgeradCtrl::OnUpClick() {
  if (m_clothingSn == 0) return;
  // Locked until a refusal, the end of the chain or the next showing turns it on again, so one
  // click gives one request.
  SetButtonEnable(m_panel->btnUp, false);
  auto request = std::make_shared<pb::CSClothingAddLv>();
  request->setSn(m_clothingSn);
  ConnectAPI::QueuePacket(request);
}

void FashionUpgeradCtrl::OnSCClothingAddLv(const pb::SCClothingAddLv& reply) {
  if (reply.sysMsg() != 0) {
    SetButtonEnable(m_panel->btnUp, true);
    PopupManager::ShowTips(reply.sysMsg());
    return;
  }
  StopChain();
  // An answer that comes after the screen was closed plays nothing; the next showing draws the new state.
  if (!Panel->Visible()) return;
  m_allCritInfo = reply.dClothingCrit();
  // The first step is called directly rather than scheduled, so the first effect appears as soon
  // as the answer arrives.
  m_AniIdx = 0;
  m_playing = true;
  ChainStep();
}

// The defaults stand for a null effect or one without tweens, so the chain still moves on at 0.6 s
// and 0.3 s. As in Init, the last matching tween decides.
FashionUpgeradCtrl::EffectTimes FashionUpgeradCtrl::TimesOf(engine::GameObject* effect) {
  EffectTimes times;
  for (const engine::ui::TweenAnimation* tween : TweensOf(effect)) {
    const float end = tween->delay() + tween->duration();
    if (tween->gameObject()->name() == kShowTween) {
      times.step = end;
    } else {
      times.hide = end;
    }
  }
  return times;
}

void FashionUpgeradCtrl::Replay(engine::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
  for (engine::ui::TweenAnimation* tween : TweensOf(effect)) tween->Restart();
}

void FashionUpgeradCtrl::Schedule(float seconds, void (FashionUpgeradCtrl::*step)(const Quillon::UserData&)) {
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  const Quillon::ScheduledCallback callback(this, step);
  // A step still waiting gives way to the new one, which the chain now counts on.
  application->CancelScheduledCallback(callback);
  application->ScheduleCallback(std::max(seconds, 0.0f), false, callback);
}

void FashionUpgeradCtrl::ChainStep(const Quillon::UserData&) {
  // Also reached when the last entries are null, since those step on at once. The index stays at
  // the end until the next answer or StopChain resets it.
  if (!m_info || m_AniIdx >= m_allCritInfo.size()) {
    m_playing = false;
    m_allCritInfo.clear();
    SetButtonEnable(m_panel->btnUp, true);
    Refresh();
    return;
  }
  // Redraws from the copy, which already holds the result of the crit before. This also cancels
  // its fills, so every crit starts from exact bars.
  Draw();
  const auto crit = m_allCritInfo[m_AniIdx];
  ++m_AniIdx;
  if (!crit) {
    ChainStep();
    return;
  }
  // The effect of the crit before is done with, whichever timer would have hidden it.
  HideEffect();
  // The kind picks both the child of goUpAni and its text; a negative one is treated as 0.
  const auto kind =
      static_cast<std::size_t>(std::max(static_cast<std::int32_t>(crit->eClothingCritType()), 0));
  const engine::Transform* effect =
      m_panel->goUpAni ? m_panel->goUpAni->transform()->GetChild(static_cast<int>(kind)) : nullptr;
  m_effect = effect ? effect->gameObject() : nullptr;
  if (kind < m_panel->txtAddExp.size())
    SetText(m_panel->txtAddExp[kind], "+" + std::to_string(crit->addExp()));
  const auto levelRow = ConfClothingLevel::Get(m_info->starLv(), m_info->level());
  const std::int32_t rowExp = levelRow ? levelRow->exp() : 0;
  Replay(m_effect);
  m_times = TimesOf(m_effect);
  Schedule(m_times.hide, &FashionUpgeradCtrl::HideEffect);

  const std::int32_t exp = m_info->exp();
  if (crit->addLv() < 1) {
    // The copy takes the result first and the widgets follow from the old value: 50 + 30 of 100
    // counts from 50 to 80 and fills to 0.8.
    m_info->setExp(exp + crit->addExp());
    CountTo(exp, m_info->exp(), m_times.step);
    FillTo(ExpBar(), m_expTween, Share(m_info->exp(), rowExp), m_times.step);
    Schedule(m_times.hide, &FashionUpgeradCtrl::ChainStep);
    return;
  }
  // The share of the hide time that fills what the level still lacked; a crit that adds nothing crosses at
  // once instead of dividing by zero.
  m_levelTime = crit->addExp() > 0
                    ? m_times.hide * static_cast<float>(rowExp - exp) / static_cast<float>(crit->addExp())
                    : 0.0f;
  // At 80 of 100 with 60 added, 0.6 × 20 / 60 gives 0.2 s. The clamp covers an exp already past
  // the row's (negative) and a gain smaller than what was lacking (longer than the hide time).
  m_levelTime = std::clamp(m_levelTime, 0.0f, m_times.hide);
  // 80 + 60 − 100 leaves 40; a level crit that adds nothing would go negative and is held at 0.
  // The count below therefore starts from the local exp, not from m_info.
  m_info->setExp(std::max(exp + crit->addExp() - rowExp, 0));
  FillTo(ExpBar(), m_expTween, 1, m_levelTime);
  CountTo(exp, rowExp, m_levelTime);
  // Has to be read before the star rises, as it is the top level of the star being left.
  const std::int32_t maxLv = FashionModule::Instance().GetMaxLv(m_info->starLv());
  m_starUp = m_info->level() >= maxLv;
  if (!m_starUp) {
    m_info->setLevel(m_info->level() + 1);
    FillTo(m_panel->imgLvPro, m_lvTween, Share(m_info->level(), maxLv), m_times.hide);
  } else {
    // The level bar is not animated here; the next Draw sets it for the new star.
    m_info->setStarLv(m_info->starLv() + 1);
    m_info->setLevel(0);
  }
  Schedule(m_levelTime, &FashionUpgeradCtrl::LevelUpStep);
}

void FashionUpgeradCtrl::LevelUpStep(const Quillon::UserData&) {
  Replay(m_panel->goLvUpAni);
  engine::ui::Image* bar = ExpBar();
  // Empties the bar at once and drops its running fill. The next fill starts from the bar's
  // current amount, so without this it would start from full.
  FillTo(bar, m_expTween, 0, 0);
  // The star and level were already raised in ChainStep, so this is the row of the new level and
  // the overflow is shown as a share of its exp.
  const auto levelRow = ConfClothingLevel::Get(m_info->starLv(), m_info->level());
  const float rest = m_times.hide - m_levelTime;
  FillTo(bar, m_expTween, Share(m_info->exp(), levelRow ? levelRow->exp() : 0), rest);
  CountTo(0, m_info->exp(), rest);
  // This timer is independent of the chain, so the effect may outlast it: 0.8 s here against a
  // rest of 0.4 s.
  Schedule(m_hideLvUpTime, &FashionUpgeradCtrl::HideLvUpAni);
  Schedule(rest, &FashionUpgeradCtrl::AfterLevelUp);
}

void FashionUpgeradCtrl::AfterLevelUp(const Quillon::UserData&) {
  if (m_starUp) {
    auto shown = std::make_shared<pb::DClothingInfo>();
    // The screen gets its own copy because the ChainStep below may change m_info at once: with an
    // overflow of 5 and a next crit of 5, the popup keeps 5 while m_info goes to 10.
    shown->UpdateDClothingInfo(*m_info);
    widgets::OpenScreen("ClothesStarUpShowPanel", shown);
  }
  ChainStep();
}

void FashionUpgeradCtrl::HideEffect(const Quillon::UserData&) {
  if (m_effect) m_effect->SetActive(false);
}

void FashionUpgeradCtrl::HideLvUpAni(const Quillon::UserData&) { SetShown(m_panel->goLvUpAni, false); }

// The tween id is taken by reference and written again on completion, so pass a member that
// outlives the tween, never a local.
void FashionUpgeradCtrl::FillTo(engine::ui::Image* bar, int& tween, float to, float seconds) {
  if (tween != 0) engine::Tweens::Cancel(tween);
  tween = 0;
  if (!bar) return;
  if (seconds <= 0) {
    SetFill(bar, to);
    return;
  }
  engine::TweenSettings settings;
  settings.from = bar->fillAmount();
  settings.to = to;
  settings.seconds = seconds;
  settings.onUpdate = [bar](float value) { SetFill(bar, value); };
  settings.onComplete = [&tween] { tween = 0; };
  tween = engine::Tweens::Start(std::move(settings));
}

void FashionUpgeradCtrl::CountTo(std::int32_t from, std::int32_t to, float seconds) {
  NumberScroll* count = m_panel->nsExp;
  if (!count) return;
  // Play keeps its own duration for none, so a count of no time is shown at once.
  if (seconds <= 0) {
    count->SetVal(to);
    return;
  }
  count->SetVal(from);
  // The start value and the target are both set before Play starts the count.
  count->m_endValue = to;
  count->Play(seconds);
}

// May be called with nothing running. It leaves m_info and the button alone, so the caller must
// see to those.
void FashionUpgeradCtrl::StopChain() {
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    // Every step given to Schedule must be listed here, or its timer would still fire after the
    // screen is hidden.
    for (auto step :
         {&FashionUpgeradCtrl::ChainStep, &FashionUpgeradCtrl::LevelUpStep, &FashionUpgeradCtrl::AfterLevelUp,
          &FashionUpgeradCtrl::HideEffect, &FashionUpgeradCtrl::HideLvUpAni})
      application->CancelScheduledCallback(Quillon::ScheduledCallback(this, step));
  }
  for (int* tween : {&m_expTween, &m_lvTween}) {
    if (*tween != 0) engine::Tweens::Cancel(*tween);
    *tween = 0;
  }
  m_playing = false;
  m_allCritInfo.clear();
  m_AniIdx = 0;
  // Must come before m_effect is cleared, as it hides the object that m_effect points to.
  HideEffect();
  m_effect = nullptr;
}

}  // namespace game
