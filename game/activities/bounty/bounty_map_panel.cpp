/*
 * Fills the bounty map from the bounty table and the player's own cards. The controller titles the
 * panel, hands the listed bounties to the map list and consumes the navigation's target; a row
 * then works out its lock and asks the controller's static MatchingCards for the cards of its
 * nested list. Rows get their data as std::any and cast it back to an exact shared_ptr type, so
 * what is pushed and what is cast must change together.
 */
#include "game/activities/bounty/bounty_map_panel.h"

#include <algorithm>
#include <string>

#include "game/activities/bounty/screen_timer.h"
#include "game/config/conf_bounty.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_item.h"
#include "game/config/conf_resource_get.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/resource_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/card_records.msg.h"

namespace game {

namespace {

constexpr std::int32_t kActItem = 3;

// Null both for a card without base info and for a star level with no row, so callers test one
// result.
std::shared_ptr<const ConfCardAddStar> StarRow(const pb::DCardInfo& card) {
  const auto& base = card.dBaseInfo();
  return base ? ConfCardAddStar::Get(base->cardSn(), base->cardStarLv()) : nullptr;
}

// The pointer belongs to the card and lasts only as long as the card keeps that passive. An empty
// list and a null first entry both give null.
const pb::DCardPassiveInfo* FirstPassive(const pb::DCardInfo& card) {
  return card.dCardPassiveInfo().empty() ? nullptr : card.dCardPassiveInfo().front().get();
}

// The bounty that drops what the card's first passive costs at its level: passive level, passive item, the
// item's resource, and its first where-to-get row; 0 where the chain breaks.
std::int32_t SourceBounty(const pb::DCardInfo& card) {
  // For example, a level row naming passive item 1, which costs item 50, whose resource 500 has
  // typePar 1 in its row 1, gives bounty 1. Only the first sub-row is followed at both steps, so a
  // second cost of the same level is not looked at.
  const pb::DCardPassiveInfo* passive = FirstPassive(card);
  if (!passive || !card.dBaseInfo()) return 0;
  const auto level =
      ConfCardPassiveLevel::Get(card.dBaseInfo()->cardSn(), passive->several(), passive->passiveLv());
  if (!level || level->confCardPassiveLevelsub().empty()) return 0;
  const auto passiveItem =
      ConfCardPassiveItem::Get(level->confCardPassiveLevelsub().begin()->cardPassiveItemSn());
  if (!passiveItem || passiveItem->confCardPassiveItemsub().empty()) return 0;
  const auto item = ConfItem::Get(passiveItem->confCardPassiveItemsub().begin()->costItemSn());
  const auto source = item ? ConfResourceGet::Get(item->resourceSn(), 1) : nullptr;
  return source ? source->typePar() : 0;
}

}  // namespace

void BountyMapPanel::OnInit() {
  BasePanel::OnInit();
  m_mapList = BindList<BountyMapItem>(*this, "m_mapList");
  txtName = FindWidget<engine::ui::Text>("txtName");
  srMap = FindWidget<engine::ui::ScrollRect>("srMap");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BountyMapPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyMapCtrl::Init() {
  m_panel = static_cast<BountyMapPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyMapCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const std::string names = LocText::GetLocString("bountyTypeNames");
  // Without a "|" find gives npos and substr keeps the whole text.
  SetText(m_panel->txtName, names.substr(0, names.find('|')));
  const std::int32_t guideSn = ResourceModule::Instance().GuideBountySn();
  const auto& table = ConfBounty::array();
  // An index into the whole table, not into the listed rows; the scroll position below is measured
  // on the same table.
  std::optional<std::size_t> guideIndex;
  std::vector<std::any> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& bounty = table[i];
    if (bounty->sn() == guideSn) guideIndex = i;
    if (bounty->unlockStageSn() == 0 || ConfStage::Get(bounty->unlockStageSn())) rows.emplace_back(bounty);
  }
  ShowRows(m_panel->m_mapList, rows);
  if (guideIndex) {
    // Runs from 1 for the first bounty down to 1 ÷ N for the last: with ten bounties the third has
    // index 2 and gets (10 − 2) ÷ 10 = 0.8. N cannot be 0 here, since guideIndex is set only from
    // a table row.
    const float position = static_cast<float>(table.size() - *guideIndex) / static_cast<float>(table.size());
    AfterSeconds<BountyMapPanel>(BountyMapPanel::kGuideDelay, [position](BountyMapPanel& view) {
      if (view.srMap) view.srMap->setNormalizedPosition({view.srMap->normalizedPosition().x, position});
    });
  }
  // Must stay below ShowRows: the rows compare this value with their own sn to show goGuide. It is
  // cleared even when no bounty matched.
  ResourceModule::Instance().setGuideBountySn(0);
}

// Sorts before it picks, so the cap drops the matches of lowest quality and level. Each row update
// calls this and sorts the player's cards afresh.
std::vector<std::shared_ptr<pb::DCardInfo>> BountyMapCtrl::MatchingCards(const ConfBounty& bounty) {
  std::vector<std::shared_ptr<pb::DCardInfo>> cards;
  for (const auto& card : CardModule::Instance().MyCards()) {
    // The comparator below dereferences FirstPassive unchecked, so this filter has to come before
    // the sort.
    if (card && FirstPassive(*card)) cards.push_back(card);
  }
  const auto quality = [](const pb::DCardInfo& card) {
    const auto star = StarRow(card);
    return star ? star->quality() : 0;
  };
  // Quality descending, then passive level descending; a card without a star row counts as quality
  // 0. Being stable, the sort leaves equal cards in the order of MyCards.
  std::stable_sort(cards.begin(), cards.end(), [&quality](const auto& a, const auto& b) {
    if (quality(*a) != quality(*b)) return quality(*a) > quality(*b);
    return FirstPassive(*a)->passiveLv() > FirstPassive(*b)->passiveLv();
  });
  std::vector<std::shared_ptr<pb::DCardInfo>> matching;
  for (const auto& card : cards) {
    if (matching.size() == BountyMapPanel::kMaxCards) break;
    if (SourceBounty(*card) == bounty.sn()) matching.push_back(card);
  }
  return matching;
}

bool BountyMapItem::IsLocked(const ConfBounty& bounty) {
  // Strictly below: with CurAwardRepSn at 1, a bounty of stage 1 is open and one of stage 2 is
  // locked.
  return PlayerModule::Instance().CurAwardRepSn() < bounty.unlockStageSn();
}

void BountyMapItem::Bind() {
  // RegisterEvent and UpdateData both call this, so whichever runs first does the lookup. The copy
  // constructor leaves m_bound false, which makes a cloned row find its own widgets instead of the
  // template's.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  if (engine::GameObject* list = FindNamed(root, "m_cardList")) {
    m_cardList = list->GetComponent<UIList>();
    if (!m_cardList) m_cardList = list->AddComponent<UIList>();
    m_cardList->InitTemplete<BountyMapCardItem>();
  }
  m_btn = FindNamedWidget<engine::ui::Button>(root, "m_btn");
  m_lockGo = FindNamed(root, "m_lockGo");
  txtCost = FindNamedWidget<engine::ui::Text>(root, "txtCost");
  imgBg = FindNamedWidget<engine::ui::Image>(root, "imgBg");
  goInfo = FindNamed(root, "goInfo");
  goGuide = FindNamed(root, "goGuide");
  txtUnlock = FindNamedWidget<engine::ui::Text>(root, "txtUnlock");
  imgCost = FindNamedWidget<engine::ui::Image>(root, "imgCost");
}

