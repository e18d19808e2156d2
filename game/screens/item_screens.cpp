/*
 * Fills four screens from item config and the player's held items: the bag, an item's tips, the
 * use dialog and a reward preview. Panels find their widgets and forward clicks to their
 * controller, which unpacks the data given on show and writes the texts, buttons and rows. An item
 * leads from the tips to the use dialog as a shared config pointer. Merging and using only queue a
 * packet; the bag is redrawn by the item update event, and the tips close on a successful merge
 * reply.
 */
#include "game/screens/item_screens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/config/conf_item.h"
#include "game/config/conf_resource_get.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kKeptElsewhere = 2;

// Both fields must match: a type 1 item without value 1 is an ordinary item, and its use count is
// not capped.
bool IsStamina(const ConfItem& item) { return item.type() == 1 && item.value() == 1; }

// The function a source's type needs before it is listed; none for the others.
std::optional<pb::EMod> SourceFunction(std::int32_t type) {
  switch (type) {
    case 2:
      return pb::EMod::ModBounty;
    case 3:
      return pb::EMod::ModCardLottery;
    case 4:
      return pb::EMod::ModHome;
    case 6:
      return pb::EMod::ModRecharge;
    default:
      return std::nullopt;
  }
}

}  // namespace

void BagPanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<PackageItem>(*this, "m_list");
  m_scrollRect = FindWidget<engine::ui::ScrollRect>("m_scrollRect");
}

void BagCtrl::Init() {
  m_panel = static_cast<BagPanel*>(Panel);
  BaseCtrl::Init();
}

void BagCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Card_OnItemUpdate, MessengerCallback<>::Bind(this, [this] { Refill(); }));
}

void BagCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Refill();
  // Done on show only, after the rows exist; the refill on an item update does not set the scroll
  // position.
  if (m_panel->m_scrollRect) m_panel->m_scrollRect->setNormalizedPosition({0, 1});
}

void BagCtrl::Refill() {
  struct Held {
    std::shared_ptr<const ConfItem> item;
    std::int32_t num;
  };
  std::vector<Held> held;
  for (const CardModule::Item& bagItem : CardModule::Instance().Items()) {
    if (!bagItem) continue;
    // An item without a config row stays in the list with a null config, so the sort below has to
    // allow for it.
    held.push_back({ConfItem::Get(bagItem->itemSn()), bagItem->num()});
  }
  const auto order = [](const Held& entry) { return entry.item ? entry.item->order() : 0; };
  // Not a stable sort: items with equal order may land either way round. Those without config
  // count as 0 and come before positive orders.
  std::sort(held.begin(), held.end(), [&](const Held& a, const Held& b) { return order(a) < order(b); });
  std::vector<std::any> rows;
  for (const Held& entry : held) rows.emplace_back(PackageItemData{entry.item, entry.num, true, true});
  ShowRows(m_panel->m_list, rows);
}

void ItemTipsPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* cell = FindObject("item")) {
    item = cell->GetComponent<PackageItem>();
    if (!item) item = cell->AddComponent<PackageItem>();
  }
  txtName = FindWidget<engine::ui::Text>("txtName");
  // Must be found before txtNum, whose search starts at this object; without goNum, txtNum stays
  // null.
  goNum = FindObject("goNum");
  // The cell has a count text of the same name.
  txtNum = goNum ? FindNamedWidget<engine::ui::Text>(goNum->transform(), "txtNum") : nullptr;
  txtMyNum = FindWidget<engine::ui::Text>("txtMyNum");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  btnMerge = FindWidget<engine::ui::Button>("btnMerge");
  btnUse = FindWidget<engine::ui::Button>("btnUse");
  goResource = FindObject("goResource");
  lstAllResources = BindList<ResourceItem>(*this, "lstAllResources");
  goMy = FindObject("goMy");
  auto tips = [this] { return static_cast<ItemTipsCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnMerge, this, [tips] { tips()->OnMerge(); }));
  m_clicks.Add(BindClick(btnUse, this, [tips] { tips()->OnUse(); }));
}

void ItemTipsPanel::OnDeInit() {
  // The click handlers capture this panel, so they are dropped before the base tears it down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ItemTipsCtrl::Init() {
  m_panel = static_cast<ItemTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void ItemTipsCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCCardMerge,
                  MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) {
                    // A failed merge leaves the tips open, so the player can press again.
                    if (MsgHandler::As<pb::SCCardMerge>(m)->result()) ClosePanel();
                  }));
}

void ItemTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for data of another type instead of throwing. m_item
  // is then cleared, which also turns OnMerge and OnUse into no-ops.
  const auto* tips = std::any_cast<ItemTipsData>(&data);
  m_item = tips ? tips->item : nullptr;
  if (!m_item) return;
  const ConfItem& item = *m_item;
  if (m_panel->item) m_panel->item->Init(m_item, -1, false);
  SetText(m_panel->txtDesc, item.desc());
  if (m_panel->txtName) {
    m_panel->txtName->setText(item.name());
    m_panel->txtName->setColor(QualityConst::GetColor(item.quality()));
  }
  SetShown(m_panel->goNum, tips->showCount);
  SetText(m_panel->txtNum, std::to_string(tips->count));
  SetShown(m_panel->goMy, item.type() != kKeptElsewhere);
  SetText(m_panel->txtMyNum, CommonUtils::FormatNumber(CommonUtils::GetItemNum(item.sn())));
  // The held count is not compared with the cost here; the merge reply decides whether it worked.
  SetShown(m_panel->btnMerge, tips->owned && item.costItemNum() > 0);
  SetShown(m_panel->btnUse, tips->owned && item.value() > 0);
  ShowSources(item);
}

