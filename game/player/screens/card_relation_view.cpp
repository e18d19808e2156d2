/*
 * Draws the fetter rows, sorts them for the tab, and fills the level-up show. CardRelationView
 * turns the fetters of CardModule into sorted shared records, and each CardRelationItem holds its
 * record and draws from it. Both judge a fetter by the same comparison: its level against the
 * lowest star among its members, and each member's star against the star whose gold was claimed. A
 * click only sends a request; the rows change when Card_RelationChange makes a shown view redraw
 * them. A row must find its widgets before it can draw, so both of its entry points call Bind
 * first.
 */
#include "game/player/screens/card_relation_view.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "game/config/conf_card_fetter.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace {

using Fetter = std::shared_ptr<pb::DCardFetterInfo>;

// The row of the fetter's level, level 0 while it is inactive; logged when missing.
std::shared_ptr<const ConfCardFetter> LevelRow(const pb::DCardFetterInfo& fetter) {
  // An inactive fetter has level -1 but no row of its own, so it borrows the name, stats and
  // members of level 0.
  const std::int32_t level = std::max(0, fetter.fetterStarLv());
  auto row = ConfCardFetter::Get(fetter.fetterSn(), level);
  if (!row) GameLog::Dev().Error("CardFetter {0} has no row at level {1}", fetter.fetterSn(), level);
  return row;
}

// Gives the card sns in table order, which is also the order of the cells and claim buttons. A
// null row gives an empty list, so callers need no check of their own.
std::vector<std::int32_t> Members(const std::shared_ptr<const ConfCardFetter>& row) {
  std::vector<std::int32_t> members;
  if (row) {
    for (const auto& member : row->confCardFettersub()) members.push_back(member.cardSn());
  }
  return members;
}

// The owned card's star, -1 when the player does not own it.
std::int32_t MemberStar(std::int32_t cardSn) {
  // Not owned must stay below star 0: an owned card at star 0 can activate a fetter at level -1
  // (-1 < 0), a card the player lacks cannot (-1 < -1 is false).
  const auto card = CardModule::Instance().GetMyCardInfo(cardSn);
  return card ? cards::StarOf(*card) : -1;
}

// The highest star whose gold the member claimed, -1 when none was.
std::int32_t ClaimedStar(const pb::DCardFetterInfo& fetter, std::int32_t cardSn) {
  for (const auto& draw : fetter.starDraw()) {
    if (draw && draw->cardSn() == cardSn) return draw->drawStar();
  }
  return -1;
}

// The first stat of hit points, attack and defence that is at least 1, with its icon; false without one.
bool DrawStat(const ConfCardFetter& row, const std::array<const char*, 3>& icons, engine::ui::Image* image,
              engine::ui::Text* number) {
  // The order here must match the icon arrays. Stats of 0, 12 and 5 draw "+12" with icons[1], and
  // the 5 is not shown.
  const std::array<std::int32_t, 3> stats = {row.addHp(), row.addAtk(), row.addDef()};
  for (std::size_t i = 0; i < stats.size(); ++i) {
    if (stats[i] < 1) continue;
    widgets::LoadSprite(image, icons[i]);
    SetText(number, "+" + std::to_string(stats[i]));
    return true;
  }
  return false;
}

constexpr std::array<const char*, 3> kRowStatIcons = {"gemstone_img_0017", "gemstone_img_0015",
                                                      "gemstone_img_0016"};
constexpr std::array<const char*, 3> kShowStatIcons = {"common_img_0092", "common_img_0090",
                                                       "common_img_0091"};

// Reuses the object's list or adds one, and sets CardItemSelect as its cell type, the type
// OnCardClick casts a clicked cell to.
UIList* MemberList(engine::GameObject* object) {
  if (!object) return nullptr;
  UIList* list = object->GetComponent<UIList>();
  if (!list) list = object->AddComponent<UIList>();
  list->InitTemplete<CardItemSelect>();
  return list;
}

}  // namespace

// CardRelationItem

