/*
 * Shows the outcome of a bounty fight: the drops, and a row for each member still in the world,
 * ranked by damage with its share of the total. Damage is held as negative numbers in the message
 * and negated here for display. The button and a timer both close the panel through OnCloseClick,
 * which hands the drops to GetBootyPanel and then leaves the bounty if the module says so.
 */
#include "game/activities/bounty/bounty_fight_result_panel.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "game/activities/bounty/bounty_module.h"
#include "game/activities/bounty/screen_timer.h"
#include "game/battle/player_entity.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/fight_summary.msg.h"

namespace game {

namespace {

using ResultPair =
    std::pair<std::shared_ptr<pb::SCTeamBountyFightEnd>, std::shared_ptr<pb::SCTeamBountyAward>>;

// Each opening's own timer: a timer of an earlier opening finds a later one and leaves it alone.
std::uint64_t g_opening = 0;

// The fill of imgPro as a fraction, where ShareText gives the same ratio as a percentage: 300 of
// 400 fills 0.75. A zero total gives 0 instead of a division by zero.
float Share(std::int64_t hurt, std::int64_t ttlHurt) {
  return ttlHurt == 0 ? 0.0f : static_cast<float>(hurt) / static_cast<float>(ttlHurt);
}

}  // namespace

void BountyFightResultPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_dropsList = BindList<ProduceItem>(*this, "m_dropsList");
  m_hurtList = BindList<BountyFightResultHurtItem>(*this, "m_hurtList");
  auto* result = static_cast<BountyFightResultCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [result] { result->OnCloseClick(); }));
}

void BountyFightResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyFightResultCtrl::Init() {
  m_panel = static_cast<BountyFightResultPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyFightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* pair = std::any_cast<ResultPair>(&data);
  // Data of another type, or a null half of the pair, becomes an empty result, so the code below
  // can use both without null checks.
  const auto fightEnd = pair && pair->first ? pair->first : std::make_shared<pb::SCTeamBountyFightEnd>();
  m_dropsList = pair && pair->second ? pair->second->drops() : std::vector<std::shared_ptr<pb::DProduce>>{};
  std::erase(m_dropsList, nullptr);
  ShowRows(m_panel->m_dropsList, std::vector<std::any>(m_dropsList.begin(), m_dropsList.end()));

  auto& hurts = fightEnd->dMemberHurt();
  // Null entries must go before the sort and the sum, which dereference every one. The list is the
  // message's own, so the removal and the new order remain in the message.
  std::erase(hurts, nullptr);
  // The most negative value comes first: -300 ranks above -100. Equal values keep the message's
  // order.
  std::stable_sort(hurts.begin(), hurts.end(),
                   [](const auto& a, const auto& b) { return -a->hurt() > -b->hurt(); });
  // With -300 and -100 the total is 400, and the rows get 300 and 100, shown as 75.00% and 25.00%.
  // The 64-bit start value keeps the sum from being narrowed to int.
  const std::int64_t total =
      -std::accumulate(hurts.begin(), hurts.end(), std::int64_t{0},
                       [](std::int64_t sum, const auto& entry) { return sum + entry->hurt(); });
  const std::int64_t ownId = PlayerModule::Instance().HumanId();
  std::vector<std::any> rows;
  for (const auto& entry : hurts) {
    // A member who left the fight's world has no row; the damage stays in the total.
    const auto* player = WorldModule::Instance().GetEntity<PlayerEntity>(entry->id());
    if (!player) continue;
    // The rank comes from the row's index, so a skipped member leaves no gap: the next one takes
    // that place.
    rows.emplace_back(BountyFightResultHurtItem::ItemData{player->HumanInfo(), -entry->hurt(), total,
                                                          entry->id() == ownId});
  }
  ShowRows(m_panel->m_hurtList, rows);

  // Raised before the timer captures it: if the panel opens as 1 and again as 2, the first timer
  // compares 1 with 2 and does nothing.
  const std::uint64_t opening = ++g_opening;
  AfterSeconds<BountyFightResultPanel>(kCloseSeconds, [opening](BountyFightResultPanel& view) {
    if (opening == g_opening && view.ctrl()) static_cast<BountyFightResultCtrl*>(view.ctrl())->OnCloseClick();
  });
}

void BountyFightResultCtrl::OnCloseClick() {
  // A timer that fires after the panel was closed by the button stops here, so GetBootyPanel is
  // not opened a second time.
  if (!m_panel || !m_panel->Visible()) return;
  ClosePanel();
  widgets::OpenScreen("GetBootyPanel", m_dropsList);
  if (BountyModule::Instance().WillLeave()) BountyModule::Instance().Leave();
}

void BountyFightResultHurtItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_rankImg = FindNamedWidget<engine::ui::Image>(root, "m_rankImg");
  m_rankLb = FindNamedWidget<engine::ui::Text>(root, "m_rankLb");
  goIsSelf = FindNamed(root, "goIsSelf");
  imgPro = FindNamedWidget<engine::ui::Image>(root, "imgPro");
  m_roleHeadInfo = FindNamedWidget<RoleHeadInfo>(root, "m_roleHeadInfo");
  m_hurtLb = FindNamedWidget<engine::ui::Text>(root, "m_hurtLb");
}

std::string BountyFightResultHurtItem::ShareText(std::int64_t hurt, std::int64_t ttlHurt) {
  // The cast comes before the multiplication, so a large value times 100 cannot overflow the
  // integer. One of three gives 33.33%.
  const float percent = ttlHurt == 0 ? 0.0f : static_cast<float>(hurt) * 100.0f / static_cast<float>(ttlHurt);
  char text[48];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percent));
  return text;
}

void BountyFightResultHurtItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  if (!item) return;
  // The index counts from 0 and ranks from 1.
  RefreshRank(idx + 1);
  if (m_roleHeadInfo && item->human) m_roleHeadInfo->ShowInfo(*item->human);
  SetText(m_hurtLb, ShareText(item->hurt, item->ttlHurt));
  if (imgPro) imgPro->setFillAmount(Share(item->hurt, item->ttlHurt));
  SetShown(goIsSelf, item->isSelf);
}

// Both widgets are switched on every call, so a reused row does not keep the other kind's look.
// Rank 2 shows the sprite bounty_img_0032, rank 4 the text "4th".
void BountyFightResultHurtItem::RefreshRank(std::int32_t rank) {
  const bool medal = rank >= 1 && rank <= 3;
  SetShown(m_rankImg, medal);
  SetShown(m_rankLb, !medal);
  if (medal) {
    widgets::LoadSprite(m_rankImg, "bounty_img_003" + std::to_string(rank));
  } else {
    SetText(m_rankLb, std::to_string(rank) + "th");
  }
}

}  // namespace game