void BountyMapItem::RegisterEvent() {
  Bind();
  m_click = BindClick(m_btn, this, [this] { OnClick(); });
}

void BountyMapItem::UpdateData(const std::any& data) {
  Bind();
  const auto* bounty = std::any_cast<std::shared_ptr<const ConfBounty>>(&data);
  // The pointer form of any_cast gives null for any other type, and the row then keeps what it
  // showed before.
  if (!bounty || !*bounty) return;
  m_cfgBounty = *bounty;
  SetText(m_nameLb, m_cfgBounty->name());
  // Kept for OnClick, which goes by the lock as it was at the last update.
  m_lock = IsLocked(*m_cfgBounty);
  SetShown(m_lockGo, m_lock);
  SetShown(goInfo, !m_lock);
  SetText(txtCost, std::to_string(m_cfgBounty->consumeAct()));
  if (m_lock) {
    SetShown(txtUnlock, false);
    // Only the next bounty to unlock tells its condition.
    const auto& table = ConfBounty::array();
    const auto firstLocked =
        std::find_if(table.begin(), table.end(), [](const auto& row) { return row && IsLocked(*row); });
    if (firstLocked != table.end() && (*firstLocked)->sn() == m_cfgBounty->sn()) {
      const auto stage = ConfStage::Get(m_cfgBounty->unlockStageSn());
      SetText(txtUnlock,
              LocText::GetLocString("Code_BountyMapItem_1", stage ? stage->name() : std::string()));
      SetShown(txtUnlock, true);
    }
  }
  if (const auto act = ConfItem::Get(kActItem)) widgets::LoadSprite(imgCost, act->icon());
  const std::int32_t guide = ResourceModule::Instance().GuideBountySn();
  SetShown(goGuide, guide >= 1 && guide == m_cfgBounty->sn());
  SceneObjectUtils::SetImageGray(imgBg, m_lock);
  const auto cards = BountyMapCtrl::MatchingCards(*m_cfgBounty);
  ShowRows(m_cardList, std::vector<std::any>(cards.begin(), cards.end()));
}

