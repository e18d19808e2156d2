/*
 * Shows the outcome of a contest fight, with the damage counting up in bars, and a table of rank
 * awards whose buttons open previews. FightResultCtrl reads the end message kept by
 * UnionContestModule and shows either a refusal text or a tween, each step of which goes through
 * ShowValue. The tween's callbacks hold the controller, so it is cancelled on a new show, on
 * hiding and on DeInit. IntroduceCtrl builds its rows from the config alone, pairing final with
 * regular awards, and each IntroduceItem keeps its pair for later clicks.
 */
#include "game/social/unioncontest/contest_result_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/config/conf_union_contest_rank_award.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/regular_view.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "protocol/core/reward.msg.h"

namespace game::UnionContest {

namespace {

// sn and num are pointers to getters, so one function serves the award lines whose getters have
// different names. Lines without entries open the screen with an empty list.
template <class Lines, class Sn, class Num>
void Preview(const Lines& lines, Sn sn, Num num) {
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  for (const auto& line : lines) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn((line.*sn)());
    produce->setNum((line.*num)());
    produces.push_back(std::move(produce));
  }
  widgets::OpenScreen("TreasureBoxPreviewPanel", std::move(produces));
}

}  // namespace

// Splits damage into full bars and the part of the next one: 2500 at 1000 a bar gives 2 bars, rest
// 500, share 0.5. An exact 2000 gives 2 bars and an empty third. A bar size below 1 returns a
// default HurtBars instead of dividing by zero.
HurtBars BarsAt(std::int64_t value, std::int64_t perBar) {
  if (perBar < 1) return {};
  const std::int64_t rest = value % perBar;
  return {value / perBar, rest, static_cast<float>(static_cast<double>(rest) / static_cast<double>(perBar))};
}

float CountUpSeconds(std::int64_t hurt, std::int64_t perBar) {
  const std::int64_t bars = perBar < 1 ? 0 : hurt / perBar;
  // 0.2 seconds for each full bar and for the one begun, at most 2 seconds: 2500 at 1000 a bar
  // takes 0.6, and from 9 full bars on it stays at 2. Without a bar size it is 0.2.
  return static_cast<float>(std::min(static_cast<double>(bars + 1) * 0.2, 2.0));
}

void FightResultPanel::OnInit() {
  BasePanel::OnInit();
  goHurt = FindObject("goHurt");
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  goBars = FindObject("goBars");
  txtBars = FindWidget<engine::ui::Text>("txtBars");
  txtProgress = FindWidget<engine::ui::Text>("txtProgress");
  sldProgress = FindWidget<engine::ui::Slider>("sldProgress");
  txtRefused = FindWidget<engine::ui::Text>("txtRefused");
  txtBest = FindWidget<engine::ui::Text>("txtBest");
  goNewBest = FindObject("goNewBest");
  auto* ctrl = static_cast<FightResultCtrl*>(this->ctrl());
  // The close goes to the union hall only, whatever else the template bound to it.
  if (auto* close = FindWidget<engine::ui::Button>("btnClose")) {
    // Must come before BindClick, or it would remove the panel's own handler as well.
    close->onClick.Clear();
    m_clicks.Add(BindClick(close, this, [ctrl] { ctrl->OnCloseClick(); }));
  }
}

void FightResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FightResultCtrl::Init() {
  m_panel = static_cast<FightResultPanel*>(Panel);
  BaseCtrl::Init();
}

void FightResultCtrl::DeInit() {
  // The count-up's callbacks capture this controller and write to its panel, so it ends before the
  // base is taken down.
  StopCountUp();
  BaseCtrl::DeInit();
}

void FightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // A count-up left from an earlier show would go on writing its old damage, and its id would be
  // lost once m_tween is overwritten.
  StopCountUp();
  UnionContestModule& contest = UnionContestModule::Instance();
  const auto& end = contest.FightEndMsg();
  if (!end) return;
  // A sysMsg of 0 means that the fight counted; another value is the message shown in place of the
  // damage.
  const bool counted = end->sysMsg() == 0;
  SetShown(m_panel->goHurt, counted);
  SetShown(m_panel->txtRefused, !counted);
  if (!counted) {
    SysMsgManager::Instance().SetText(m_panel->txtRefused, end->sysMsg());
  } else {
    // contestIdx goes into the title as it is, with no 1 added, for regular and final contests
    // alike.
    SetText(m_panel->txtTitle,
            LocText::GetLocString(
                contest.IsRegularContest(end->contestSn()) ? "Code_UnionContest_4" : "Code_UnionContest_5",
                std::int64_t{end->contestIdx()}));
    // Needed before the first ShowValue and CountUpSeconds, which both work with the bar size.
    m_perBar = ParamConfig::GetValue<std::int64_t>(ParamKey::unionContestHurtValuePerBar);
    // Fills the wait before the tween starts, so that the last fight's numbers are not seen during
    // the delay.
    ShowValue(0);
    const std::int64_t hurt = end->hurtNow();
    engine::TweenSettings settings;
    settings.from = 0;
    settings.to = 1;
    settings.delay = kCountUpDelay;
    settings.seconds = CountUpSeconds(hurt, m_perBar);
    // Stepped as a share of the damage, so that a damage beyond a float's precision still ends exact.
    settings.onUpdate = [this, hurt](float progress) {
      // At progress 0.5 a damage of 2500 shows 1250; from 1 on the whole number itself is used,
      // without the way through a double.
      ShowValue(progress >= 1 ? hurt
                              : std::llround(static_cast<double>(progress) * static_cast<double>(hurt)));
    };
    settings.onComplete = [this, hurt] {
      // A finished tween has nothing left to cancel, so the id is dropped and StopCountUp passes
      // over it.
      m_tween = 0;
      ShowValue(hurt);
    };
    m_tween = engine::Tweens::Start(std::move(settings));
  }
  // Filled in for a refused fight too, since the best does not depend on this result.
  const std::int64_t best = contest.GetMaxHurtByContestSn(end->contestSn());
  SetText(m_panel->txtBest, CommonUtils::FormatNumber(best));
  // Compares with the stored best, so the module must have taken this fight into it before the
  // panel is shown.
  SetShown(m_panel->goNewBest, counted && best == end->hurtNow());
}

// Draws one moment of the count-up. It relies on m_perBar, which OnPanelShow sets, and is used for
// the starting 0, the steps and the final value.
void FightResultCtrl::ShowValue(std::int64_t value) {
  m_shownHurt = value;
  if (m_perBar < 1) {
    // No bar size to divide by: the damage alone.
    SetShown(m_panel->goBars, false);
    SetText(m_panel->txtProgress, CommonUtils::FormatNumber(value));
    // With no bar to fill by degrees, the slider is full for damage above 0 and empty otherwise.
    if (m_panel->sldProgress) m_panel->sldProgress->setValue(value > 0 ? 1.0f : 0.0f);
    return;
  }
  const HurtBars bars = BarsAt(value, m_perBar);
  m_bars = bars.bars;
  // The count of full bars appears only from the first full one on. For 2500 at 1000 the texts are
  // "2" and "500/1000", with the slider at half.
  SetShown(m_panel->goBars, bars.bars > 0);
  SetText(m_panel->txtBars, Fmt("{0}", bars.bars));
  SetText(m_panel->txtProgress, Fmt("{0}/{1}", bars.rest, m_perBar));
  if (m_panel->sldProgress) m_panel->sldProgress->setValue(bars.share);
}

// 0 stands for no running tween, so this may be called at any time and more than once.
void FightResultCtrl::StopCountUp() {
  if (m_tween != 0) engine::Tweens::Cancel(m_tween);
  m_tween = 0;
}

void FightResultCtrl::OnPanelHide() { StopCountUp(); }

void FightResultCtrl::OnCloseClick() {
  ClosePanel();
  FactionModule::Instance().ShowFaction(FactionModule::OpenPanelType::Contest);
}

