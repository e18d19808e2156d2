/*
 * Runs the screens that work on equipment pieces: the refine result, the dismantle result,
 * strengthening, refining and transfer. In each, the panel finds its widgets and binds its buttons
 * in OnInit, and the controller unpacks the pieces or reply from the std::any in OnPanelShow and
 * draws them. A button on the strengthen, refine or transfer screen queues a request, and the
 * server's reply then decides whether the screen closes and what it reports. The refine and
 * transfer screens share the PairViews layout and the helpers that draw two pieces side by side.
 * Data of an unexpected type turns into null pieces, which the controllers test before they draw
 * or send.
 */
#include "game/gear/screens/equip_operation_panels.h"

#include <algorithm>
#include <string>

#include "framework/app/application_mgr.h"
#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_suit_level.h"
#include "game/config/conf_weapon_base.h"
#include "game/gear/equip_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/equip.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kNoMaterialMsg = 10508;
constexpr std::int32_t kEquipOperationPanelsWornLockedMsg = 10512;
constexpr std::int32_t kTransferredMsg = 10513;
constexpr std::int32_t kEquipOperationPanelsTransferFailedMsg = 10514;
constexpr std::int32_t kNoSuitMsg = 10537;
constexpr std::int32_t kNoSuitLevelMsg = 36;
constexpr std::int32_t kEquipOperationPanelsNoRefineRowOrCoinMsg = 5001;
// The refine list is filled up to this many rows with blanks. A piece with this many extras has no
// free place, so a refine then has to replace one.
constexpr std::size_t kRefineRows = 6;

using Item = std::shared_ptr<pb::DItem>;
using Items = std::vector<Item>;

// The two pieces a screen is opened with; none when fewer came.
std::pair<Item, Item> PairOf(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing. The caller then
  // gets two null pieces, which ShowPair rejects.
  const auto* items = std::any_cast<Items>(&data);
  if (!items || items->size() < 2) return {};
  return {(*items)[0], (*items)[1]};
}

// Returns the EquipProp of the named object and adds one when the object has none, so layouts need
// not carry the component. The result is null when the object is missing, so users test it first.
EquipProp* PropAt(const BasePanel& panel, std::string_view name) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  EquipProp* prop = object->GetComponent<EquipProp>();
  return prop ? prop : object->AddComponent<EquipProp>();
}

// Does for item cells what PropAt does for stat rows, with the same null result.
EquipItem* CellAt(const BasePanel& panel, std::string_view name) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  EquipItem* cell = object->GetComponent<EquipItem>();
  return cell ? cell : object->AddComponent<EquipItem>();
}

void SetResponds(engine::ui::Button* button, bool responds) {
  if (button) button->setInteractable(responds);
}

void ShowName(engine::ui::Text* label, const ConfItem& conf, std::int32_t level) {
  if (!label) return;
  label->setText(gear::NameWithLevel(conf, level));
  label->setColor(QualityConst::GetColor(conf.quality()));
}

// Draws only the first basic stat, with the bonus text given in added. A piece without an
// equipment record or basic stats leaves the row as it was.
void ShowMain(EquipProp* row, const pb::DItem& item, const ConfItem& conf, const std::string& added,
              std::int32_t quality) {
  if (!row || !item.dEquip() || item.dEquip()->basicProp().empty()) return;
  row->Init(item.dEquip()->basicProp().front(), conf.equipPart(), conf.lvNeed(), added, quality);
}

// Wraps each extra stat together with the piece's sn, in the order of the extras. Row indexes
// therefore equal extra indexes, which the refine request relies on.
std::vector<std::any> ExtraRows(const pb::DItem& item) {
  std::vector<std::any> rows;
  for (const auto& extra : EquipModule::Extras(item)) rows.emplace_back(EquipPropData{extra, item.itemSn()});
  return rows;
}

// Both pieces drawn side by side; false when either has no item row.
bool ShowPair(PairViews& views, const Item& left, const Item& right) {
  const auto leftConf = left ? ConfItem::Get(left->itemSn()) : nullptr;
  const auto rightConf = right ? ConfItem::Get(right->itemSn()) : nullptr;
  // Both rows are looked up before anything is drawn, so a failure never leaves one half changed.
  // The callers stop on false, and may use both pieces freely after true.
  if (!leftConf || !rightConf) return false;
  ShowName(views.labLeftName, *leftConf, EquipModule::IntensifyLv(*left));
  ShowName(views.labRightName, *rightConf, EquipModule::IntensifyLv(*right));
  if (views.leftEquip) views.leftEquip->Init(leftConf, nullptr, {}, nullptr);
  if (views.rightEquip) views.rightEquip->Init(rightConf, nullptr, {}, nullptr);
  ShowMain(views.leftProb, *left, *leftConf, "", leftConf->quality());
  ShowMain(views.rightProb, *right, *rightConf, "", rightConf->quality());
  return true;
}