void CardRelationItem::Bind() {
  // RegisterEvent and UpdateData both come here, in either order. Without the guard a second pass
  // would append every claim button again and break the match between button and member. The copy
  // constructor copies only the base, so a cloned row starts unbound and finds its own widgets.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_activeGo = FindNamed(root, "m_activeGo");
  m_inactiveGo = FindNamed(root, "m_inactiveGo");
  m_levelLb = FindNamedWidget<engine::ui::Text>(root, "m_levelLb");
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_propImg = FindNamedWidget<engine::ui::Image>(root, "m_propImg");
  m_propNumLb = FindNamedWidget<engine::ui::Text>(root, "m_propNumLb");
  m_upgradeBtn = FindNamedWidget<engine::ui::Button>(root, "m_upgradeBtn");
  m_maxLevelGo = FindNamed(root, "m_maxLevelGo");
  m_cardList = MemberList(FindNamed(root, "m_cardList"));
  if (engine::GameObject* buttons = FindNamed(root, "m_getGoldBtns")) {
    // The order of the children decides which member a button serves: the first button is member
    // 0, the next member 1. A child without a Button takes no index.
    for (engine::Transform* child : buttons->transform()->children()) {
      if (auto* button = child->gameObject()->GetComponent<engine::ui::Button>())
        m_getGoldBtns.push_back(button);
    }
  }
}

void CardRelationItem::RegisterEvent() {
  Bind();
  if (m_cardList) m_cardList->onItemClick = [this](UIListItem* item) { OnCardClick(item); };
  m_connections.Add(BindClick(m_upgradeBtn, this, [this] { OnUpgradeClick(); }));
  for (std::size_t i = 0; i < m_getGoldBtns.size(); ++i) {
    // Captured by value, so that each handler keeps its own index after the loop has moved on.
    const auto index = static_cast<std::int32_t>(i);
    m_connections.Add(BindClick(m_getGoldBtns[i], this, [this, index] { SendGetGoldMsg(index); }));
  }
}

void CardRelationItem::UpdateData(const std::any& data) {
  Bind();
  // The cast needs the exact type, a shared_ptr to a non-const DCardFetterInfo; a raw pointer or a
  // pointer to const would not match.
  const auto* fetter = std::any_cast<Fetter>(&data);
  if (!fetter || !*fetter) return;
  // The row shares the record and does not copy it, so a later RefreshInfo reads whatever the
  // record holds by then.
  m_data = *fetter;
  RefreshInfo();
}

void CardRelationItem::RefreshInfo() {
  if (!m_data) return;
  const std::int32_t level = m_data->fetterStarLv();
  SetShown(m_activeGo, level >= 0);
  SetShown(m_inactiveGo, level < 0);
  SetText(m_levelLb, std::to_string(level));
  const auto row = LevelRow(*m_data);
  if (row) {
    SetText(m_nameLb, row->name());
    DrawStat(*row, kRowStatIcons, m_propImg, m_propNumLb);
  }
  // Must run even without a row: Members is then empty, which clears the cells and hides every
  // claim button.
  const std::int32_t lowestStar = RefreshCardList(Members(row));
  // Without its row the fetter offers no level-up: nothing says what it would be.
  SetShown(m_upgradeBtn, row && level < lowestStar);
  // At level 4 this looks for row 5 and shows the marker when there is none. An inactive fetter
  // looks for row 0.
  SetShown(m_maxLevelGo, ConfCardFetter::Get(m_data->fetterSn(), level + 1) == nullptr);
}

