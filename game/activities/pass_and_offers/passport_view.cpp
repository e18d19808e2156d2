/*
 * Draws the pass page from PassportModule's state and the season's config rows. PassportView is
 * the root: Show binds the widgets once, refreshes them and schedules a scroll to the current
 * level, and while shown it refreshes again on each Passport_InfoChange. A refresh fills the
 * header, gives one config row to each PassportRewardItem and passes on to
 * PassportVerticalProgress, which sizes the strip and places its PassportProgressItem markers and
 * the buy button. Clicks go straight to the module; the page changes when the server's next state
 * arrives.
 */
#include "game/activities/pass_and_offers/passport_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_permit.h"
#include "game/config/conf_permit_award.h"
#include "game/config/loc_text.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/cards/permit.msg.h"

namespace game {

namespace {

// Progress to the next level: exp over its needValue; none without the row or with a needValue of 0.
std::optional<float> NextLevelFraction(const pb::DPermitInfo& info) {
  // What it takes to leave a level is stored in the row of the next one: at level 3 the needValue
  // of row 4 counts. With 50 exp and a needValue of 200 the result is 0.25. Nothing caps it, so
  // exp above needValue gives more than 1.
  const auto next = ConfPermitAward::Get(info.sn(), info.level() + 1);
  if (!next || next->needValue() <= 0) return std::nullopt;
  return static_cast<float>(info.exp()) / static_cast<float>(next->needValue());
}

// Moves the object along y and keeps its x. Null objects and those without a RectTransform are
// skipped, so callers need no check.
void SetVertical(engine::GameObject* object, float position) {
  auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr;
  if (!rect) return;
  engine::Vector2 at = rect->anchoredPosition();
  at.y = position;
  rect->setAnchoredPosition(at);
}

void ShowProduces(UIList* list, const std::vector<std::shared_ptr<pb::DProduce>>& produces) {
  // The list takes std::any rows, so each shared pointer is wrapped on its own.
  std::vector<std::any> rows(produces.begin(), produces.end());
  ShowRows(list, rows);
}

}  // namespace

// ---- PassportRewardItem ----

std::int32_t PassportRewardItem::Level() const { return m_cfgPermitAward ? m_cfgPermitAward->level() : 0; }

// Either this or UpdateData may come first, so both call Bind and its flag limits the lookups and
// click binding to one run.
void PassportRewardItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  Bind();
}

void PassportRewardItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  if (engine::GameObject* cell = FindNamed(root, "m_freeProduceItem")) {
    m_freeProduceItem = cell->GetComponent<ProduceItem>();
    // A template cell may come without the component; it is added here so that UpdateData can fill
    // the cell like any other reward.
    if (!m_freeProduceItem) m_freeProduceItem = cell->AddComponent<ProduceItem>();
  }
  m_freeHaveAcceptedGo = FindNamed(root, "m_freeHaveAcceptedGo");
  m_freeAcceptBtn = FindNamedWidget<engine::ui::Button>(root, "m_freeAcceptBtn");
  m_freeNotReachGo = FindNamed(root, "m_freeNotReachGo");
  m_chargeProduceList = BindList<ProduceItem>(root, "m_chargeProduceList");
  m_chargeHaveAcceptedGo = FindNamed(root, "m_chargeHaveAcceptedGo");
  m_chargeLockGo = FindNamed(root, "m_chargeLockGo");
  m_chargeAcceptBtn = FindNamedWidget<engine::ui::Button>(root, "m_chargeAcceptBtn");
  m_chargeNotReachGo = FindNamed(root, "m_chargeNotReachGo");
  // The click names the track and not this row's level. That fits because UpdateData shows the
  // button on the one level that is next to claim.
  m_freeClick = BindClick(m_freeAcceptBtn, this, [] { PassportModule::Instance().SendClaim(false); });
  m_chargeClick = BindClick(m_chargeAcceptBtn, this, [] { PassportModule::Instance().SendClaim(true); });
}

