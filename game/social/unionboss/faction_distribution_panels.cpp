/*
 * Drives three linked screens over one clothing sn, which travels from the distribution screen to
 * the confirmation and the result in the payload each is opened with. The distribution controller
 * keeps no copy of the union's data: ShowInfo reads members, waiting clothes, rights and config
 * afresh and redraws everything from them. Clicks either queue a request or open the next screen,
 * and the view changes when a reply or the union event arrives. The allocation reply is handled by
 * two controllers at once, so a change to one handler has to be weighed against the other.
 */
#include "game/social/unionboss/faction_distribution_panels.h"

#include <algorithm>

#include "game/config/conf_clothing.h"
#include "game/config/conf_item.h"
#include "game/gear/fashion_module.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_member_items.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/rescue_town_shop_panel.h"
#include "game/social/unionboss/union_boss_rules.h"
#include "game/social/unionboss/union_of.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/union_boss_loot.msg.h"

namespace game {

using unionboss::Union;

namespace {

// The name is taken from the sub-row FashionModule picks for this row, not from the clothing row
// itself. An unknown sn or a row without a sub-row gives an empty string, so callers can pass 0.
std::string ClothingName(std::int32_t sn) {
  const auto row = ConfClothing::Get(sn);
  const auto* sub = row ? FashionModule::Instance().PlayerSubRow(*row) : nullptr;
  return sub ? sub->name() : std::string();
}

// Both the member and its human base may be null; either case yields an empty name instead of a
// crash.
std::string MemberName(const std::shared_ptr<pb::DUnionMember>& member) {
  return member && member->dHumanBase() ? member->dHumanBase()->name() : std::string();
}

// Serves the requests whose sole field set here is the clothing sn. It returns once the packet is
// queued and touches no local state, so the screen stays as it was until the reply is handled.
template <class TRequest>
void SendFor(std::int32_t clothingSn) {
  auto msg = std::make_shared<TRequest>();
  msg->setClothingSn(clothingSn);
  ConnectAPI::QueuePacket(std::move(msg));
}

// A reply's refusal as its tip; true when it was one.
bool Refused(std::int32_t resultCode) {
  // Zero means success; any other code is itself the tip to show, so 5 calls ShowTips(5) and
  // returns true.
  if (resultCode == 0) return false;
  PopupManager::ShowTips(resultCode);
  return true;
}

}  // namespace

// The distribution screen

void FactionDistributionPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* heading = FindObject("item")) {
    // A component already on the object is reused and one is added only if it is missing, so a
    // second one is not stacked on top. Without the "item" object the pointer stays null, which
    // ShowInfo checks for.
    item = heading->GetComponent<AllocationClothingItem>();
    if (!item) item = heading->AddComponent<AllocationClothingItem>();
  }
  btnRecv = FindWidget<engine::ui::Button>("btnRecv");
  goExchange = FindObject("goExchange");
  btnExchange = FindWidget<engine::ui::Button>("btnExchange");
  txtExchangePrice = FindWidget<engine::ui::Text>("txtExchangePrice");
  txtNeed = FindWidget<engine::ui::Text>("txtNeed");
  lstMembers = BindList<FactionCPMemberItem>(*this, "lstMembers");
  goSell = FindObject("goSell");
  btnSell = FindWidget<engine::ui::Button>("btnSell");
  txtSellPrice = FindWidget<engine::ui::Text>("txtSellPrice");
  imgMoney1 = FindWidget<engine::ui::Image>("imgMoney1");
  imgMoney2 = FindWidget<engine::ui::Image>("imgMoney2");
  // The lambdas capture this raw pointer, so they must not outlive the controller; OnDeInit drops
  // them. The cast is unchecked and relies on the panel being paired with this controller type.
  auto* ctrl = static_cast<FactionDistributionCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnRecv, this, [ctrl] { ctrl->OnRecvClick(); }));
  m_clicks.Add(BindClick(btnExchange, this, [ctrl] { ctrl->OnExchangeClick(); }));
  m_clicks.Add(BindClick(btnSell, this, [ctrl] { ctrl->OnSellClick(); }));
  if (lstMembers) lstMembers->onItemClick = [ctrl](UIListItem* row) { ctrl->OnMemberClick(row); };
}