// Needs m_data to be set, which RefreshInfo has checked. It starts from INT_MAX so that the first
// member's star replaces it; stars 3, 1 and 2 return 1, and an empty list returns INT_MAX.
std::int32_t CardRelationItem::RefreshCardList(const std::vector<std::int32_t>& members) {
  std::int32_t lowestStar = INT_MAX;
  std::vector<std::any> cells;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::int32_t cardSn = members[i];
    auto cell = std::make_shared<CardItemData>();
    cell->isSelf = true;
    cell->info = CardModule::Instance().GetMyCardInfo(cardSn);
    if (!cell->info) {
      // The player has no record of this card, so a generated one gives the cell something to draw
      // and the detail panel something to open.
      cell->info = CommonUtils::GenCardInfo(cardSn);
      cell->disabled = true;
    }
    const std::int32_t star = MemberStar(cardSn);
    lowestStar = std::min(lowestStar, star);
    if (i < m_getGoldBtns.size()) {
      // Star 2 with gold claimed up to 1 shows the button (1 < 2), and claimed up to 2 hides it. A
      // member never claimed counts as -1, so star 0 already has gold, while an unowned member
      // compares -1 with -1 and has none.
      SetShown(m_getGoldBtns[i], ClaimedStar(*m_data, cardSn) < star);
    } else {
      GameLog::Dev().Error("CardFetter {0}: member {1} has no claim button", m_data->fetterSn(), i);
    }
    cells.emplace_back(std::move(cell));
  }
  // A row may be redrawn with fewer members than before, so the buttons past the last member are
  // hidden each time.
  for (std::size_t i = members.size(); i < m_getGoldBtns.size(); ++i) SetShown(m_getGoldBtns[i], false);
  ShowRows(m_cardList, cells);
  return lowestStar;
}

void CardRelationItem::OnCardClick(UIListItem* item) {
  const auto* cell = dynamic_cast<CardItemSelect*>(item);
  if (!cell || !cell->Data() || !cell->Data()->info) return;
  widgets::OpenScreen("CardDetailPanel", cell->Data()->info);
}

void CardRelationItem::OnUpgradeClick() {
  if (m_data) SendCardFetterActive(m_data->fetterSn());
}

void CardRelationItem::SendGetGoldMsg(std::int32_t index) {
  if (!m_data) return;
  // The index was laid out from the row of the current level, so every level of a fetter must list
  // its members in the same order as level 0.
  const auto row = ConfCardFetter::Get(m_data->fetterSn(), 0);
  if (!row) {
    GameLog::Dev().Error("CardFetter {0} has no row at level 0: no gold to claim", m_data->fetterSn());
    return;
  }
  const auto* member = row->confCardFettersub().Get(static_cast<std::size_t>(index));
  if (member) SendCardStarLvDrawGold(m_data->fetterSn(), member->cardSn());
}

// CardRelationView

void CardRelationView::Init() {
  const engine::Transform* root = transform();
  m_scrollRect = FindNamedWidget<engine::ui::ScrollRect>(root, "m_scrollRect");
  if (engine::GameObject* rows = FindNamed(root, "m_relationList")) {
    m_relationList = rows->GetComponent<UIList>();
    if (!m_relationList) m_relationList = rows->AddComponent<UIList>();
    m_relationList->InitTemplete<CardRelationItem>();
  }
  RegMsgAndEvents();
}

void CardRelationView::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Card_RelationChange, MessengerCallback<>::Bind(this, [this] {
                      // A hidden view can skip the event, because the next Show rebuilds the list
                      // from CardModule.
                      if (m_show) RefreshList(false);
                    }));
}

void CardRelationView::Show(bool show) {
  m_show = show;
  BaseView::Show(show);
  if (!show) return;
  // The rows are built first, so that the scroll position is set on the new content.
  RefreshList(true);
  if (m_scrollRect) m_scrollRect->setNormalizedPosition({0, 1});
}

void CardRelationView::RefreshList(bool recreate) {
  if (!m_relationList) return;
  if (!recreate) {
    m_relationList->Foreach<CardRelationItem>([](CardRelationItem* row) { row->RefreshInfo(); });
    return;
  }
  // The order is worked out once per fetter and kept beside it, since GetOrder walks the members
  // and reads tables, too much to repeat in each comparison.
  std::vector<std::pair<std::int32_t, Fetter>> ordered;
  for (const auto& [sn, fetter] : CardModule::Instance().CardRelationDict()) {
    if (fetter) ordered.emplace_back(GetOrder(*fetter), fetter);
  }
  // Orders 0, 2 and 2 for the sns 5, 9 and 7 give 7, 9, 5. std::sort does not keep equal elements
  // in place, so the sn is what fixes their order.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second->fetterSn() < b.second->fetterSn();
  });
  std::vector<std::any> rows;
  for (auto& entry : ordered) rows.emplace_back(std::move(entry.second));
  ShowRows(m_relationList, rows);
}