void PassportRewardItem::UpdateData(const std::any& data) {
  Bind();
  const auto* row = std::any_cast<std::shared_ptr<const ConfPermitAward>>(&data);
  // Set before the early return below, so Level() answers for the row last given, or 0 when the
  // data was of another type.
  m_cfgPermitAward = row ? *row : nullptr;
  const auto& info = PassportModule::Instance().PassportInfo();
  if (!m_cfgPermitAward || !info) return;
  const std::int32_t level = Level();
  const auto free = PassportModule::FreeRewards(*m_cfgPermitAward);
  // Hidden when the row has no free reward, which also keeps front() from being called on an empty
  // list.
  SetShown(m_freeProduceItem, !free.empty());
  if (m_freeProduceItem && !free.empty()) m_freeProduceItem->UpdateData(free.front());
  SetShown(m_freeHaveAcceptedGo, PassportModule::FreeClaimed(*info, level));
  SetShown(m_freeAcceptBtn, PassportModule::FreeClaimable(*info, level));
  // A reached level that is neither claimed nor next in line shows none of the three free marks.
  SetShown(m_freeNotReachGo, PassportModule::OutOfReach(*info, level));

  ShowProduces(m_chargeProduceList, PassportModule::PaidRewards(*m_cfgPermitAward));
  // Lock and not-reached are separate marks: without a contract, a level above the player's shows
  // both, while the claimed mark and the button stay hidden.
  SetShown(m_chargeLockGo, !PassportModule::ContractHeld(*info));
  SetShown(m_chargeHaveAcceptedGo, PassportModule::PaidClaimed(*info, level));
  SetShown(m_chargeAcceptBtn, PassportModule::PaidClaimable(*info, level));
  SetShown(m_chargeNotReachGo, PassportModule::OutOfReach(*info, level));
}

// ---- PassportProgressItem ----

void PassportProgressItem::UpdateData(const std::any& data) {
  const engine::Transform* root = transform();
  m_zeroLevelGo = FindNamed(root, "m_zeroLevelGo");
  m_nonzeroLevelGo = FindNamed(root, "m_nonzeroLevelGo");
  m_finishGo = FindNamed(root, "m_finishGo");
  m_unfinishGo = FindNamed(root, "m_unfinishGo");
  m_textLb = FindNamedWidget<engine::ui::Text>(root, "m_textLb");
  // The number must be stored as std::int32_t, as RefreshInfo does; any other type fails the cast
  // and leaves the marker as it was.
  const auto* number = std::any_cast<std::int32_t>(&data);
  if (!number) return;
  // Marker 0 is the foot of the strip and has a look of its own, with neither a number nor a
  // finished state.
  if (*number == 0) {
    SetShown(m_zeroLevelGo, true);
    SetShown(m_nonzeroLevelGo, false);
    return;
  }
  SetShown(m_zeroLevelGo, false);
  SetShown(m_nonzeroLevelGo, true);
  SetText(m_textLb, std::to_string(*number));
  const auto& info = PassportModule::Instance().PassportInfo();
  // Without a state each numbered marker counts as not reached.
  const bool reached = info && info->level() >= *number;
  SetShown(m_finishGo, reached);
  SetShown(m_unfinishGo, !reached);
}

// ---- PassportVerticalProgress ----

void PassportVerticalProgress::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_progressSld = FindNamedWidget<engine::ui::Slider>(root, "m_progressSld");
  m_list = BindList<PassportProgressItem>(root, "m_list");
  m_buyBtn = FindNamedWidget<engine::ui::Button>(root, "m_buyBtn");
  m_buyCostLb = FindNamedWidget<engine::ui::Text>(root, "m_buyCostLb");
  m_buyClick = BindClick(m_buyBtn, this, [] { PassportModule::Instance().BuyLevel(); });
}

float PassportVerticalProgress::SliderValue(const pb::DPermitInfo& info, std::int32_t maxLv) const {
  // The top level fills the slider whole, since there is no next level to measure against.
  if (info.level() >= maxLv) return 1;
  const float partial = NextLevelFraction(info).value_or(0.0f);
  // Uses the same measure as the marker positions in RefreshInfo, so the fill ends where the
  // markers say. At level 3 with half of the needed exp it reaches the extra height plus 3.5 level
  // heights. Change the two together.
  return (m_extraHeight + (static_cast<float>(info.level()) + partial) * m_perLevelHeight) / Height(maxLv);
}

// Called by PassportView on each refresh. Without a state or season row it leaves the strip
// untouched.
void PassportVerticalProgress::RefreshInfo() {
  Bind();
  const PassportModule& pass = PassportModule::Instance();
  const auto& info = pass.PassportInfo();
  const auto season = pass.Season();
  if (!info || !season) return;
  const std::int32_t maxLv = season->maxLv();
  if (auto* rect = engine::ui::RectTransform::Of(gameObject())) {
    engine::Vector2 size = rect->sizeDelta();
    // The strip grows with the season's level count, and the slider and the markers are laid out
    // on that height.
    size.y = Height(maxLv);
    rect->setSizeDelta(size);
  }
  SetSliderValue(m_progressSld, SliderValue(*info, maxLv));
  std::vector<std::any> numbers;
  // Starts at 0 and includes maxLv, so a season of 10 levels gets 11 markers and a marker's list
  // index equals its level.
  for (std::int32_t number = 0; number <= maxLv; ++number) numbers.emplace_back(number);
  ShowRows(m_list, numbers);
  if (m_list) {
    for (std::int32_t number = 0; number <= maxLv; ++number) {
      if (UIListItem* marker = m_list->GetItem(number))
        SetVertical(marker->gameObject(), m_extraHeight + m_perLevelHeight * static_cast<float>(number));
    }
  }
  // The same condition as PassportModule::CanBuyLevel, which BuyLevel checks again on the click.
  const bool canBuy = info->level() < maxLv;
  SetShown(m_buyBtn, canBuy);
  if (canBuy && m_buyBtn) {
    SetText(m_buyCostLb, std::to_string(pass.NextLevelCost()));
    // Places the button at the height of the marker it buys: at level 3 it sits beside marker 4.
    SetVertical(m_buyBtn->gameObject(),
                m_extraHeight + m_perLevelHeight * static_cast<float>(info->level() + 1));
  }
}