void BountyMapItem::OnClick() {
  if (m_lock || !m_cfgBounty) return;
  PanelManager::Instance().Open(PanelRegistry::Find("BountyMapDetailPanel"), m_cfgBounty);
}

void BountyMapCardItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  txtPassiveLv = FindNamedWidget<engine::ui::Text>(root, "txtPassiveLv");
}

void BountyMapCardItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

void BountyMapCardItem::UpdateData(const std::any& data) {
  Bind();
  const auto* card = std::any_cast<std::shared_ptr<pb::DCardInfo>>(&data);
  m_data = card ? *card : nullptr;
  if (!m_data || !m_data->dBaseInfo()) return;
  const auto config = ConfCard::Get(m_data->dBaseInfo()->cardSn());
  const auto star = StarRow(*m_data);
  if (!config || !star) return;
  widgets::LoadSpriteAsync(imgIcon, star->icon());
  widgets::LoadSpriteAsync(imgQuality,
                           CardModule::GetQualityImg(star->quality(), star->star(), config->cardType()));
  bool gray = CardModule::Instance().GetMyCardInfo(m_data->dBaseInfo()->cardSn()) == nullptr;
  const pb::DCardPassiveInfo* passive = FirstPassive(*m_data);
  // Without a passive the level text is left alone and only a missing card can grey the row.
  if (!isUpgerad && passive) {
    SetText(txtPassiveLv, std::to_string(passive->passiveLv()));
    gray = gray || passive->passiveLv() >= star->maxPassiveLv();
  }
  SceneObjectUtils::SetGameObjectGray(gameObject(), gray);
}

void BountyMapCardItem::OnItemClick() {
  if (!m_data) return;
  if (const pb::DCardPassiveInfo* passive = FirstPassive(*m_data)) {
    const auto star = StarRow(*m_data);
    // Without a star row the top level is unknown, and the press ends here without opening the
    // detail.
    if (!star) return;
    SetText(txtPassiveLv, std::to_string(passive->passiveLv()));
    if (passive->passiveLv() >= star->maxPassiveLv())
      PopupManager::ShowTips(LocText::GetLocString("Code_BountyMapCardItem_1"));
  }
  widgets::OpenScreen("CardDetailPanel", m_data);
}

}  // namespace game