std::int32_t CardRelationView::GetOrder(const pb::DCardFetterInfo& fetter) {
  const auto row = LevelRow(fetter);
  if (!row) return 0;
  std::int32_t lowestStar = INT_MAX;
  bool goldToClaim = false;
  for (const std::int32_t cardSn : Members(row)) {
    const std::int32_t star = MemberStar(cardSn);
    lowestStar = std::min(lowestStar, star);
    goldToClaim = goldToClaim || ClaimedStar(fetter, cardSn) < star;
  }
  // Raising the level outranks gold. Level 1 with stars 2 and 3 gives 2 whatever is claimed; level
  // 2 with the same stars gives 1 if either member has unclaimed gold, otherwise 0.
  if (fetter.fetterStarLv() < lowestStar) return 2;
  return goldToClaim ? 1 : 0;
}

// CardRelationUpgradePanel

void CardRelationUpgradePanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* lists = FindObject("m_cardLists")) {
    // Every child gets an entry, since MemberList adds a missing UIList, so a list's index stays
    // equal to the child's place.
    for (engine::Transform* child : lists->transform()->children())
      m_cardLists.push_back(MemberList(child->gameObject()));
  }
  m_levelLb = FindWidget<engine::ui::Text>("m_levelLb");
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_propImg = FindWidget<engine::ui::Image>("m_propImg");
  m_propNumLb = FindWidget<engine::ui::Text>("m_propNumLb");
}

void CardRelationUpgradeCtrl::Init() {
  // The cast is unchecked: this controller must be paired with a CardRelationUpgradePanel.
  m_panel = static_cast<CardRelationUpgradePanel*>(Panel);
  BaseCtrl::Init();
}

void CardRelationUpgradeCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* given = std::any_cast<Fetter>(&data);
  if (!given || !*given) return;
  const pb::DCardFetterInfo& fetter = **given;
  SetText(m_panel->m_levelLb, std::to_string(fetter.fetterStarLv()));
  if (const auto row = LevelRow(fetter)) {
    SetText(m_panel->m_nameLb, row->name());
    DrawStat(*row, kShowStatIcons, m_panel->m_propImg, m_panel->m_propNumLb);
  }
  // The name and stat come from the row of the reached level, the members from level 0.
  const auto firstRow = ConfCardFetter::Get(fetter.fetterSn(), 0);
  if (!firstRow)
    GameLog::Dev().Error("CardFetter {0} has no row at level 0: no members shown", fetter.fetterSn());
  const std::vector<std::int32_t> members = Members(firstRow);
  // Fetters of fewer than two members have no list.
  const std::size_t listIndex = members.size() >= 2 ? members.size() - 2 : SIZE_MAX;
  // Three members pick list 1. SIZE_MAX equals no index, so every list is then hidden. The lists
  // not chosen are hidden on each show, as an earlier fetter may have used one.
  for (std::size_t i = 0; i < m_panel->m_cardLists.size(); ++i) {
    UIList* list = m_panel->m_cardLists[i];
    if (!list) continue;
    SetShown(list->gameObject(), i == listIndex);
    if (i != listIndex) continue;
    std::vector<std::any> cells;
    for (const std::int32_t cardSn : members) {
      auto cell = std::make_shared<CardItemData>();
      cell->isSelf = true;
      cell->info = CardModule::Instance().GetMyCardInfo(cardSn);
      cells.emplace_back(std::move(cell));
    }
    ShowRows(list, cells);
  }
}

}  // namespace game