void FactionDistributionPanel::OnDeInit() {
  m_clicks.Clear();
  // This callback is assigned directly and is not held by m_clicks, so clearing m_clicks would
  // leave it in place with its captured controller pointer.
  if (lstMembers) lstMembers->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void FactionDistributionCtrl::Init() {
  // Set before the base Init, so anything that runs from there can already use m_panel.
  m_panel = static_cast<FactionDistributionPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionDistributionCtrl::RegMsgAndEvents() {
  // ShowInfo is the listener for this event, so it must never broadcast the same event itself, or
  // the two would call each other without end.
  EHandler.RegEvent(GameEvent::Union_BossClothingsChange,
                    MessengerCallback<>::Bind(this, [this] { ShowInfo(); }));
  EHandler.RegMsg(pb::MsgDef::SCUnionBossRecvClothing,
                  On<pb::SCUnionBossRecvClothing>(this, [this](const auto& msg) {
                    // A refused receive shows its tip and stops here: no redraw, no announcement
                    // and no new-clothes screen.
                    if (Refused(msg->resultCode())) return;
                    ShowInfo();
                    Messenger::Broadcast(GameEvent::Union_BossClothingsChange);
                    widgets::OpenScreen("NewClothesPanel", m_clothingSn);
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionBossAllocation,
                  On<pb::SCUnionBossAllocation>(this, [this](const auto& msg) {
                    if (!Refused(msg->resultCode())) ShowInfo();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionBossClothingExchange,
                  On<pb::SCUnionBossClothingExchange>(this, [this](const auto& msg) {
                    if (!Refused(msg->resultCode())) ShowInfo();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionBossClothingSell,
                  On<pb::SCUnionBossClothingSell>(this, [this](const auto& msg) {
                    if (Refused(msg->resultCode())) return;
                    // The amount shown is not read from the reply. It is worked out from the
                    // config row of the piece on screen, so a sellNum of 50 shows 50 of the union
                    // money item, and a missing row shows 0.
                    const auto row = ConfClothing::Get(m_clothingSn);
                    auto money = std::make_shared<pb::DProduce>();
                    money->setSn(union_boss::kUnionMoneyItem);
                    money->setNum(row ? row->sellNum() : 0);
                    widgets::OpenScreen("GetBootyPanel", std::vector<std::shared_ptr<pb::DProduce>>{money});
                    ShowInfo();
                  }));
}

void FactionDistributionCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for any type other than exactly std::int32_t, so an
  // opener passing a different integer type ends up with sn 0.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_clothingSn = sn ? *sn : 0;
  ShowInfo();
}

int FactionDistributionCtrl::getCurNum() const { return AllocationClothingItem::getCurNum(m_clothingSn); }

void FactionDistributionCtrl::ShowInfo() {
  if (m_panel->item) m_panel->item->UpdateData(m_clothingSn);
  // Members only: an applicant lacking the piece must not let union money be spent on one.
  const int need = Union().getNeedNum(m_clothingSn);
  // The list holds clothing sns, and finding this one in it is what counts as a copy waiting for
  // the player.
  const auto& mine = Union().MyClothings();
  const bool waiting = std::find(mine.begin(), mine.end(), m_clothingSn) != mine.end();
  const bool mayAllot = Union().HasRight(pb::EUnionRights::Rights_Allot);
  // The four visibility flags come from this one call and are applied below unchanged. A new
  // condition for a button belongs in the rule, not in the SetShown lines.
  const union_boss::DistributionOffer offer = union_boss::Distribution(need, getCurNum(), waiting, mayAllot);
  SetText(m_panel->txtNeed, std::to_string(need));
  SetShown(m_panel->goExchange, offer.exchange);
  SetShown(m_panel->btnRecv, offer.receive);
  SetShown(m_panel->goSell, offer.sellGroup);
  SetShown(m_panel->btnSell, offer.sell);

  // Null entries and non-regular members are dropped before pairing, so the two sides of a row are
  // filled without gaps from them. With no member list the vector stays empty and the list is
  // shown with no rows.
  FactionModule::Members regulars;
  if (const auto& all = Union().allMembers()) {
    std::copy_if(all->begin(), all->end(), std::back_inserter(regulars),
                 [](const auto& member) { return member && member->isRegulars(); });
  }
  // SplitMembers is given the address of a local vector, which lives until the end of ShowInfo.
  const auto pairs = FactionModule::SplitMembers(&regulars);
  ShowRows(m_panel->lstMembers, std::vector<std::any>(pairs.begin(), pairs.end()));
  // Must follow ShowRows: the row data carries members but not the clothing, so the sn is handed
  // to the rows once they are filled. Children that are switched off or lack the component are
  // skipped.
  if (m_panel->lstMembers) {
    for (engine::Transform* child : m_panel->lstMembers->transform()->children()) {
      auto* row = child->gameObject()->GetComponent<FactionCPMemberItem>();
      if (row && child->gameObject()->activeSelf()) row->ShowAllocationData(m_clothingSn);
    }
  }

  const auto money = ConfItem::Get(union_boss::kUnionMoneyItem);
  for (engine::ui::Image* icon : {m_panel->imgMoney1, m_panel->imgMoney2}) {
    if (money) widgets::LoadSprite(icon, money->icon());
  }
  const auto row = ConfClothing::Get(m_clothingSn);
  // The plus sign marks money gained, in contrast to the plain price below: sellNum 50 gives "+50"
  // and buyNum 80 gives "80". A missing row gives "+0" and "0".
  SetText(m_panel->txtSellPrice, "+" + std::to_string(row ? row->sellNum() : 0));
  SetText(m_panel->txtExchangePrice, std::to_string(row ? row->buyNum() : 0));
}

void FactionDistributionCtrl::OnRecvClick() { SendFor<pb::CSUnionBossRecvClothing>(m_clothingSn); }
void FactionDistributionCtrl::OnExchangeClick() { SendFor<pb::CSUnionBossClothingExchange>(m_clothingSn); }
void FactionDistributionCtrl::OnSellClick() { SendFor<pb::CSUnionBossClothingSell>(m_clothingSn); }

void FactionDistributionCtrl::OnMemberClick(UIListItem* row) {
  // A click reported with a different row type, or with a row that holds no member, is ignored.
  // The payload must be exactly a DistributionPair, since that is the type the confirmation casts
  // to.
  auto* member = dynamic_cast<FactionMemberItem*>(row);
  if (!member || !member->dMember()) return;
  widgets::OpenScreen("DistributionConfirmPanel", DistributionPair{m_clothingSn, member->dMember()});
}

// The confirmation

void DistributionConfirmPanel::OnInit() {
  BasePanel::OnInit();
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  txtClothing = FindWidget<engine::ui::Text>("txtClothing");
  txtMember = FindWidget<engine::ui::Text>("txtMember");
  auto* ctrl = static_cast<DistributionConfirmCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnOK, this, [ctrl] { ctrl->OnOKClick(); }));
}

void DistributionConfirmPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void DistributionConfirmCtrl::Init() {
  m_panel = static_cast<DistributionConfirmPanel*>(Panel);
  BaseCtrl::Init();
}

void DistributionConfirmCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCUnionBossAllocation,
                  On<pb::SCUnionBossAllocation>(this, [this](const auto& msg) {
                    // A refusal's tip is the distribution screen's; the confirmation stays for another try.
                    if (msg->resultCode() != 0 || !m_member) return;
                    // The reply is read for its code alone; the piece and the member come from the
                    // fields stored at opening. The result screen is opened before this one
                    // closes.
                    widgets::OpenScreen("DistributionResultPanel", DistributionPair{m_clothingSn, m_member});
                    ClosePanel();
                  }));
}

void DistributionConfirmCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* pair = std::any_cast<DistributionPair>(&data);
  // Both fields are reset on a wrong or empty payload, so a member from an earlier opening cannot
  // be allotted to by mistake; OnOKClick then sends nothing.
  m_clothingSn = pair ? pair->first : 0;
  m_member = pair ? pair->second : nullptr;
  SetText(m_panel->txtClothing, ClothingName(m_clothingSn));
  SetText(m_panel->txtMember, MemberName(m_member));
}

void DistributionConfirmCtrl::OnOKClick() {
  // Without a human base there is no id to address the member by, so no request goes out.
  // Otherwise the screen stays open until the reply closes it.
  if (!m_member || !m_member->dHumanBase()) return;
  auto msg = std::make_shared<pb::CSUnionBossAllocation>();
  msg->setClothingSn(m_clothingSn);
  msg->setMemberHumanId(m_member->dHumanBase()->humanId());
  ConnectAPI::QueuePacket(std::move(msg));
}

// The result

void DistributionResultPanel::OnInit() {
  BasePanel::OnInit();
  txtClothing = FindWidget<engine::ui::Text>("txtClothing");
  txtMember = FindWidget<engine::ui::Text>("txtMember");
  btnRemind = FindWidget<FCMButton>("btnRemind");
}

void DistributionResultCtrl::Init() {
  m_panel = static_cast<DistributionResultPanel*>(Panel);
  BaseCtrl::Init();
}

void DistributionResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* pair = std::any_cast<DistributionPair>(&data);
  const auto member = pair ? pair->second : nullptr;
  SetText(m_panel->txtClothing, ClothingName(pair ? pair->first : 0));
  SetText(m_panel->txtMember, MemberName(member));
  // Hidden before the checks, so a reminder left from an earlier opening does not survive the
  // early return. Nothing here shows it again; that is left to the button itself.
  SetShown(m_panel->btnRemind, false);
  // Mixing the getter's result with nullptr makes a temporary, whose life the const reference
  // extends to the end of the function.
  const auto& base = member ? member->dHumanBase() : nullptr;
  if (!base || base->isOnline() || base->humanId() == PlayerModule::Instance().HumanId() ||
      !m_panel->btnRemind)
    return;
  // The reminder is addressed by account id, whereas the test for the player's own entry compares
  // human ids. The target is set before Check so that the check has it.
  m_panel->btnRemind->SetAids({base->accountId()});
  m_panel->btnRemind->Check("");
}

}  // namespace game