// ---- PassportView ----

void PassportView::RegisterTemplateKinds() {
  // Lets templates create the view and the strip by kind name. Both kinds have to be registered
  // before a template that uses them is built.
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<PassportView>();
                                       });
  engine::ui::UiTemplate::RegisterKind(
      PassportVerticalProgress::kKind, [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        auto* strip = object.AddComponent<PassportVerticalProgress>();
        // The current value serves as the fallback, so a template that leaves an attribute out
        // keeps the member's default.
        strip->m_extraHeight = node.GetFloat("extra", strip->m_extraHeight);
        strip->m_perLevelHeight = node.GetFloat("perlevel", strip->m_perLevelHeight);
      });
}

void PassportView::Bind() {
  // Runs once per view: a second pass would repeat the lookups, the click binding and the
  // listener.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_cardImg = FindNamedWidget<engine::ui::Image>(root, "m_cardImg");
  m_contractBtn = FindNamedWidget<engine::ui::Button>(root, "m_contractBtn");
  m_haveContractedGo = FindNamed(root, "m_haveContractedGo");
  m_havntContractedGo = FindNamed(root, "m_havntContractedGo");
  m_endTimeLb = FindNamedWidget<engine::ui::Text>(root, "m_endTimeLb");
  m_progressSld = FindNamedWidget<engine::ui::Slider>(root, "m_progressSld");
  m_progressFinishSld = FindNamedWidget<engine::ui::Slider>(root, "m_progressFinishSld");
  m_progressLb = FindNamedWidget<engine::ui::Text>(root, "m_progressLb");
  m_nextLvLb = FindNamedWidget<engine::ui::Text>(root, "m_nextLvLb");
  m_passportRewardList = BindList<PassportRewardItem>(root, "m_passportRewardList");
  m_verticalProgress = FindNamedWidget<PassportVerticalProgress>(root, "m_verticalProgress");
  m_scrollRect = FindNamedWidget<engine::ui::ScrollRect>(root, "m_scrollRect");
  m_newRpt = screen_parts::DotOn(FindNamed(root, "m_newRpt"));
  screen_parts::BindDot(m_newRpt, RedPointType::PassportNew);
  m_contractClick = BindClick(m_contractBtn, this, [] {
    PanelManager::Instance().Open(PanelRegistry::Find("PassportContractPanel"), std::any());
  });
  m_infoChange =
      Messenger::AddListener(GameEvent::Passport_InfoChange, MessengerCallback<>::Bind(this, [this] {
                               // A hidden view skips the work; Show(true) refreshes it in full, so
                               // it catches up on what it missed.
                               if (m_show) RefreshInfo();
                             }));
}

void PassportView::OnDestroy() {
  // The scheduled callback points at this object and must not fire after it is gone. The
  // listener's handle is dropped for the same reason.
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(CentreCallback());
  m_infoChange = {};
}

// Builds the same object and method pair each time, which is how a cancel finds the callback that
// an earlier Show scheduled.
Quillon::ScheduledCallback PassportView::CentreCallback() {
  return Quillon::ScheduledCallback(this, &PassportView::CentreOnCurrent, "CentreOnCurrent");
}

// Bind comes first because a view may be shown before anything else has looked up its widgets.
void PassportView::Show(bool show) {
  Bind();
  m_show = show;
  gameObject()->SetActive(show);
  if (!show) return;
  RefreshInfo();
  if (auto* application = Quillon::ApplicationMgr::Get()) {
    // Cancelling first leaves one pending scroll however often Show is called. The scroll is
    // delayed because CentreOnCurrent measures the content, the viewport and the rows that
    // RefreshInfo has just set up.
    application->CancelScheduledCallback(CentreCallback());
    application->ScheduleCallback(kCentreDelay, false, CentreCallback());
  }
}