// The piece with the higher required level picks the cost row: levels 30 and 50 use the row for
// 50. The result can be null, so callers check it before they read a cost.
std::shared_ptr<const ConfEquipRefine> RefineOf(const pb::DItem& a, const pb::DItem& b) {
  return EquipModule::GetCfgRefine(std::max(gear::LvNeedOf(a), gear::LvNeedOf(b)));
}

}  // namespace

// Used by the refine and the transfer panel, whose layouts must therefore use the same object
// names for these parts.
void PairViews::Bind(const BasePanel& panel) {
  labLeftName = panel.FindWidget<engine::ui::Text>("labLeftName");
  labRightName = panel.FindWidget<engine::ui::Text>("labRightName");
  leftEquip = CellAt(panel, "leftEquip");
  rightEquip = CellAt(panel, "rightEquip");
  leftProb = PropAt(panel, "leftProb");
  rightProb = PropAt(panel, "rightProb");
  lstLeftProps = BindList<EquipProp>(panel, "lstLeftProps");
  lstRightProps = BindList<EquipProp>(panel, "lstRightProps");
  labShell = panel.FindWidget<engine::ui::Text>("labShell");
}

// The refine result.

void ChangePropResultPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  btnRev = FindWidget<engine::ui::Button>("btnRev");
  equipProp = PropAt(*this, "equipProp");
  newEquipProp = PropAt(*this, "newEquipProp");
  labJade = FindWidget<engine::ui::Text>("labJade");
  layRev = FindObject("layRev");
  // The controller is looked up at each click and not stored while binding. The cast relies on
  // this panel being paired with ChangePropResultCtrl.
  auto result = [this] { return static_cast<ChangePropResultCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [result] { result()->OnCloseClick(); }));
  m_clicks.Add(BindClick(btnRev, this, [result] { result()->OnRevClick(); }));
}

void ChangePropResultPanel::OnDeInit() {
  // The click handlers capture this panel, so they are disconnected before the base class tears it
  // down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ChangePropResultCtrl::Init() {
  m_panel = static_cast<ChangePropResultPanel*>(Panel);
  BaseCtrl::Init();
}

void ChangePropResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* reply = std::any_cast<std::shared_ptr<pb::SCEquipRefine>>(&data);
  // Without a reply the screen draws nothing, and Settle later closes it without sending anything.
  m_data = reply ? *reply : nullptr;
  if (!m_data) return;
  const EquipModule& store = EquipModule::Instance();
  // A result for a piece that is not worn finds it in the bag.
  Item piece = store.GetBodyEquip(std::string_view(m_data->itemId()));
  if (!piece) piece = store.GetBagEquip(m_data->itemId());
  // A piece found in neither place gives part 0 and level 0, and the values are still drawn.
  const std::int32_t part = piece ? gear::PartOf(*piece) : 0;
  const std::int32_t lvNeed = piece ? gear::LvNeedOf(*piece) : 0;
  if (const auto price = ConfParam::Get("recoverGold")) SetText(m_panel->labJade, price->value());
  // A missing old stat becomes an empty one, so the code below can read its value without a null
  // test.
  const auto old = m_data->oldProp() ? m_data->oldProp() : std::make_shared<pb::DPropValue>();
  const auto& added = m_data->newProp();
  const std::int32_t newValue = added ? added->value() : 0;
  // Moves the close button sideways only; its height and depth stay as the layout set them.
  auto placeClose = [this](float x) {
    if (!m_panel->m_closeBtn) return;
    engine::Transform* close = m_panel->m_closeBtn->transform();
    engine::Vector3 at = close->localPosition();
    at.x = x;
    close->setLocalPosition(at);
  };
  // Taking back is offered only for a worse result. Old 10 and new 7 show the take-back layer and
  // move the close button aside; old 5 and new 8, or two equal values, hide the layer and set the
  // button to x 0.
  if (newValue < old->value()) {
    placeClose(ChangePropResultPanel::kCloseXWithTakeBack);
    SetShown(m_panel->layRev, true);
    if (m_panel->equipProp) m_panel->equipProp->Init(old, part, lvNeed, "", 0);
  } else {
    // An old value of 0 means there was no stat before, so the row gets null and not a stat of
    // zero.
    if (m_panel->equipProp) m_panel->equipProp->Init(old->value() != 0 ? old : nullptr, part, lvNeed, "", 0);
    SetShown(m_panel->layRev, false);
    placeClose(0);
  }
  if (m_panel->newEquipProp) m_panel->newEquipProp->Init(added, part, lvNeed, "", 0);
}

