/*
 * Runs the equipment screen and its suit tips popup: worn pieces in body slots, the bag list, stat
 * totals, suit levels and the banners that announce results. The panels look up widgets and
 * forward clicks; the controllers read EquipModule and the config tables and fill those widgets.
 * RefreshBody ends by calling RefreshBag, so both the body and the bag event redraw the bag.
 * Requests are queued through ConnectAPI and their results arrive later in the OnSC handlers.
 * Prepare collects the slots and hooks up the banners once, so both refreshes call it first.
 */
#include "game/gear/screens/equip_main_panel.h"

#include <algorithm>
#include <utility>

#include "engine/singleton.h"
#include "engine/ui/tween.h"
#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_item.h"
#include "game/config/conf_prop.h"
#include "game/config/conf_suit_level.h"
#include "game/gear/equip_module.h"
#include "game/gear/screens/equip_widgets.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/ui_show_entity.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kNoSuitTipMsg = 10543;
constexpr std::int32_t kNoSuchQualityMsg = 10527;
constexpr std::int32_t kEquipMainPanelDismantleTitleMsg = 10516;
constexpr std::int32_t kPurpleDismantleMsg = 10515;
constexpr std::int32_t kTransferFailedMsg = 10514;
constexpr std::int32_t kSuitPieces = 3;
// Starting value for the search for the lowest level in SuitText; it has to stay above the real
// suit levels, or it would be shown itself.
constexpr std::int32_t kNoSuitLevel = 9999;

using Item = std::shared_ptr<pb::DItem>;

// Groups in the order their keys were first met.
template <class Key, class Value>
std::vector<Value>& GroupOf(std::vector<std::pair<Key, std::vector<Value>>>& groups, const Key& key) {
  for (auto& [groupKey, members] : groups) {
    if (groupKey == key) return members;
  }
  return groups.emplace_back(key, std::vector<Value>{}).second;
}

// The lowest suit level of the first group of three or more; "" without one.
std::string SuitText(const std::vector<std::pair<std::int32_t, std::vector<Item>>>& groups) {
  for (const auto& [suitSn, members] : groups) {
    // Smaller groups are skipped, and the first group that is large enough decides the result even
    // if a later one has higher levels.
    if (static_cast<std::int32_t>(members.size()) < kSuitPieces) continue;
    std::int32_t lowest = kNoSuitLevel;
    // Reads dEquip() unchecked, so callers may group only pieces that have one. Levels 60, 40 and
    // 50 give "40".
    for (const Item& member : members) lowest = std::min(lowest, member->dEquip()->suitLv());
    return std::to_string(lowest);
  }
  return "";
}

// The completion of the banner's own tween, or of its longest one (delay + duration) among it and its
// children, switches it off.
engine::Connection EndBannerWith(engine::GameObject* banner, bool ownTweenOnly) {
  if (!banner) return {};
  engine::ui::TweenAnimation* longest = nullptr;
  const auto tweens = ownTweenOnly ? banner->GetComponents<engine::ui::TweenAnimation>()
                                   : banner->GetComponentsInChildren<engine::ui::TweenAnimation>(true);
  // The strict comparison keeps the earlier tween on a tie. With delay 0.2 and duration 0.3
  // against delay 0.1 and duration 0.6, the second wins, 0.7 to 0.5, and the banner stays until
  // the slower one is done.
  for (engine::ui::TweenAnimation* tween : tweens) {
    if (!longest || tween->delay() + tween->duration() > longest->delay() + longest->duration())
      longest = tween;
  }
  if (!longest) return {};
  longest->setHasOnComplete(true);
  // The caller has to keep the returned connection; Prepare stores it in m_bannerEnds. A missing
  // banner or one without tweens yields an empty connection, and nothing here then hides that
  // banner.
  return longest->onComplete.Add(
      engine::Callback<void()>::Bind(banner, [banner] { banner->SetActive(false); }));
}

}  // namespace

// One shared set of optional hooks; RefreshBag tests each for being set before it calls it.
GearHooks& GearHooks::Get() { return engine::Singleton<GearHooks>::Instance(); }

void EquipMainPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstAllEquips = BindList<EquipItem>(*this, "lstAllEquips");
  slvEquipPackage = FindWidget<engine::ui::ScrollRect>("slvEquipPackage");
  equips = FindObject("equips");
  btnBlue = FindWidget<engine::ui::Button>("btnBlue");
  btnPurple = FindWidget<engine::ui::Button>("btnPurple");
  btnSuit1 = FindWidget<engine::ui::Button>("btnSuit1");
  btnSuit2 = FindWidget<engine::ui::Button>("btnSuit2");
  txtSuit1 = FindWidget<engine::ui::Text>("txtSuit1");
  txtSuit2 = FindWidget<engine::ui::Text>("txtSuit2");
  txtHP = FindWidget<engine::ui::Text>("txtHP");
  txtAtk = FindWidget<engine::ui::Text>("txtAtk");
  txtDef = FindWidget<engine::ui::Text>("txtDef");
  goEquiped = FindObject("goEquiped");
  goStrengthenSuccess = FindObject("goStrengthenSuccess");
  goStrengthenFail = FindObject("goStrengthenFail");
  goTransProp = FindObject("goTransProp");
  txtStrengthenAttrName = FindWidget<engine::ui::Text>("txtStrengthenAttrName");
  txtStrengthenAttrOldVal = FindWidget<engine::ui::Text>("txtStrengthenAttrOldVal");
  txtStrengthenAttrNewVal = FindWidget<engine::ui::Text>("txtStrengthenAttrNewVal");
  txtTransAttrName = FindWidget<engine::ui::Text>("txtTransAttrName");
  txtTransAttrOldVal = FindWidget<engine::ui::Text>("txtTransAttrOldVal");
  txtTransAttrNewVal = FindWidget<engine::ui::Text>("txtTransAttrNewVal");
  imgModel = FindWidget<RenderImage>("imgModel");
  // The template names the preview's animator controller by the only child of m_animCtrlName.
  if (engine::GameObject* name = FindObject("m_animCtrlName"); name && name->transform()->childCount() > 0)
    m_animCtrlName = name->transform()->GetChild(0)->gameObject()->name();
  if (engine::GameObject* rotate = FindObject("m_rotate")) {
    // A DragRotate already on the object is reused, so the component is added only where the
    // template lacks it.
    m_rotate = rotate->GetComponent<DragRotate>();
    if (!m_rotate) m_rotate = rotate->AddComponent<DragRotate>();
  }
  // The controller is looked up at click time and not captured here, so the handlers do not depend
  // on it being set while the widgets are bound.
  auto main = [this] { return static_cast<EquipMainCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [main] { main()->ClosePanel(); }));
  // The argument is the remainder of the part number divided by two: 1 asks for the odd parts,
  // whose level txtSuit1 shows, and 0 for the even parts of txtSuit2.
  m_clicks.Add(BindClick(btnSuit1, this, [main] { main()->OnSuitClick(1); }));
  m_clicks.Add(BindClick(btnSuit2, this, [main] { main()->OnSuitClick(0); }));
  m_clicks.Add(BindClick(btnBlue, this, [main] { main()->OnBlueClick(); }));
  m_clicks.Add(BindClick(btnPurple, this, [main] { main()->OnPurpleClick(); }));
}

void EquipMainPanel::OnDeInit() {
  // The click bindings capture this panel, so they are dropped before the base class tears it
  // down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipMainCtrl::Init() {
  m_panel = static_cast<EquipMainPanel*>(Panel);
  BaseCtrl::Init();
}