void PassportView::RefreshEndTime() {
  const auto& info = PassportModule::Instance().PassportInfo();
  if (!info || !m_endTimeLb) return;
  // Held at 0 once the season is over: an end time of 1000 at server time 1200 shows 0 and not
  // -200.
  const std::int64_t left = std::max<std::int64_t>(info->endTime() - TimeManager::Instance().ServerTime(), 0);
  SetText(m_endTimeLb, CommonUtils::TimeToDisplay(left, true));
}

void PassportView::RefreshInfo() {
  Bind();
  const PassportModule& pass = PassportModule::Instance();
  const auto& info = pass.PassportInfo();
  const auto season = pass.Season();
  if (!info || !season) return;
  SetText(m_nameLb, season->name());
  widgets::LoadSprite(m_cardImg, season->picture());
  SetShown(m_haveContractedGo, PassportModule::ContractHeld(*info));
  SetShown(m_havntContractedGo, !PassportModule::ContractHeld(*info));
  RefreshEndTime();

  const auto next = pass.LevelRow(info->level() + 1);
  // No next row counts as complete, unlike in SliderValue, where the missing part counts as 0.
  const float progress = NextLevelFraction(*info).value_or(1.0f);
  for (engine::ui::Slider* slider : {m_progressSld, m_progressFinishSld}) {
    SetSliderValue(slider, progress);
  }
  // One of the two sliders is visible at a time, the finished one from a full bar on.
  SetShown(m_progressSld, progress < 1);
  SetShown(m_progressFinishSld, progress >= 1);
  // next is read in the second branch alone. Progress below 1 means NextLevelFraction found that
  // same row, so next is not null there.
  SetText(m_progressLb, progress >= 1
                            ? LocText::GetLocString("Code_Achievement_1")
                            : std::to_string(info->exp()) + "/" + std::to_string(next->needValue()));
  // Capped at the top: at level 10 of 10 the label stays at 10 rather than 11.
  SetText(m_nextLvLb, std::to_string(std::min(info->level() + 1, season->maxLv())));

  std::vector<std::any> rows;
  for (const auto& row : ConfPermitAward::array()) {
    // The award table holds rows of more than one season, so those of the current sn are picked,
    // in table order.
    if (row->sn() == info->sn()) rows.emplace_back(row);
  }
  ShowRows(m_passportRewardList, rows);
  if (m_verticalProgress) m_verticalProgress->RefreshInfo();
}

std::int32_t PassportView::CentreLevel(const pb::DPermitInfo& info) {
  // Aims at the last claimed level, which puts the next reward near the middle. With a contract
  // the track that lags behind decides: drawLevel 5 and specialDrawLevel 3 give 3, and without a
  // contract 5.
  std::int32_t target = info.drawLevel();
  if (PassportModule::ContractHeld(info)) target = std::min(target, info.specialDrawLevel());
  return std::max(target, 0);
}

// Runs from the schedule some time after Show, so state, widgets and layout are all checked again
// here.
void PassportView::CentreOnCurrent(const Quillon::UserData&) {
  const auto& info = PassportModule::Instance().PassportInfo();
  if (!info || !m_scrollRect || !m_passportRewardList) return;
  const engine::ui::RectTransform* content = m_scrollRect->content();
  const engine::ui::RectTransform* viewport = m_scrollRect->viewport();
  if (!content || !viewport) return;
  const float contentHeight = content->size().y;
  const float viewportHeight = viewport->size().y;
  // Content that fits has nothing to scroll, and the division below would be by zero or a negative
  // number.
  if (contentHeight <= viewportHeight) return;
  const std::int32_t target = CentreLevel(*info);
  auto* row = m_passportRewardList->Find<PassportRewardItem>(
      [target](PassportRewardItem* item) { return item->Level() == target; });
  // No row of that level (a target of 0 in a season that starts at 1): the list stays where it is.
  const auto* rect = row ? engine::ui::RectTransform::Of(row->gameObject()) : nullptr;
  if (!rect) return;
  const float below = rect->anchoredPosition().y;
  // Puts the row in the middle of the viewport, counting 1 as the top and 0 as the bottom. With
  // content 1000, viewport 400 and the row at 300 this is (1000 - 300 - 200) / 600, about 0.83. A
  // row at 100 would give about 1.17 and is clamped to 1, so the list does not scroll past its
  // ends.
  const float position =
      std::clamp((contentHeight - below - viewportHeight / 2) / (contentHeight - viewportHeight), 0.0f, 1.0f);
  // The horizontal position is passed through unchanged.
  m_scrollRect->setNormalizedPosition(engine::Vector2(m_scrollRect->normalizedPosition().x, position));
}

}  // namespace game