// Both ways out answer the server with the same message, and only isRegain differs. Closing is
// thus an answer too, and the item index names the extra that was refined.
void ChangePropResultCtrl::Settle(bool isRegain) {
  if (m_data) {
    auto request = std::make_shared<pb::CSEquipRefineRegain>();
    request->setItemId(m_data->itemId());
    request->setIsRegain(isRegain);
    request->setItemIdx(m_data->itemIdx());
    ConnectAPI::QueuePacket(request);
  }
  ClosePanel();
}

void ChangePropResultCtrl::OnCloseClick() { Settle(false); }
void ChangePropResultCtrl::OnRevClick() { Settle(true); }

// The dismantle result.

void EquipSplitResultItem::UpdateData(const std::any& data) {
  const auto* entry = std::any_cast<std::shared_ptr<pb::DDecompose>>(&data);
  if (!entry || !*entry) return;
  const pb::DDecompose& line = **entry;
  const engine::Transform* root = transform();
  auto* labItemName = FindNamedWidget<engine::ui::Text>(root, "labItemName");
  auto* labChipName = FindNamedWidget<engine::ui::Text>(root, "labChipName");
  if (labItemName) {
    // The sn is looked up as a weapon, then an item, then a piece of furniture, and the first hit
    // wins, so the order matters should an sn exist in more than one table.
    if (const auto weapon = ConfWeaponBase::Get(line.equipSn())) {
      labItemName->setText(weapon->name());
      // Weapon qualities are shifted by two to reach the shared colours, so a weapon of quality 1
      // gets the colour of quality 3.
      labItemName->setColor(QualityConst::GetColor(weapon->quality() + 2));
    } else if (const auto item = ConfItem::Get(line.equipSn())) {
      labItemName->setText(item->name());
      labItemName->setColor(QualityConst::GetColor(item->quality()));
    } else if (const auto furniture = ConfHomeFurniture::Get(line.equipSn())) {
      labItemName->setText(furniture->name());
      // The furniture colour comes from the reply line's quality, not from the configuration row.
      labItemName->setColor(QualityConst::GetColor(static_cast<std::int32_t>(line.quality())));
    }
  }
  // The row names only the first gained item, for example "Name +3" for a count of 3. OnCloseClick
  // goes through the others as well.
  if (labChipName && !line.addItemSn().empty()) {
    if (const auto gained = ConfItem::Get(line.addItemSn().front())) {
      std::string text = gained->name();
      if (!line.addItemNum().empty()) text += " +" + std::to_string(line.addItemNum().front());
      labChipName->setText(text);
      labChipName->setColor(QualityConst::GetColor(gained->quality()));
    }
  }
}

void EquipSplitResultPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstResult = BindList<EquipSplitResultItem>(*this, "lstResult");
  slvItems = FindWidget<engine::ui::ScrollRect>("slvItems");
  auto result = [this] { return static_cast<EquipSplitResultCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [result] { result()->OnCloseClick(); }));
}

void EquipSplitResultPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipSplitResultCtrl::Init() {
  m_panel = static_cast<EquipSplitResultPanel*>(Panel);
  BaseCtrl::Init();
}

void EquipSplitResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* lines = std::any_cast<std::vector<std::shared_ptr<pb::DDecompose>>>(&data);
  m_data = lines ? *lines : std::vector<std::shared_ptr<pb::DDecompose>>{};
  m_Idx = 0;
  m_PauseCount = 3;
  // The close button stays hidden until Update has shown the last line.
  SetShown(m_panel->m_closeBtn, false);
  // Only the last kRevealed lines appear one by one, and earlier ones are there at once. If
  // kRevealed were 10, 14 lines would start with 4. The comparison keeps the unsigned subtraction
  // from wrapping on short results.
  m_Idx = m_data.size() > kRevealed ? m_data.size() - kRevealed : 0;
  ShowRowsUpTo(m_Idx);
}