// The view binds its widgets after the controller's Init: the slots and banners are taken at first use.
void EquipMainCtrl::Prepare() {
  if (m_prepared) return;
  m_prepared = true;
  // The first two banners end with a tween on their own object, the other two with the longest
  // tween found in their whole subtree.
  m_bannerEnds.emplace_back(EndBannerWith(m_panel->goEquiped, true));
  m_bannerEnds.emplace_back(EndBannerWith(m_panel->goStrengthenFail, true));
  m_bannerEnds.emplace_back(EndBannerWith(m_panel->goTransProp, false));
  m_bannerEnds.emplace_back(EndBannerWith(m_panel->goStrengthenSuccess, false));
  if (m_panel->equips) {
    // The order of the children is the part order: RefreshBody puts part 1 into the first child,
    // part 2 into the second, and so on. Reordering the slots in the template would move the
    // pieces.
    for (engine::Transform* slot : m_panel->equips->transform()->children()) {
      EquipItem* cell = slot->gameObject()->GetComponent<EquipItem>();
      if (!cell) cell = slot->gameObject()->AddComponent<EquipItem>();
      m_lstBodyEquipItems.push_back(cell);
    }
  }
  if (m_panel->imgModel) m_panel->imgModel->gameObject()->SetActive(true);
}

void EquipMainCtrl::DeInit() {
  m_preview.Release(true);
  // Assigning an empty registration drops a decompose handler that is still waiting, since its
  // callback captures this controller.
  m_decomposeReply = {};
  m_bannerEnds.clear();
  BaseCtrl::DeInit();
}

void EquipMainCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Equip_BagUpdate, MessengerCallback<>::Bind(this, [this] { RefreshBag(); }));
  EHandler.RegEvent(GameEvent::Equip_BodyUpdate, MessengerCallback<>::Bind(this, [this] { RefreshBody(); }));
  // Putting on a piece only plays the banner here; the slots are redrawn by the Equip_BodyUpdate
  // handler.
  EHandler.RegMsg(pb::MsgDef::SCEquipPutOn,
                  On<pb::SCEquipPutOn>(this, [this](const auto&) { ShowBanner(m_panel->goEquiped); }));
  EHandler.RegMsg(pb::MsgDef::SCHumanPropChange,
                  On<pb::SCHumanPropChange>(this, [this](const auto& msg) { OnSCHumanPropChange(*msg); }));
  EHandler.RegMsg(pb::MsgDef::SCEquipIntensify,
                  On<pb::SCEquipIntensify>(this, [this](const auto& msg) { OnSCEquipIntensify(*msg); }));
  EHandler.RegMsg(pb::MsgDef::SCEquipTransfer,
                  On<pb::SCEquipTransfer>(this, [this](const auto& msg) { OnSCEquipTransfer(*msg); }));
  // A refine reply without ret() set opens nothing. On success the whole message is handed on, the
  // same type RefreshBody builds for a choice that is still pending.
  EHandler.RegMsg(pb::MsgDef::SCEquipRefine, On<pb::SCEquipRefine>(this, [](const auto& msg) {
                    if (msg->ret()) widgets::OpenScreen("ChangePropResultPanel", msg);
                  }));
}

void EquipMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Prepare();
  if (m_panel->slvEquipPackage) m_panel->slvEquipPackage->setNormalizedPosition({0, 1});
  const auto& human = PlayerModule::Instance().humanInfo();
  // Without human info the preview gets a null model and serial 0, so opening the panel early does
  // not dereference a null pointer.
  m_preview.Show(human ? human->dModel() : nullptr,
                 human && human->dHumanBase() ? human->dHumanBase()->playerSn() : 0, m_panel->imgModel,
                 m_panel->m_animCtrlName, m_panel->m_rotate);
  // A banner still active from the last time the panel was open would otherwise reappear, because
  // its tween may not have completed before the panel was hidden.
  for (engine::GameObject* banner :
       {m_panel->goEquiped, m_panel->goStrengthenSuccess, m_panel->goStrengthenFail, m_panel->goTransProp})
    SetShown(banner, false);
  RefreshBody();
}

void EquipMainCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  m_preview.Release(false);
}