void ItemTipsCtrl::ShowSources(const ConfItem& item) {
  SetShown(m_panel->goResource, item.resourceSn() > 0);
  std::vector<std::shared_ptr<const ConfResourceGet>> sources;
  if (item.resourceSn() > 0) {
    // Indices start at 1 and must have no gaps. With rows 1, 2, 3 and 5, the lookup of 4 ends the
    // loop and row 5 is never reached. A source that is locked is skipped without ending the loop.
    for (std::int32_t index = 1;; ++index) {
      auto source = ConfResourceGet::Get(item.resourceSn(), index);
      if (!source) break;
      const auto needs = SourceFunction(source->type());
      if (!needs || PlayerModule::Instance().HasFun(*needs, true)) sources.push_back(std::move(source));
    }
  }
  // Stable, so sources with equal order keep their index order.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  // Runs for an item without sources too, passing an empty list so that the previous item's rows
  // do not remain.
  ShowRows(m_panel->lstAllResources, std::vector<std::any>(sources.begin(), sources.end()));
}

void ItemTipsCtrl::OnMerge() {
  if (!m_item) return;
  auto merge = std::make_shared<pb::CSCardMerge>();
  merge->setItemSn(m_item->sn());
  ConnectAPI::QueuePacket(merge);
}

void ItemTipsCtrl::OnUse() {
  if (!m_item) return;
  // The dialog unpacks exactly a shared_ptr<const ConfItem>; a pointer of another type would leave
  // it without an item.
  widgets::OpenScreen("UseItemPanel", m_item);
  ClosePanel();
}

void UseItemPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_icon = FindWidget<engine::ui::Image>("m_icon");
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_ownNumLb = FindWidget<engine::ui::Text>("m_ownNumLb");
  m_descLb = FindWidget<engine::ui::Text>("m_descLb");
  m_useNumLb = FindWidget<engine::ui::Text>("m_useNumLb");
  m_incBtn = FindWidget<engine::ui::Button>("m_incBtn");
  m_decBtn = FindWidget<engine::ui::Button>("m_decBtn");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  auto use = [this] { return static_cast<UseItemCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [use] { use()->ClosePanel(); }));
  m_clicks.Add(BindClick(m_incBtn, this, [use] { use()->OnInc(); }));
  m_clicks.Add(BindClick(m_decBtn, this, [use] { use()->OnDec(); }));
  m_clicks.Add(BindClick(m_okBtn, this, [use] { use()->OnOk(); }));
}

void UseItemPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void UseItemCtrl::Init() {
  m_panel = static_cast<UseItemPanel*>(Panel);
  BaseCtrl::Init();
}

// Rounds up, so the last item may overshoot the maximum. With a maximum of 200, stamina 150 and 30
// per item, the room is 50, 50 / 30 is about 1.67 and the cap is 2, ending at 210. At or above the
// maximum the cap is 0.
std::int32_t UseItemCtrl::StaminaCap(const ConfItem& item, std::int64_t stamina) {
  if (item.addValue() <= 0) {
    GameLog::Dev().Warning("UseItemPanel: stamina item {0} adds {1}; it cannot be used", item.sn(),
                           item.addValue());
    return 0;
  }
  // Computed in double so that the division keeps its fraction for ceil; whole-number division
  // would turn 50 / 30 into 1.
  const double room = std::max<double>(
      0, static_cast<double>(ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActBuyMax)) -
             static_cast<double>(stamina));
  return static_cast<std::int32_t>(std::ceil(room / item.addValue()));
}

void UseItemCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* item = std::any_cast<std::shared_ptr<const ConfItem>>(&data);
  m_item = item ? *item : nullptr;
  if (!m_item) return;
  widgets::LoadSprite(m_panel->m_icon, m_item->icon());
  SetText(m_panel->m_nameLb, m_item->name());
  SetText(m_panel->m_descLb, m_item->desc());
  // Read once per show; this is the upper limit OnInc uses until the dialog is shown again.
  m_held = CardModule::Instance().GetItemNum(m_item->sn());
  SetText(m_panel->m_ownNumLb, std::to_string(m_held));
  // Goes through SetCount, so a stamina item opens at 0 when there is no room.
  SetCount(1);
}

// Applies only the stamina cap, reading the current stamina on each call. The held limit and the
// lower limit of 1 belong to OnInc and OnDec.
void UseItemCtrl::SetCount(std::int32_t count) {
  if (m_item && IsStamina(*m_item))
    count = std::min(count, StaminaCap(*m_item, CommonUtils::GetMoney(pb::EMoney::Act)));
  m_count = count;
  SetText(m_panel->m_useNumLb, std::to_string(m_count));
}

void UseItemCtrl::OnInc() {
  // The cap can still undo the step: with 5 held and a cap of 2, going from 2 to 3 is cut back to
  // 2.
  if (m_count < m_held) SetCount(m_count + 1);
}

void UseItemCtrl::OnDec() {
  if (m_count > 1) SetCount(m_count - 1);
}

void UseItemCtrl::OnOk() {
  // A count of 0, as for a stamina item with no room, sends nothing, but the dialog closes all the
  // same.
  if (m_item && m_count > 0) {
    auto use = std::make_shared<pb::CSItemUse>();
    use->setItemSn(m_item->sn());
    use->setItemNum(m_count);
    ConnectAPI::QueuePacket(use);
  }
  ClosePanel();
}

void TreasureBoxPreviewPanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<ProduceItem>(*this, "m_list");
}

void TreasureBoxPreviewCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&data);
  // Data of another type leaves the list as it was.
  if (!produces) return;
  ShowRows(static_cast<TreasureBoxPreviewPanel*>(Panel)->m_list,
           std::vector<std::any>(produces->begin(), produces->end()));
}

}  // namespace game