// Hands the list its rows from the first line on at each call. The count must not exceed the size
// of m_data, as the end iterator is computed without a check.
void EquipSplitResultCtrl::ShowRowsUpTo(std::size_t count) {
  ShowRows(m_panel->lstResult, std::vector<std::any>(m_data.begin(), m_data.begin() + count));
}

void EquipSplitResultCtrl::Update() {
  if (!Panel->Visible()) return;
  if (m_Idx < m_data.size()) {
    // The count runs up to m_PauseSet between two lines. With a set value of 3, the starting count
    // of 3 becomes 4 and shows a line on the first update; after the reset to 0 three updates
    // pass, and the fourth shows the next.
    if (++m_PauseCount <= m_PauseSet) return;
    m_PauseCount = 0;
    // Stops any scrolling still under way, which would pull against the position set below.
    if (m_panel->slvItems) m_panel->slvItems->StopMovement();
    ++m_Idx;
    ShowRowsUpTo(m_Idx);
    KeepNewestInView();
  }
  // This is tested outside the block above, so the button appears in the same update as the last
  // line, and at once for an empty result. The activeSelf test makes it happen only once per show.
  if (m_Idx >= m_data.size() && m_panel->m_closeBtn && !m_panel->m_closeBtn->gameObject()->activeSelf()) {
    KeepNewestInView();
    SetShown(m_panel->m_closeBtn, true);
  }
}

void EquipSplitResultCtrl::KeepNewestInView() {
  if (!m_panel->slvItems || !m_panel->slvItems->content()) return;
  const auto* view = engine::ui::RectTransform::Of(m_panel->slvItems->gameObject());
  engine::ui::RectTransform* content = m_panel->slvItems->content();
  if (!view) return;
  const float viewHeight = view->size().y;
  const float contentHeight = content->size().y;
  // Content that fits in the view is left where it is.
  if (contentHeight <= viewHeight) return;
  engine::Transform* placed = content->transform();
  engine::Vector3 at = placed->localPosition();
  // The overhang is added to half the view height: content of 900 in a view of 400 gives 500 + 200
  // = 700.
  at.y = (contentHeight - viewHeight) + viewHeight * 0.5f;
  placed->setLocalPosition(at);
}

void EquipSplitResultCtrl::OnCloseClick() {
  // The lines are read after the close, so closing must leave m_data untouched.
  ClosePanel();
  std::vector<std::shared_ptr<pb::DProduce>> gains;
  for (const auto& line : m_data) {
    if (!line) continue;
    // The sns and counts are paired by index: only pairs of both lists count.
    const std::size_t pairs = std::min(line->addItemSn().size(), line->addItemNum().size());
    for (std::size_t k = 0; k < pairs; ++k) {
      auto gain = std::make_shared<pb::DProduce>();
      gain->setSn(line->addItemSn()[k]);
      gain->setNum(line->addItemNum()[k]);
      // Gains are not merged: an item gained from two lines is listed twice.
      gains.push_back(gain);
    }
  }
  widgets::OpenScreen("GetBootyPanel", gains);
}

// The strengthen screen.

void EquipStrengthenPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_closeBtn2 = FindWidget<engine::ui::Button>("m_closeBtn2");
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  labLeftName = FindWidget<engine::ui::Text>("labLeftName");
  labRightName = FindWidget<engine::ui::Text>("labRightName");
  leftEquipItem = CellAt(*this, "leftEquipItem");
  rightEquipItem = CellAt(*this, "rightEquipItem");
  addEquipItem = CellAt(*this, "addEquipItem");
  leftEquip = PropAt(*this, "leftEquip");
  RightEquip = PropAt(*this, "RightEquip");
  auto strengthen = [this] { return static_cast<EquipStrengthenCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [strengthen] { strengthen()->ClosePanel(); }));
  m_clicks.Add(BindClick(m_closeBtn2, this, [strengthen] { strengthen()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnOK, this, [strengthen] { strengthen()->OnOKClick(); }));
}

void EquipStrengthenPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipStrengthenCtrl::Init() {
  m_panel = static_cast<EquipStrengthenPanel*>(Panel);
  BaseCtrl::Init();
}

// A registration from OnOKClick may still wait for its reply. It calls into this controller, so it
// is dropped before the teardown.
void EquipStrengthenCtrl::DeInit() {
  m_reply = {};
  BaseCtrl::DeInit();
}

void EquipStrengthenCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* items = std::any_cast<Items>(&data);
  // The first piece is the one to strengthen, and the second, if present, is the material.
  m_item = items && !items->empty() ? (*items)[0] : nullptr;
  m_cfgItem = m_item ? ConfItem::Get(m_item->itemSn()) : nullptr;
  if (!m_cfgItem) return;
  ShowInfo();
  // The material cell starts hidden and empty. OnAddItem shows it again only for a real piece, so
  // a choice from an earlier show does not stay.
  SetShown(m_panel->addEquipItem, false);
  m_addItem = nullptr;
  OnAddItem(items->size() > 1 ? (*items)[1] : nullptr);
}

// Needs m_item and m_cfgItem, which it reads without a test; OnPanelShow returns before this call
// when either is missing.
void EquipStrengthenCtrl::ShowInfo() {
  const ConfItem& conf = *m_cfgItem;
  const std::int32_t level = EquipModule::IntensifyLv(*m_item);
  // Both cells share this handler, and each passes on its own piece, so a tap on the right one
  // opens the details of the preview.
  auto show = [this](const std::any& item) {
    if (const auto* piece = std::any_cast<Item>(&item))
      widgets::OpenScreen("EquipDetailPanel", EquipShowData{*piece, nullptr, EquipConst::EquipShowTypeNone});
  };
  if (m_panel->leftEquipItem) m_panel->leftEquipItem->Init(m_cfgItem, show, m_item, nullptr);
  // The piece one level up, as it would be.
  auto equip = std::make_shared<pb::DEquip>();
  // The preview is a separate record, so the held piece keeps its level until the server has
  // answered.
  if (const auto& own = m_item->dEquip()) {
    equip->setContainer(own->container());
    equip->setIsLock(own->isLock());
    equip->basicProp() = own->basicProp();
    equip->plusPropList() = own->plusPropList();
    equip->setSuitSn(own->suitSn());
  }
  // A piece at level 4 is previewed at level 5.
  equip->setIntensifyLv(level + 1);
  auto preview = std::make_shared<pb::DItem>();
  preview->setItemId("");
  preview->setItemSn(m_item->itemSn());
  preview->setDEquip(equip);
  if (m_panel->rightEquipItem) m_panel->rightEquipItem->Init(m_cfgItem, show, preview, nullptr);
  const auto current = ConfEquipIntensify::Get(level);
  // Both rows draw the same basic stat and differ only in the bonus. The left bonus is blank when
  // the current level has no row in the table.
  ShowMain(m_panel->leftEquip, *m_item, conf,
           current ? std::to_string(EquipModule::GetIntensifyVal(current.get(), conf.equipPart())) : "", 0);
  ShowMain(m_panel->RightEquip, *m_item, conf,
           std::to_string(
               EquipModule::GetIntensifyVal(ConfEquipIntensify::Get(level + 1).get(), conf.equipPart())),
           0);
  ShowName(m_panel->labLeftName, conf, level);
  if (m_panel->labRightName) {
    m_panel->labRightName->setText(conf.name() + "  +" + std::to_string(level + 1));
    m_panel->labRightName->setColor(QualityConst::GetColor(conf.quality()));
  }
}

// A null material changes nothing, so the choice made before stays in place.
void EquipStrengthenCtrl::OnAddItem(const Item& material) {
  if (!material) return;
  m_addItem = material;
  SetShown(m_panel->addEquipItem, true);
  if (m_panel->addEquipItem)
    m_panel->addEquipItem->Init(ConfItem::Get(material->itemSn()), nullptr, {}, nullptr);
}

void EquipStrengthenCtrl::OnOKClick() {
  if (!m_item) return;
  // Without a material the tip is shown and no packet leaves.
  if (!m_addItem) {
    PopupManager::ShowTips(kNoMaterialMsg);
    return;
  }
  auto request = std::make_shared<pb::CSEquipIntensify>();
  request->setItemId(m_item->itemId());
  request->setCostItemId(m_addItem->itemId());
  ConnectAPI::QueuePacket(request);
  // Assigning to m_reply drops an earlier registration, so repeated taps leave one handler.
  m_reply =
      MsgHandler::Reg(pb::MsgDef::SCEquipIntensify,
                      On<pb::SCEquipIntensify>(this, [this](const auto& msg) { OnSCEquipIntensify(*msg); }));
  // The wait is lifted in OnSCEquipIntensify, before that method looks at which piece the reply is
  // for.
  PopupManager::ShowWait(true, "");
}