// Rebuilds the slots, suit levels and bag from EquipModule's current state, and requests the stat
// totals, which are written later by OnSCHumanPropChange.
void EquipMainCtrl::RefreshBody() {
  Prepare();
  // All slots are emptied first, so that a part with no worn piece any more does not keep its old
  // icon.
  for (EquipItem* cell : m_lstBodyEquipItems) cell->Init(nullptr, nullptr, {}, nullptr);
  std::vector<std::pair<std::int32_t, std::vector<Item>>> oddParts, evenParts;
  for (const Item& worn : EquipModule::Instance().bodyEquips()) {
    if (const auto& equip = worn->dEquip()) {
      // A refine waiting for the keep-or-take-back choice reopens its result.
      const auto& old = equip->oldPlusPropList();
      const auto& extras = equip->plusPropList();
      // The loop stops at the shorter list, as both are read at the same index. Old values 0, 12,
      // 5 with three current properties open the panel for index 1, and the break leaves index 2
      // for a later refresh. Each worn piece can open one result.
      for (std::size_t k = 0; k < old.size() && k < extras.size(); ++k) {
        if (!old[k] || old[k]->value() < 1) continue;
        auto pending = std::make_shared<pb::SCEquipRefine>();
        pending->setItemId(worn->itemId());
        pending->setItemIdx(static_cast<std::int32_t>(k));
        pending->setOldProp(old[k]);
        pending->setNewProp(extras[k]);
        widgets::OpenScreen("ChangePropResultPanel", pending);
        break;
      }
    }
    const auto conf = ConfItem::Get(worn->itemSn());
    if (!conf) continue;
    const std::int32_t part = conf->equipPart();
    // Parts count from 1 while the slot vector counts from 0. A part outside the slots is not
    // drawn, yet it still counts toward the suit groups below.
    if (part >= 1 && part <= static_cast<std::int32_t>(m_lstBodyEquipItems.size())) {
      m_lstBodyEquipItems[part - 1]->Init(
          conf, [this](const std::any& dt) { OnEquipItemClick(dt); },
          EquipShowData{worn, nullptr, EquipConst::EquipShowTypeBody}, nullptr);
    }
    // The suitSn test keeps plain pieces out, which would otherwise form a group of their own
    // under 0. Odd and even parts are grouped apart, so two odd pieces and one even piece of a
    // suit do not make three.
    if (worn->dEquip() && worn->dEquip()->suitSn() > 0)
      GroupOf(part % 2 == 1 ? oddParts : evenParts, worn->dEquip()->suitSn()).push_back(worn);
  }
  SetText(m_panel->txtSuit1, SuitText(oddParts));
  SetText(m_panel->txtSuit2, SuitText(evenParts));
  auto request = std::make_shared<pb::CSHumanProp>();
  request->setHumanId(PlayerModule::Instance().HumanId());
  ConnectAPI::QueuePacket(request);
  RefreshBag();
}

// Lists the bag pieces that have a config row and fills up with empty cells to kBagCells. A bag
// with more pieces than that gets no filler and is not cut short.
void EquipMainCtrl::RefreshBag() {
  Prepare();
  std::vector<std::any> rows;
  for (const Item& bag : EquipModule::Instance().bagEquips()) {
    const auto conf = ConfItem::Get(bag->itemSn());
    if (!conf) continue;
    rows.emplace_back(EquipItem::ItemData{conf, [this](const std::any& dt) { OnEquipItemClick(dt); },
                                          EquipShowData{bag, nullptr, EquipConst::EquipShowTypeBag}, bag});
  }
  while (static_cast<std::int32_t>(rows.size()) < kBagCells) rows.emplace_back(EquipItem::ItemData{});
  ShowRows(m_panel->lstAllEquips, rows);
  const GearHooks& hooks = GearHooks::Get();
  const std::optional<std::int32_t> guide = hooks.runningGuide ? hooks.runningGuide() : std::nullopt;
  // An absent guide is an empty optional, which compares unequal to kGuideOfTheBag and so ends
  // here too.
  if (!m_panel->lstAllEquips || guide != kGuideOfTheBag || !hooks.enableGuideButton) return;
  std::int32_t index = 0;
  // The rows must already exist, which is why this follows ShowRows. The first row gets true and
  // the others false, so a row that was first before does not stay enabled.
  for (engine::Transform* row : m_panel->lstAllEquips->transform()->children())
    hooks.enableGuideButton(*row->gameObject(), index++ == 0);
}