void IntroduceItem::Bind() {
  // UpdateData runs again whenever the row gets new data; a second binding would open the preview
  // twice for one click.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  const auto click = [this, root](const char* name, void (IntroduceItem::*action)() const) {
    // The action reads m_data when clicked, not when bound, so a reused row previews the award it
    // shows at that moment.
    m_clicks.Add(BindClick(FindNamedWidget<engine::ui::Button>(root, name), this,
                           [this, action] { (this->*action)(); }));
  };
  click("btnChief", &IntroduceItem::OnChiefClick);
  click("btnElite", &IntroduceItem::OnEliteClick);
  click("btnMember", &IntroduceItem::OnMemberClick);
  click("btnRegular", &IntroduceItem::OnRegularClick);
}

void IntroduceItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  // Data of another type, or a pair without a final award, leaves the row's earlier text and
  // m_data in place.
  if (!item || !item->cfgFinalAward) return;
  // The row's own copy, which the clicks read long after data is gone.
  m_data = *item;
  SetText(FindNamedWidget<engine::ui::Text>(transform(), "txtRank"), m_data.cfgFinalAward->rankShow());
}

void IntroduceItem::OnChiefClick() const {
  using Line = ConfUnionContestRankAward::ConfUnionContestRankAwardsub1;
  if (m_data.cfgFinalAward)
    Preview(m_data.cfgFinalAward->confUnionContestRankAwardsub1(), &Line::captainItemSn,
            &Line::captainItemNum);
}

void IntroduceItem::OnEliteClick() const {
  using Line = ConfUnionContestRankAward::ConfUnionContestRankAwardsub2;
  if (m_data.cfgFinalAward)
    Preview(m_data.cfgFinalAward->confUnionContestRankAwardsub2(), &Line::eliteItemSn, &Line::eliteItemNum);
}

// Uses the third list of the final row; OnRegularClick reads the same list, but of the regular
// partner.
void IntroduceItem::OnMemberClick() const {
  using Line = ConfUnionContestRankAward::ConfUnionContestRankAwardsub3;
  if (m_data.cfgFinalAward)
    Preview(m_data.cfgFinalAward->confUnionContestRankAwardsub3(), &Line::itemSn, &Line::itemNum);
}

void IntroduceItem::OnRegularClick() const {
  using Line = ConfUnionContestRankAward::ConfUnionContestRankAwardsub3;
  // A final row without a regular partner has nothing to preview.
  if (m_data.cfgRegularAward)
    Preview(m_data.cfgRegularAward->confUnionContestRankAwardsub3(), &Line::itemSn, &Line::itemNum);
}

void IntroducePanel::OnInit() {
  BasePanel::OnInit();
  lstIntroduce = BindList<IntroduceItem>(*this, "lstIntroduce");
  auto* ctrl = this->ctrl();
  m_clicks.Add(BindClick(FindWidget<engine::ui::Button>("btnClose"), this, [ctrl] { ctrl->ClosePanel(); }));
}

void IntroducePanel::OnDeInit() {
  // Dropped before the base is torn down, because the close handler holds a raw controller
  // pointer.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void IntroduceCtrl::Init() {
  m_panel = static_cast<IntroducePanel*>(Panel);
  BaseCtrl::Init();
}

void IntroduceCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::vector<std::shared_ptr<const ConfUnionContestRankAward>> finals, regulars;
  for (const auto& row : ConfUnionContestRankAward::array()) {
    // Type 2 rows are final awards and type 1 regular ones; both keep the order of the config
    // table, and other types are left out.
    if (row && row->type() == 2) finals.push_back(row);
    if (row && row->type() == 1) regulars.push_back(row);
  }
  std::vector<std::any> rows;
  // Paired by position, not by rank, so the two kinds must be listed in matching order. With 4
  // finals and 3 regulars the fourth row gets a null partner and its regular button opens nothing;
  // regulars beyond the last final are not shown.
  for (std::size_t i = 0; i < finals.size(); ++i)
    rows.emplace_back(IntroduceItem::ItemData{finals[i], i < regulars.size() ? regulars[i] : nullptr});
  ShowRows(m_panel->lstIntroduce, rows);
}

}  // namespace game::UnionContest