void EquipStrengthenCtrl::OnSCEquipIntensify(const pb::SCEquipIntensify& reply) {
  // The material, the registration and the wait are cleared for any reply, even one about another
  // piece, so the screen cannot stay blocked.
  SetShown(m_panel->addEquipItem, false);
  m_addItem = nullptr;
  m_reply = {};
  PopupManager::ShowWait(false, "");
  const bool own = m_item && reply.itemId() == m_item->itemId();
  // Another piece's level is not this piece's: nothing is written, and the screen still closes.
  if (!own)
    GameLog::Dev().Error("服务端返回的信息不对!!! m_item.itemId:{0}  resp.itemId:{1}",
                         m_item ? m_item->itemId() : std::string(), reply.itemId());
  // A changed level means success. The same level, or a reply for another piece, goes to the other
  // tip without writing anything.
  if (own && reply.intensifyLv() != EquipModule::IntensifyLv(*m_item)) {
    // A piece without an equipment record gets one, so that the new level has a place.
    if (!m_item->dEquip()) m_item->setDEquip(std::make_shared<pb::DEquip>());
    m_item->dEquip()->setIntensifyLv(reply.intensifyLv());
    // The level is written before the broadcasts, because listeners redraw from the piece. The
    // body event goes first, in the order the equipment screen uses too.
    Messenger::Broadcast(GameEvent::Equip_BodyUpdate);
    Messenger::Broadcast(GameEvent::Equip_BagUpdate);
    PopupManager::ShowTips(CommonUtils::GetLocString("UI_EquipStrengthen_4"));
  } else {
    PopupManager::ShowTips(CommonUtils::GetLocString("UI_EquipStrengthen_5"));
  }
  ClosePanel();
}

// The refine screen.

void EquipChangePropPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_closeBtn2 = FindWidget<engine::ui::Button>("m_closeBtn2");
  btnRefine = FindWidget<engine::ui::Button>("btnRefine");
  views.Bind(*this);
  auto refine = [this] { return static_cast<EquipChangePropCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [refine] { refine()->ClosePanel(); }));
  m_clicks.Add(BindClick(m_closeBtn2, this, [refine] { refine()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnRefine, this, [refine] { refine()->OnRefineClick(); }));
}

void EquipChangePropPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipChangePropCtrl::Init() {
  m_panel = static_cast<EquipChangePropPanel*>(Panel);
  BaseCtrl::Init();
}

void EquipChangePropCtrl::DeInit() {
  // ShowResult may have a delayed close pending. The callback built here names the same object and
  // method, which is how the scheduled one is found, and cancelling it keeps it from reaching a
  // dead controller.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(
        Quillon::ScheduledCallback(this, &EquipChangePropCtrl::OnCloseLater));
  BaseCtrl::DeInit();
}

void EquipChangePropCtrl::RegMsgAndEvents() {
  // Registered once through EHandler, unlike the strengthen reply, which is registered at each
  // request.
  EHandler.RegMsg(pb::MsgDef::SCEquipRefine,
                  On<pb::SCEquipRefine>(this, [this](const auto& msg) { ShowResult(msg); }));
}

void EquipChangePropCtrl::SetResponding(bool closeToo, bool refineToo) {
  SetResponds(m_panel->m_closeBtn, closeToo);
  SetResponds(m_panel->m_closeBtn2, closeToo);
  SetResponds(m_panel->btnRefine, refineToo);
}

void EquipChangePropCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // A refine on the last show may have left the buttons off, so each show turns them on first.
  SetResponding(true, true);
  std::tie(leftItem, rightItem) = PairOf(data);
  if (!ShowPair(m_panel->views, leftItem, rightItem)) return;
  std::vector<std::any> rows = ExtraRows(*leftItem);
  const std::size_t extras = rows.size();
  if (extras < kRefineRows) {
    // With four extras, rows 4 and 5 are blanks and m_emptyIdx is 4, the index a new extra would
    // take.
    m_emptyIdx = static_cast<std::int32_t>(extras);
    while (rows.size() < kRefineRows) rows.emplace_back(EquipPropData{nullptr, 0});
  }
  ShowRows(m_panel->views.lstLeftProps, rows);
  // While there is room, this index is the first blank row, so a refine adds a stat unless the
  // player picks another row.
  std::size_t selected = extras;
  if (extras >= kRefineRows) {
    const auto& values = EquipModule::Extras(*leftItem);
    selected = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
      // With all places taken, the lowest value is preselected. The strict comparison keeps the
      // earlier one on a tie: 8, 3, 5, 3, 9, 7 selects index 1.
      if (values[i]->value() < values[selected]->value()) selected = i;
    }
  }
  if (UIList* list = m_panel->views.lstLeftProps) {
    if (auto* row = dynamic_cast<EquipProp*>(list->GetItem(static_cast<int>(selected)));
        row && row->tglSelected)
      row->tglSelected->setIsOn(true);
  }
  ShowRows(m_panel->views.lstRightProps, ExtraRows(*rightItem));
  if (const auto refine = RefineOf(*leftItem, *rightItem))
    SetText(m_panel->views.labShell, std::to_string(refine->costMoney()));
}

std::int32_t EquipChangePropCtrl::GetSelectIdx() const {
  UIList* list = m_panel->views.lstLeftProps;
  if (!list) return 0;
  for (int i = 0; i < list->Count(); ++i) {
    auto* row = dynamic_cast<EquipProp*>(list->GetItem(i));
    if (!row || !row->tglSelected || !row->tglSelected->isOn()) continue;
    // Each blank row stands for the same next free place. With four extras, picking row 5 still
    // sends 4, so the index never skips a place.
    return row->propVal() ? i : m_emptyIdx;
  }
  // With no row switched on, the first extra is the one refined.
  return 0;
}

void EquipChangePropCtrl::OnRefineClick() {
  if (!leftItem || !rightItem) return;
  // All buttons are off until the reply, so the request cannot be sent twice and the screen cannot
  // be closed by them meanwhile.
  SetResponding(false, false);
  auto request = std::make_shared<pb::CSEquipRefine>();
  request->setItemId(leftItem->itemId());
  request->setCostItemId(rightItem->itemId());
  request->setItemIdx(GetSelectIdx());
  ConnectAPI::QueuePacket(request);
}

void EquipChangePropCtrl::ShowResult(const std::shared_ptr<pb::SCEquipRefine>& reply) {
  m_resp = reply;
  if (reply->ret()) {
    // On success the buttons stay off, and the screen closes by itself after kCloseDelay.
    if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
      application->ScheduleCallback(kCloseDelay, false,
                                    Quillon::ScheduledCallback(this, &EquipChangePropCtrl::OnCloseLater));
  } else {
    // After a failure only closing is possible; the refine button comes back at the next show.
    SetResponding(true, false);
  }
}

void EquipChangePropCtrl::OnCloseLater(const Quillon::UserData&) { ClosePanel(); }

// The transfer screen.

void EquipTransPropPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_closeBtn2 = FindWidget<engine::ui::Button>("m_closeBtn2");
  btnTrans = FindWidget<engine::ui::Button>("btnTrans");
  views.Bind(*this);
  labLeftLv = FindWidget<engine::ui::Text>("labLeftLv");
  labRightLv = FindWidget<engine::ui::Text>("labRightLv");
  labLeftSuitName = FindWidget<engine::ui::Text>("labLeftSuitName");
  labLeftSuitLv = FindWidget<engine::ui::Text>("labLeftSuitLv");
  labRightSuitName = FindWidget<engine::ui::Text>("labRightSuitName");
  labRightSuitLv = FindWidget<engine::ui::Text>("labRightSuitLv");
  auto transfer = [this] { return static_cast<EquipTransPropCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [transfer] { transfer()->ClosePanel(); }));
  m_clicks.Add(BindClick(m_closeBtn2, this, [transfer] { transfer()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnTrans, this, [transfer] { transfer()->OnTransClick(); }));
}

void EquipTransPropPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipTransPropCtrl::Init() {
  m_panel = static_cast<EquipTransPropPanel*>(Panel);
  BaseCtrl::Init();
}

void EquipTransPropCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCEquipTransfer,
                  On<pb::SCEquipTransfer>(this, [this](const auto& msg) { OnSCEquipTransfer(*msg); }));
}

void EquipTransPropCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Only the close buttons are reset here, since this controller never switches the transfer
  // button off.
  SetResponds(m_panel->m_closeBtn, true);
  SetResponds(m_panel->m_closeBtn2, true);
  std::tie(leftItem, rightItem) = PairOf(data);
  if (!ShowPair(m_panel->views, leftItem, rightItem)) return;
  SetText(m_panel->labLeftLv, "+" + std::to_string(EquipModule::IntensifyLv(*leftItem)));
  SetText(m_panel->labRightLv, "+" + std::to_string(EquipModule::IntensifyLv(*rightItem)));
  auto showSuit = [](const pb::DItem& item, engine::ui::Text* name, engine::ui::Text* level) {
    // A piece without an equipment record counts as one without a suit.
    const std::int32_t suitSn = item.dEquip() ? item.dEquip()->suitSn() : 0;
    if (suitSn < 1) {
      for (auto [label, msg] : {std::pair{name, kNoSuitMsg}, std::pair{level, kNoSuitLevelMsg}}) {
        if (!label) continue;
        label->setText(SysMsgManager::Instance().GetMsg(msg));
        label->setColor(ColorConst::text);
      }
      return;
    }
    // A suit number of 1 or more proves that the equipment record exists, so it is read here
    // without another test.
    const auto row = ConfSuitLevel::Get(suitSn, item.dEquip()->suitLv());
    if (!row) return;
    const std::string levelText = std::to_string(row->suitLevel()) + CommonUtils::GetLocString("Code_Level");
    for (auto [label, text] : {std::pair{name, row->suitName()}, std::pair{level, levelText}}) {
      if (!label) continue;
      label->setText(text);
      label->setColor(QualityConst::golden);
    }
  };
  showSuit(*leftItem, m_panel->labLeftSuitName, m_panel->labLeftSuitLv);
  showSuit(*rightItem, m_panel->labRightSuitName, m_panel->labRightSuitLv);
  // The rows are kept in members because the reply handler shows them again on the opposite sides.
  lstLeft = ExtraRows(*leftItem);
  lstRight = ExtraRows(*rightItem);
  ShowRows(m_panel->views.lstLeftProps, lstLeft);
  ShowRows(m_panel->views.lstRightProps, lstRight);
  // Stays false when no cost row exists, so a missing row and a lack of coins lead to the same
  // tip.
  m_isShellOK = false;
  if (const auto refine = RefineOf(*leftItem, *rightItem)) {
    SetText(m_panel->views.labShell, std::to_string(refine->costMoneyTransfer()));
    // Holding exactly the cost is enough. The answer is worked out at show and used by
    // OnTransClick.
    m_isShellOK =
        CommonUtils::GetMoney(static_cast<std::int32_t>(pb::EMoney::Coin)) >= refine->costMoneyTransfer();
  }
}

void EquipTransPropCtrl::OnTransClick() {
  if (!leftItem || !rightItem) return;
  // The lock is tested before the money, so a locked left piece gets its own tip even when coins
  // are short too.
  if (EquipModule::IsLocked(*leftItem)) {
    PopupManager::ShowTips(kEquipOperationPanelsWornLockedMsg);
    return;
  }
  if (!m_isShellOK) {
    PopupManager::ShowTips(kEquipOperationPanelsNoRefineRowOrCoinMsg);
    return;
  }
  auto request = std::make_shared<pb::CSEquipTransfer>();
  request->setItemId1(leftItem->itemId());
  request->setItemId2(rightItem->itemId());
  ConnectAPI::QueuePacket(request);
}

void EquipTransPropCtrl::OnSCEquipTransfer(const pb::SCEquipTransfer& reply) {
  // A refused transfer leaves the screen open with both pieces as they were drawn.
  if (!reply.ret()) {
    PopupManager::ShowTips(kEquipOperationPanelsTransferFailedMsg);
    return;
  }
  if (leftItem && rightItem) {
    // The levels are drawn crosswise: with 3 on the left and 7 on the right, the left label now
    // reads 7. This takes both pieces to hold their levels from before the transfer.
    SetText(m_panel->labLeftLv, std::to_string(EquipModule::IntensifyLv(*rightItem)));
    SetText(m_panel->labRightLv, std::to_string(EquipModule::IntensifyLv(*leftItem)));
  }
  // Uses the rows stored at show and does not read the extras again, so the lists trade sides
  // whatever the pieces hold by now.
  ShowRows(m_panel->views.lstLeftProps, lstRight);
  ShowRows(m_panel->views.lstRightProps, lstLeft);
  PopupManager::ShowTips(kTransferredMsg);
  ClosePanel();
}

}  // namespace game