void EquipMainCtrl::OnEquipItemClick(const std::any& data) {
  // A click that carries no data is ignored.
  if (data.has_value()) widgets::OpenScreen("EquipDetailPanel", data);
}

// Returns the worn piece that brings a suit group to three, or null if none gets that far. modFlag
// selects odd (1) or even (0) parts.
std::shared_ptr<pb::DItem> EquipMainCtrl::GetSuitItem(std::int32_t modFlag) const {
  std::vector<std::pair<std::int32_t, std::vector<Item>>> groups;
  for (const Item& worn : EquipModule::Instance().bodyEquips()) {
    const auto conf = ConfItem::Get(worn->itemSn());
    if (!conf || !worn->dEquip() || worn->dEquip()->suitSn() <= 0 || conf->equipPart() % 2 != modFlag)
      continue;
    std::vector<Item>& group = GroupOf(groups, worn->dEquip()->suitSn());
    group.push_back(worn);
    // With suits A, B, A, B, A in worn order, the fifth piece is returned, since it is the third
    // of A.
    if (static_cast<std::int32_t>(group.size()) == kSuitPieces) return worn;
  }
  return nullptr;
}

void EquipMainCtrl::OnSuitClick(std::int32_t modFlag) {
  if (const Item item = GetSuitItem(modFlag)) {
    widgets::OpenScreen("SuitTipsPanel", item);
  } else {
    PopupManager::ShowTips(kNoSuitTipMsg);
  }
}

bool EquipMainCtrl::HasQuality(std::int32_t quality) const {
  for (const Item& bag : EquipModule::Instance().bagEquips()) {
    const auto conf = ConfItem::Get(bag->itemSn());
    if (conf && conf->quality() == quality) return true;
  }
  return false;
}

// Blue pieces are dismantled without a question, while OnPurpleClick asks for confirmation first.
void EquipMainCtrl::OnBlueClick() {
  if (!HasQuality(static_cast<std::int32_t>(pb::EQuality::QualityBlue))) {
    PopupManager::ShowTips(kNoSuchQualityMsg);
    return;
  }
  SendDecompose(static_cast<std::int32_t>(pb::EQuality::QualityBlue));
}

void EquipMainCtrl::OnPurpleClick() {
  if (!HasQuality(static_cast<std::int32_t>(pb::EQuality::QualityPurple))) {
    PopupManager::ShowTips(kNoSuchQualityMsg);
    return;
  }
  const SysMsgManager& messages = SysMsgManager::Instance();
  const auto labels = messages.GetBtnName(kPurpleDismantleMsg);
  // Gives an empty optional when the message has no button names or too few. It borrows labels by
  // reference, which works because both labels are computed before ShowDialog is entered.
  auto label = [&labels](std::size_t i) -> std::optional<std::string> {
    return labels && i < labels->size() ? std::optional<std::string>((*labels)[i]) : std::nullopt;
  };
  PopupManager::ShowDialog(
      messages.GetMsg(kEquipMainPanelDismantleTitleMsg), messages.GetMsg(kPurpleDismantleMsg), label(0),
      label(1), [this] { OnComfirmPurple(); }, nullptr);
}

void EquipMainCtrl::OnComfirmPurple() {
  SendDecompose(static_cast<std::int32_t>(pb::EQuality::QualityPurple));
}

void EquipMainCtrl::SendDecompose(std::int32_t quality) {
  // One registration at a time: a second click before the reply must not open the result twice.
  m_decomposeReply =
      MsgHandler::Reg(pb::MsgDef::SCEquipDecompose,
                      On<pb::SCEquipDecompose>(this, [this](const auto& msg) { OnSCEquipDecompose(*msg); }));
  auto request = std::make_shared<pb::CSEquipDecompose>();
  request->setQuality(static_cast<pb::EQuality>(quality));
  ConnectAPI::QueuePacket(request);
}

void EquipMainCtrl::OnSCEquipDecompose(const pb::SCEquipDecompose& reply) {
  // The registration serves one reply; the next SendDecompose makes a new one.
  m_decomposeReply = {};
  widgets::OpenScreen("EquipSplitResultPanel", reply.info());
}

void EquipMainCtrl::OnSCHumanPropChange(const pb::SCHumanPropChange& reply) {
  // All three totals are reset first, so a property missing from the reply reads 0 instead of its
  // former value.
  for (engine::ui::Text* text : {m_panel->txtHP, m_panel->txtAtk, m_panel->txtDef}) SetText(text, "0");
  for (const auto& prop : reply.equipProp()) {
    const std::string value = std::to_string(prop->value());
    switch (prop->type()) {
      case pb::EProp::HpMax:
        SetText(m_panel->txtHP, value);
        break;
      case pb::EProp::Atk:
        SetText(m_panel->txtAtk, value);
        break;
      case pb::EProp::Def:
        SetText(m_panel->txtDef, value);
        break;
      default:
        break;
    }
  }
}

void EquipMainCtrl::OnSCEquipIntensify(const pb::SCEquipIntensify& reply) {
  const Item worn = EquipModule::Instance().GetBodyEquip(std::string_view(reply.itemId()));
  if (!worn || !worn->dEquip()) return;
  // The stored level is still the one from before the attempt, so an unchanged level in the reply
  // means the strengthening failed. This comparison works only as long as nothing has updated the
  // stored piece beforehand.
  if (reply.intensifyLv() == worn->dEquip()->intensifyLv()) {
    ShowBanner(m_panel->goStrengthenFail);
    return;
  }
  const std::int32_t part = gear::PartOf(*worn);
  if (const auto prop = ConfProp::Get(gear::PropName(static_cast<pb::EProp>(EquipModule::BasicType(*worn)))))
    SetText(m_panel->txtStrengthenAttrName, prop->name());
  const auto bonus = [part](std::int32_t level) {
    // The shared pointer returned by Get is a temporary that lives to the end of this statement,
    // long enough for GetIntensifyVal to use the raw pointer.
    return "+" + std::to_string(EquipModule::GetIntensifyVal(ConfEquipIntensify::Get(level).get(), part));
  };
  // Both texts have to be written before setIntensifyLv below. With stored level 4 and reply level
  // 5 they show the bonuses of 4 and 5; after the update both would show that of 5.
  SetText(m_panel->txtStrengthenAttrOldVal, bonus(worn->dEquip()->intensifyLv()));
  SetText(m_panel->txtStrengthenAttrNewVal, bonus(reply.intensifyLv()));
  worn->dEquip()->setIntensifyLv(reply.intensifyLv());
  // The broadcasts follow the level change so that listeners, this controller among them, redraw
  // with the new level.
  Messenger::Broadcast(GameEvent::Equip_BodyUpdate);
  Messenger::Broadcast(GameEvent::Equip_BagUpdate);
  ShowBanner(m_panel->goStrengthenSuccess);
}

void EquipMainCtrl::OnSCEquipTransfer(const pb::SCEquipTransfer& reply) {
  if (!reply.ret()) {
    PopupManager::ShowTips(kTransferFailedMsg);
    return;
  }
  if (const auto& old = reply.oldProp()) {
    if (const auto prop = ConfProp::Get(gear::PropName(old->type())))
      SetText(m_panel->txtTransAttrName, prop->name());
    SetText(m_panel->txtTransAttrOldVal, std::to_string(old->value()));
    // Without a new property the value reads 0. If the old property is missing, the whole block is
    // skipped and the banner shows the texts it already had.
    SetText(m_panel->txtTransAttrNewVal, reply.newProp() ? std::to_string(reply.newProp()->value()) : "0");
  }
  ShowBanner(m_panel->goTransProp);
}

void EquipMainCtrl::ShowBanner(engine::GameObject* banner) {
  if (!banner) return;
  banner->SetActive(true);
  // Every tween in the subtree is rewound, because the completion of one of them hides the banner
  // through EndBannerWith; a finished tween left alone would not hide it again.
  for (engine::ui::TweenAnimation* tween : banner->GetComponentsInChildren<engine::ui::TweenAnimation>(true))
    tween->Restart();
}

void SuitTipsPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstEquips = BindList<EquipSuitItem>(*this, "lstEquips");
  labTitle = FindWidget<engine::ui::Text>("labTitle");
  labDesc3 = FindWidget<engine::ui::Text>("labDesc3");
  labDesc5 = FindWidget<engine::ui::Text>("labDesc5");
  auto tips = [this] { return static_cast<SuitTipsCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [tips] { tips()->ClosePanel(); }));
}

void SuitTipsPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void SuitTipsCtrl::Init() {
  m_panel = static_cast<SuitTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void SuitTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for a wrong or empty payload instead of throwing, and
  // ShowSuit then returns early.
  const auto* item = std::any_cast<Item>(&data);
  m_item = item ? *item : nullptr;
  m_cfgItem = m_item ? ConfItem::Get(m_item->itemSn()) : nullptr;
  ShowSuit();
}

void SuitTipsCtrl::ShowSuit() {
  // An early return leaves the widgets as they were; nothing is cleared.
  if (!m_item || !m_cfgItem || !m_item->dEquip()) return;
  const auto shown = ConfSuitLevel::Get(m_item->dEquip()->suitSn(), m_item->dEquip()->suitLv());
  if (!shown) return;
  SetText(m_panel->labTitle, shown->suitName());
  const EquipModule& store = EquipModule::Instance();
  const std::int32_t shownPart = m_cfgItem->equipPart();
  // The suit row of a piece, when it belongs to the shown suit.
  auto suitRowOf = [&shown](const pb::DItem& piece) -> std::shared_ptr<const ConfSuitLevel> {
    if (!piece.dEquip()) return nullptr;
    auto row = ConfSuitLevel::Get(piece.dEquip()->suitSn(), piece.dEquip()->suitLv());
    return row && row->suitId() == shown->suitId() ? row : nullptr;
  };
  std::vector<std::any> rows;
  for (std::int32_t sn : shown->SuitEquip()) {
    // A row holds the listed item's sn, the suitSn of the piece in that part and its suit level.
    // The zeros stay when the part is empty or its piece belongs to another suit.
    std::vector<std::int32_t> row = {sn, 0, 0};
    if (const auto conf = ConfItem::Get(sn)) {
      // The shown piece stands in for whatever is worn in its own part, so the popup also works
      // for a piece that is not worn.
      const Item standing = conf->equipPart() == shownPart ? m_item : store.GetBodyEquip(conf->equipPart());
      if (standing && standing->dEquip()) {
        if (standing->dEquip()->suitSn() == 0) {
          // A piece without a suit keeps 0 in the second place but still passes on its level.
          row = {sn, 0, standing->dEquip()->suitLv()};
        } else if (suitRowOf(*standing)) {
          row = {sn, standing->dEquip()->suitSn(), standing->dEquip()->suitLv()};
        }
      }
    }
    rows.emplace_back(row);
  }
  ShowRows(m_panel->lstEquips, rows);
  // The shown piece is counted from the start, and the loop skips its part, so that it is not
  // counted twice when it is worn.
  std::vector<std::shared_ptr<const ConfSuitLevel>> levels = {shown};
  for (const Item& worn : store.bodyEquips()) {
    if (gear::PartOf(*worn) == shownPart) continue;
    if (auto row = suitRowOf(*worn)) levels.push_back(std::move(row));
  }
  // Sorted from high to low, the entry at index n - 1 is the highest level that at least n pieces
  // reach. Levels 80, 80, 60, 60, 40 give 60 for three pieces and 40 for five.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const auto& a, const auto& b) { return a->suitLevel() > b->suitLevel(); });
  std::vector<std::int32_t> sorted;
  for (const auto& row : levels) sorted.push_back(row->suitLevel());
  // An active bonus reads the text of the suit level that activates it.
  gear::ShowSuitBonus(m_panel->labDesc3, (levels.size() >= 3 ? levels[2] : shown)->SuitPropDesc1(), sorted,
                      3);
  gear::ShowSuitBonus(m_panel->labDesc5, (levels.size() >= 5 ? levels[4] : shown)->SuitPropDesc2(), sorted,
                      5);
}

}  // namespace game
