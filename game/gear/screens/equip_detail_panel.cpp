/*
 * Shows one piece of equipment, or a bag piece next to the worn piece of the same part, and turns
 * button clicks into server requests. EquipDetailCtrl::OnPanelShow takes the EquipShowData and
 * decides whether one or two EquipTips views are filled; EquipTips::Init then fills the widgets
 * and picks the buttons by show type. The click handlers check what the client can know, show a
 * tip on refusal and otherwise queue a packet. Lock, dismantle and give finish in a reply handler
 * here, while the other operations close the panel along with the request.
 */
#include "game/gear/screens/equip_detail_panel.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/layout.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_item.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_suit_level.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/gear/equip_module.h"
#include "game/player/player_module.h"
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
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kLevelTooLowMsg = 30;
constexpr std::int32_t kNoRefineRowOrCoinMsg = 5001;
constexpr std::int32_t kTopLevelMsg = 10501;
constexpr std::int32_t kWornLockedMsg = 10512;
constexpr std::int32_t kMaterialLockedMsg = 10521;
constexpr std::int32_t kLockedMsg = 10529;
constexpr std::int32_t kDismantleAskMsg = 10536;
constexpr std::int32_t kDismantleTitleMsg = 10516;
constexpr std::int32_t kMaterialLevelMsg = 10539;
constexpr std::int32_t kMaterialQualityMsg = 10540;
constexpr std::int32_t kMaterialStrongerMsg = 10560;
constexpr std::int32_t kWornWeakerMsg = 10562;
// Item qualities from here on, not message ids. The first two are lower bounds; kAskWithTipQuality
// is matched exactly, since higher qualities already fall under kAskQuality.
constexpr std::int32_t kGiftQuality = 6;
constexpr std::int32_t kAskQuality = 5;
constexpr std::int32_t kAskWithTipQuality = 4;

using Item = std::shared_ptr<pb::DItem>;

// Gives 0 while there is no human info, so a level requirement above 0 then counts as not met.
std::int32_t PlayerLevel() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
}

// The labels of a system message's two buttons, each none when missing.
std::pair<std::optional<std::string>, std::optional<std::string>> ButtonsOf(std::int32_t msgSn) {
  const auto labels = SysMsgManager::Instance().GetBtnName(msgSn);
  auto label = [&labels](std::size_t i) -> std::optional<std::string> {
    return labels && i < labels->size() ? std::optional<std::string>((*labels)[i]) : std::nullopt;
  };
  return {label(0), label(1)};
}

// A layout group on the views' container places one view or two side by side.
void LayOut(engine::Transform* views) {
  // Null when the panel has no background; there is nothing to arrange then.
  if (!views) return;
  if (auto* layout = views->gameObject()->GetComponent<engine::ui::LayoutGroup>()) layout->SetLayout();
}

}  // namespace

void EquipTips::Awake() { Bind(); }

// The scheduled callback refers to this object, so it has to be withdrawn before the object goes.
void EquipTips::OnDestroy() {
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &EquipTips::OnHighlight));
  m_connections.clear();
  m_lockReply = {};
  m_decomposeReply = {};
}

// Called from Awake and from Init, because Init may fill a view whose Awake has not run. The flag
// stops the second call from connecting the buttons again, which would make one click send its
// request twice.
void EquipTips::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  labName = FindNamedWidget<engine::ui::Text>(root, "labName");
  labReqLv = FindNamedWidget<engine::ui::Text>(root, "labReqLv");
  goStatus = FindNamed(root, "goStatus");
  btnLock = FindNamedWidget<engine::ui::Button>(root, "btnLock");
  // The property row logic is a component of its own, added here when the object does not carry it
  // yet.
  if (engine::GameObject* base = FindNamed(root, "baseEquipProb")) {
    baseEquipProb = base->GetComponent<EquipProp>();
    if (!baseEquipProb) baseEquipProb = base->AddComponent<EquipProp>();
  }
  lstAllExProb = FindNamed(root, "lstAllExProb");
  labJiPin = FindNamedWidget<engine::ui::Text>(root, "labJiPin");
  suitName = FindNamed(root, "suitName");
  suitObj = FindNamed(root, "suitObj");
  labSuitName = FindNamedWidget<engine::ui::Text>(root, "labSuitName");
  labSuitStatus = FindNamedWidget<engine::ui::Text>(root, "labSuitStatus");
  labDesc3 = FindNamedWidget<engine::ui::Text>(root, "labDesc3");
  labDesc5 = FindNamedWidget<engine::ui::Text>(root, "labDesc5");
  allBtn = FindNamed(root, "allBtn");
  layBtnLeft = FindNamed(root, "layBtnLeft");
  layBtnRight = FindNamed(root, "layBtnRight");
  btnEquip = FindNamedWidget<engine::ui::Button>(root, "btnEquip");
  btnSplit = FindNamedWidget<engine::ui::Button>(root, "btnSplit");
  btnGive = FindNamedWidget<engine::ui::Button>(root, "btnGive");
  btnStrengthen = FindNamedWidget<engine::ui::Button>(root, "btnStrengthen");
  btnChangeProb = FindNamedWidget<engine::ui::Button>(root, "btnChangeProb");
  btnTransform = FindNamedWidget<engine::ui::Button>(root, "btnTransform");
  btnEffect = FindNamed(root, "btnEffect");
  m_connections.emplace_back(BindClick(btnLock, this, [this] { OnLockClick(); }));
  m_connections.emplace_back(BindClick(btnEquip, this, [this] { OnEquipClick(); }));
  m_connections.emplace_back(BindClick(btnSplit, this, [this] { OnSplitClick(); }));
  m_connections.emplace_back(BindClick(btnStrengthen, this, [this] { OnStrengthenClick(); }));
  m_connections.emplace_back(BindClick(btnChangeProb, this, [this] { OnChangeProbClick(); }));
  m_connections.emplace_back(BindClick(btnTransform, this, [this] { OnTransformClick(); }));
  m_connections.emplace_back(BindClick(btnGive, this, [this] { OnGiveClick(); }));
  // Registered for as long as the view lives, unlike the lock and dismantle replies, which are
  // registered anew with their requests.
  m_connections.emplace_back(
      MsgHandler::Reg(pb::MsgDef::SCItemCPDonate,
                      On<pb::SCItemCPDonate>(this, [this](const auto& msg) { OnSCItemCPDonate(*msg); })));
}

// Closes the panel with both views, not just this one. OnAddConfirm, OnStrengthenClick and
// OnSCEquipDecompose go on using members afterwards, so the view has to outlive this call.
void EquipTips::Close() {
  if (m_parentCtrl) m_parentCtrl->ClosePanel();
}

// May run again on the same view with another piece, so it resets what the former piece left
// behind, such as the pending highlight and surplus property rows. The order matters: the property
// rows must be in place before ShowButton, which may select one of them.
void EquipTips::Init(const EquipShowData& data, EquipDetailCtrl* parentCtrl) {
  Bind();
  m_data = data;
  m_parentCtrl = parentCtrl;
  m_selectedItem = data.selectedItem;
  m_item = data.item;
  m_highlightTarget = nullptr;
  // A highlight scheduled for the former piece would otherwise fire too early for the new one;
  // ShowButton schedules a fresh one if needed.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &EquipTips::OnHighlight));
  SetShown(goStatus, m_item && m_item->dEquip() && !EquipModule::InBag(*m_item));
  // A set m_cfgItem implies a set m_item. The code below, ShowSuit, ShowButton and the put-on,
  // dismantle and give handlers rely on this and test m_cfgItem at most.
  m_cfgItem = m_item ? ConfItem::Get(m_item->itemSn()) : nullptr;
  if (!m_cfgItem) return;
  const ConfItem& conf = *m_cfgItem;
  const pb::DItem& item = *m_item;
  widgets::LoadSprite(imgIcon, conf.icon());
  widgets::LoadSprite(imgQuality, widgets::ItemFrame(conf.quality()));
  if (labName) {
    labName->setText(gear::NameWithLevel(conf, EquipModule::IntensifyLv(item)));
    labName->setColor(QualityConst::GetColor(conf.quality()));
  }
  // The lock request names the piece by its id, so a piece without one gets no lock button.
  SetShown(btnLock, !item.itemId().empty());
  // Only refreshes the lock sprite; displaying a piece changes nothing that others need to hear
  // about.
  SetLockStatus(false);
  // lvNeed serves as the key of a level row here, and the label shows that row's level rather than
  // the key.
  if (const auto level = ConfLevelUp::Get(conf.lvNeed()))
    SetText(labReqLv, "Lv." + std::to_string(level->level()));
  const std::int32_t part = conf.equipPart();
  const std::int32_t bonus =
      EquipModule::GetIntensifyVal(ConfEquipIntensify::Get(EquipModule::IntensifyLv(item)).get(), part);
  if (item.dEquip() && !item.dEquip()->basicProp().empty() && baseEquipProb) {
    // A bonus below 1 is passed as an empty text, so no "0" appears beside the basic property.
    baseEquipProb->Init(item.dEquip()->basicProp().front(), part, conf.lvNeed(),
                        bonus >= 1 ? std::to_string(bonus) : "", conf.quality());
  }
  const auto& extras = EquipModule::Extras(item);
  // The rows must be filled in ascending order, because GetExEquipProb appends a clone at the end
  // of the list. With one row present and four extras, row 0 is reused and rows 1 to 3 are cloned
  // from it.
  for (std::size_t i = 0; i < extras.size(); ++i) {
    if (EquipProp* row = GetExEquipProb(static_cast<std::int32_t>(i))) {
      // Row 0 may have been hidden by a former piece without extras, and its clones would copy
      // that state.
      row->gameObject()->SetActive(true);
      row->Init(extras[i], part, conf.lvNeed(), "", 0);
    }
  }
  if (lstAllExProb) {
    // Rows past the extras go; row 0 stays as the template, hidden when there are none.
    std::vector<engine::GameObject*> unused;
    const auto children = lstAllExProb->transform()->children();
    // Starting at 1 or later keeps the template. With four rows, two extras remove rows 2 and 3,
    // while no extras remove rows 1 to 3 and leave row 0 to be hidden below.
    for (std::size_t i = std::max<std::size_t>(extras.size(), 1); i < children.size(); ++i)
      unused.push_back(children[i]->gameObject());
    // Removal comes after the collecting loop so that the walk over the children is not disturbed,
    // and is immediate so that later lookups by index see the final list.
    for (engine::GameObject* row : unused) engine::Object::DestroyImmediate(row);
    if (extras.empty() && !children.empty()) children.front()->gameObject()->SetActive(false);
  }
  // Stays off until OnHighlight has moved it to its button.
  SetShown(btnEffect, false);
  ShowSuit();
  ShowButton();
  ShowDegree(bonus);
}

// Returns the row at idx, cloning row 0 when the list is shorter. The clone lands at the end, so
// it matches idx only if idx equals the present row count. Null means there is no list or no
// template to clone.
EquipProp* EquipTips::GetExEquipProb(std::int32_t idx) {
  if (!lstAllExProb) return nullptr;
  engine::Transform* list = lstAllExProb->transform();
  engine::Transform* child = list->GetChild(idx);
  if (!child) {
    engine::Transform* first = list->GetChild(0);
    if (!first) return nullptr;
    engine::GameObject* clone = engine::Object::Instantiate(first->gameObject(), list);
    clone->setName(first->gameObject()->name() + std::to_string(idx));
    child = clone->transform();
  }
  EquipProp* row = child->gameObject()->GetComponent<EquipProp>();
  if (!row) row = child->gameObject()->AddComponent<EquipProp>();
  return row;
}

// Redraws the lock sprite from the item's flag. With SendEvent it first tells the listeners of the
// store holding the piece, so the flag must already have been written by then.
void EquipTips::SetLockStatus(bool SendEvent) {
  if (!m_item) return;
  if (SendEvent)
    Messenger::Broadcast(EquipModule::InBag(*m_item) ? GameEvent::Equip_BagUpdate
                                                     : GameEvent::Equip_BodyUpdate);
  if (btnLock) {
    widgets::LoadSprite(btnLock->gameObject()->GetComponent<engine::ui::Image>(),
                        EquipModule::IsLocked(*m_item) ? "btn_equip_lock001" : "gemstone_img_0012");
  }
}

// The strengthen bonus is passed in because Init has already looked it up for the basic property.
void EquipTips::ShowDegree(std::int32_t intensifyValue) {
  if (m_item) SetText(labJiPin, std::to_string(EquipModule::DegreeOf(*m_item, intensifyValue)));
}

// Counts the suit as it would be with this piece put on. Needs m_item and m_cfgItem, which Init
// has checked before the call.
void EquipTips::ShowSuit() {
  const auto& equip = m_item->dEquip();
  const auto shown = equip ? ConfSuitLevel::Get(equip->suitSn(), equip->suitLv()) : nullptr;
  SetShown(suitName, shown != nullptr);
  SetShown(suitObj, shown != nullptr);
  if (!shown) return;
  SetText(labSuitName, shown->suitName() + " Lv." + std::to_string(shown->suitLevel()));
  // The displayed piece is counted first, and a worn piece at the same part is skipped below, as
  // the two cannot be worn together. Viewing a level 2 piece for part 1 with suit pieces worn at
  // parts 1, 3 and 5 therefore gives "3/5", not "4/5".
  std::vector<std::int32_t> levels = {shown->suitLevel()};
  const std::int32_t part = m_cfgItem->equipPart();
  for (const Item& worn : EquipModule::Instance().bodyEquips()) {
    if (!worn->dEquip()) continue;
    const auto row = ConfSuitLevel::Get(worn->dEquip()->suitSn(), worn->dEquip()->suitLv());
    const auto conf = ConfItem::Get(worn->itemSn());
    if (row && conf && row->suitId() == shown->suitId() && conf->equipPart() != part)
      levels.push_back(row->suitLevel());
  }
  SetText(labSuitStatus, std::to_string(levels.size()) + "/5");
  // In descending order, the entry at index n - 1 is the highest level that n pieces reach
  // together: for 2, 2, 2, 1 three pieces reach level 2, and four reach only level 1.
  std::sort(levels.begin(), levels.end(), std::greater<>());
  gear::ShowSuitBonus(labDesc3, shown->SuitPropDesc1(), levels, 3);
  gear::ShowSuitBonus(labDesc5, shown->SuitPropDesc2(), levels, 5);
}

// Switches the shared groups and buttons on first, since a former fill may have hidden them, and
// then lets the show type hide what does not apply.
void EquipTips::ShowButton() {
  for (engine::GameObject* object : {layBtnLeft, allBtn}) SetShown(object, true);
  for (engine::ui::Button* button : {btnStrengthen, btnChangeProb, btnTransform}) SetShown(button, true);
  const EquipModule& store = EquipModule::Instance();
  switch (m_data.type) {
    case EquipConst::EquipShowTypeNone:
      SetShown(allBtn, false);
      break;
    case EquipConst::EquipShowTypeAdd:
      SetShown(layBtnLeft, false);
      SetShown(layBtnRight, false);
      break;
    case EquipConst::EquipShowTypeBody:
      // These three operations consume or exchange with a second piece, and their handlers do
      // nothing without a selected one.
      for (engine::ui::Button* button : {btnStrengthen, btnChangeProb, btnTransform}) SetShown(button, false);
      SetShown(layBtnLeft, true);
      SetShown(layBtnRight, false);
      break;
    // This type serves both views of a comparison: the piece in the bag gets the right button
    // group, and the worn one gets the left group with the operations that use the bag piece as
    // material.
    case EquipConst::EquipShowTypeBag: {
      const bool inBag = EquipModule::InBag(*m_item);
      SetShown(layBtnLeft, !inBag);
      SetShown(layBtnRight, inBag);
      if (inBag) {
        const std::int32_t tip = store.GetEquipTipsId(*m_item);
        SetShown(btnEquip, true);
        SetShown(btnGive, false);
        // Giving takes the place of putting on, so just one of the two buttons is visible. With a
        // configured gap of 5, for example, levels 30 and 25 still allow it, and 30 and 24 do not.
        if (m_cfgItem->quality() >= kGiftQuality) {
          const auto& partner = PlayerModule::Instance().BroInfo();
          const auto& partnerBase = partner ? partner->dHumanBase() : nullptr;
          const std::int32_t gap = ParamConfig::GetValue<std::int32_t>(ParamKey::itemDailyCPDonateHumanLvGap);
          const bool gives = partnerBase && partnerBase->humanId() > 0 &&
                             std::abs(PlayerLevel() - partnerBase->level()) <= gap &&
                             tip != EquipModule::kTipsEquipage;
          SetShown(btnGive, gives);
          SetShown(btnEquip, !gives);
        }
        // A put-on tip rules out giving above, so the highlighted button is a visible one.
        if (tip == EquipModule::kTipsEquipage) Highlight(btnEquip);
      } else {
        // The recommendation belongs to the bag piece, although it is shown on the worn piece's
        // buttons. Without a selected piece 0 matches none of the tips below.
        const std::int32_t tip = m_selectedItem ? store.GetEquipTipsId(*m_selectedItem) : 0;
        if (tip == EquipModule::kTipsChangeProp) {
          ShowSelectedProp();
          Highlight(btnChangeProb);
        } else if (tip == EquipModule::kTipsTrans) {
          Highlight(btnTransform);
        } else if (tip == EquipModule::kTipsStrengthen) {
          Highlight(btnStrengthen);
        }
      }
      break;
    }
    default:
      break;
  }
}

// Remembers the button now but leaves its position to OnHighlight, because OnPanelShow arranges
// the views only after Init has returned.
void EquipTips::Highlight(engine::ui::Button* button) {
  m_highlightTarget = button;
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(kHighlightDelay, false,
                                  Quillon::ScheduledCallback(this, &EquipTips::OnHighlight));
}

void EquipTips::OnHighlight(const Quillon::UserData&) {
  if (!btnEffect || !m_highlightTarget) return;
  btnEffect->transform()->setPosition(m_highlightTarget->transform()->position());
  btnEffect->SetActive(true);
}

// Picks the zero-based slot for a refined property. Below kMaxExtras it is the next free one, so
// two extras give index 2. With six, the smallest value is replaced, and the strict comparison
// keeps the first of equals: 5, 2, 7, 2, 9, 4 gives index 1.
std::int32_t EquipTips::GetMinProbIdx() const {
  const auto& extras = m_data.item ? EquipModule::Extras(*m_data.item) : EquipModule::Extras(pb::DItem());
  if (extras.size() < kMaxExtras) return static_cast<std::int32_t>(extras.size());
  std::size_t smallest = 0;
  for (std::size_t i = 1; i < extras.size(); ++i) {
    if (extras[i]->value() < extras[smallest]->value()) smallest = i;
  }
  return static_cast<std::int32_t>(smallest);
}

void EquipTips::ShowSelectedProp() {
  // With a free slot left, the index names a row that does not exist yet, and GetExEquipProb would
  // create it just to select it.
  if (!m_data.item || EquipModule::Extras(*m_data.item).size() < kMaxExtras) return;
  EquipProp* row = GetExEquipProb(GetMinProbIdx());
  if (!row || !row->tglSelected) return;
  row->tglSelected->gameObject()->SetActive(true);
  row->tglSelected->setIsOn(true);
}

void EquipTips::OnAddConfirm() {
  Close();
  Messenger::Broadcast(GameEvent::Equip_AddToStrengthen, m_item);
}

void EquipTips::OnLockClick() {
  if (!m_item) return;
  // Registered before the request is queued, so the reply finds its handler. Assigning to the
  // member replaces an earlier registration, which keeps repeated clicks from stacking handlers.
  m_lockReply = MsgHandler::Reg(pb::MsgDef::SCEquipLock,
                                On<pb::SCEquipLock>(this, [this](const auto& msg) { OnSCEquipLock(*msg); }));
  auto request = std::make_shared<pb::CSEquipLock>();
  request->setItemId(m_item->itemId());
  // Asks for the opposite of the present state; the local flag stays as it is until the reply
  // arrives.
  request->setIsLock(!EquipModule::IsLocked(*m_item));
  ConnectAPI::QueuePacket(request);
}

void EquipTips::OnSCEquipLock(const pb::SCEquipLock& reply) {
  m_lockReply = {};
  if (!m_item || reply.itemId() != m_item->itemId()) {
    GameLog::Dev().Error("装备锁定id对不上!");
    return;
  }
  // The flag lives in the equipment part, so an item without one gets it here first.
  if (!m_item->dEquip()) m_item->setDEquip(std::make_shared<pb::DEquip>());
  // The item is held by shared pointer, so other holders of the same object see the new flag, and
  // it is stored before SetLockStatus announces it.
  m_item->dEquip()->setIsLock(reply.isLock());
  SetLockStatus(true);
}

void EquipTips::OnEquipClick() {
  if (!m_cfgItem) return;
  // Reaching lvNeed exactly is enough.
  if (PlayerLevel() < m_cfgItem->lvNeed()) {
    PopupManager::ShowTips(kLevelTooLowMsg);
    return;
  }
  auto request = std::make_shared<pb::CSEquipPutOn>();
  request->setItemId(m_item->itemId());
  ConnectAPI::QueuePacket(request);
  Close();
}

void EquipTips::OnSplitClick() {
  if (!m_cfgItem) return;
  if (EquipModule::IsLocked(*m_item)) {
    PopupManager::ShowTips(kLockedMsg);
    return;
  }
  const Item worn = EquipModule::Instance().GetBodyEquip(m_cfgItem->equipPart());
  // Only a strictly lower worn level refuses: worn 3 against 5 here stops, while 5 against 5, or
  // an empty part, goes on.
  if (worn && EquipModule::IntensifyLv(*worn) < EquipModule::IntensifyLv(*m_item)) {
    PopupManager::ShowTips(kWornWeakerMsg);
    return;
  }
  const std::int32_t quality = m_cfgItem->quality();
  const bool hasTip = EquipModule::Instance().GetEquipTipsId(*m_item) != 0;
  if (quality >= kAskQuality || (quality == kAskWithTipQuality && hasTip)) {
    const auto [ok, cancel] = ButtonsOf(kDismantleAskMsg);
    PopupManager::ShowDialog(
        SysMsgManager::Instance().GetMsg(kDismantleTitleMsg),
        SysMsgManager::Instance().GetMsg(kDismantleAskMsg), ok, cancel, [this] { SendDecompose(); }, nullptr);
    return;
  }
  SendDecompose();
}

// Reached directly or from the dialog's confirmation. The message takes a list of ids, of which
// this view fills one, and the panel stays open until the reply.
void EquipTips::SendDecompose() {
  m_decomposeReply =
      MsgHandler::Reg(pb::MsgDef::SCEquipDecompose,
                      On<pb::SCEquipDecompose>(this, [this](const auto& msg) { OnSCEquipDecompose(*msg); }));
  auto request = std::make_shared<pb::CSEquipDecompose>();
  request->itemId().push_back(m_item->itemId());
  ConnectAPI::QueuePacket(request);
}

void EquipTips::OnSCEquipDecompose(const pb::SCEquipDecompose& reply) {
  Close();
  m_decomposeReply = {};
  if (!reply.info().empty()) PopupManager::ShowTips(CommonUtils::GetLocString("UI_EquipDetail_11"));
}

// Here m_item is the piece to raise and m_selectedItem the material it costs. A refusal leaves the
// panel open so that the reason can be read beside the pieces, except at the top level, where it
// closes.
void EquipTips::OnStrengthenClick() {
  if (!m_item || !m_selectedItem) return;
  // The cost stands in the row of the level to be reached, so a piece at level 2 reads row 3. No
  // such row means the piece cannot go higher.
  const auto next = ConfEquipIntensify::Get(EquipModule::IntensifyLv(*m_item) + 1);
  if (!next) {
    Close();
    PopupManager::ShowTips(kTopLevelMsg);
    return;
  }
  const auto material = ConfItem::Get(m_selectedItem->itemSn());
  const std::int32_t part = material ? material->equipPart() : 0;
  // A material without a config row is refused in the same way as one of too low a level, with 0
  // as its part in the message.
  if (!material || material->lvNeed() < next->costEquipLevel()) {
    PopupManager::ShowTips(kMaterialLevelMsg, {CommonUtils::ConvLvDesc(next->costEquipLevel()),
                                               CommonUtils::ConvEquipDesc(next->costQuality(), part)});
    return;
  }
  if (material->quality() < next->costQuality()) {
    PopupManager::ShowTips(kMaterialQualityMsg, {CommonUtils::ConvEquipDesc(next->costQuality(), part)});
    return;
  }
  if (EquipModule::IsLocked(*m_selectedItem)) {
    PopupManager::ShowTips(kMaterialLockedMsg);
    return;
  }
  // Equal levels pass; a material at 2 is refused for a piece at 0 but accepted for one at 2.
  if (EquipModule::IntensifyLv(*m_item) < EquipModule::IntensifyLv(*m_selectedItem)) {
    PopupManager::ShowTips(kMaterialStrongerMsg);
    return;
  }
  Close();
  auto request = std::make_shared<pb::CSEquipIntensify>();
  request->setItemId(m_item->itemId());
  request->setCostItemId(m_selectedItem->itemId());
  ConnectAPI::QueuePacket(request);
}

void EquipTips::OnChangeProbClick() {
  if (!m_item || !m_selectedItem) return;
  auto request = std::make_shared<pb::CSEquipRefine>();
  request->setItemId(m_item->itemId());
  request->setCostItemId(m_selectedItem->itemId());
  // The same rule marks the row in ShowSelectedProp, so the slot sent is the one the player saw
  // selected.
  request->setItemIdx(GetMinProbIdx());
  ConnectAPI::QueuePacket(request);
  Close();
}

void EquipTips::OnTransformClick() {
  if (!m_item || !m_selectedItem) return;
  if (EquipModule::IsLocked(*m_item)) {
    PopupManager::ShowTips(kWornLockedMsg);
    return;
  }
  // The piece with the higher level requirement sets the price, whichever side it is on. Owning
  // exactly the price is enough.
  const auto refine =
      EquipModule::GetCfgRefine(std::max(gear::LvNeedOf(*m_item), gear::LvNeedOf(*m_selectedItem)));
  if (!refine ||
      CommonUtils::GetMoney(static_cast<std::int32_t>(pb::EMoney::Coin)) < refine->costMoneyTransfer()) {
    PopupManager::ShowTips(kNoRefineRowOrCoinMsg);
    return;
  }
  auto request = std::make_shared<pb::CSEquipTransfer>();
  request->setItemId1(m_item->itemId());
  request->setItemId2(m_selectedItem->itemId());
  ConnectAPI::QueuePacket(request);
  Close();
}

void EquipTips::OnGiveClick() {
  if (!m_cfgItem) return;
  const auto& partner = PlayerModule::Instance().BroInfo();
  const std::string partnerName = partner && partner->dHumanBase() ? partner->dHumanBase()->name() : "";
  const std::string message =
      CommonUtils::GetLocString("Code_Equip_Give_Confirm", m_cfgItem->name(), partnerName);
  // The callback keeps a copy of the id instead of the view, so confirming still works if the view
  // has been closed or refilled meanwhile.
  const std::string itemId = m_item->itemId();
  PopupManager::ShowDialog(
      std::string(), message, std::string(), std::string(),
      [itemId] {
        auto request = std::make_shared<pb::CSItemCPDonate>();
        request->setItemId(itemId);
        ConnectAPI::QueuePacket(request);
      },
      nullptr);
}

void EquipTips::OnSCItemCPDonate(const pb::SCItemCPDonate& reply) {
  // A non-zero value is itself the message to show, and the panel then stays open.
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
  } else {
    Close();
  }
}

void EquipDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  background = FindObject("background");
  if (engine::GameObject* view = FindObject("equipTips")) {
    equipTips = view->GetComponent<EquipTips>();
    if (!equipTips) equipTips = view->AddComponent<EquipTips>();
  }
  // The controller is looked up at the time of the click, so it does not have to be known while
  // the widgets are being set up.
  auto detail = [this] { return static_cast<EquipDetailCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [detail] { detail()->ClosePanel(); }));
}

void EquipDetailPanel::OnDeInit() {
  // The click connections go before the base class takes the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void EquipDetailCtrl::Init() {
  // Requires Panel to be set already; the typed pointer is what OnPanelShow works with.
  m_panel = static_cast<EquipDetailPanel*>(Panel);
  BaseCtrl::Init();
}

// Runs for each showing of the panel, so it must cope with a second view left by an earlier
// comparison: that view is reused for a new comparison and destroyed for a single piece.
void EquipDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_rightTips = nullptr;
  EquipTips* main = m_panel->equipTips;
  if (main) main->gameObject()->SetActive(true);
  // The pointer form yields null for data of another type instead of throwing, and the view is
  // then left unfilled.
  const auto* show = std::any_cast<EquipShowData>(&data);
  if (!show || !main) return;
  engine::Transform* views = m_panel->background ? m_panel->background->transform() : nullptr;
  if (show->type == EquipConst::EquipShowTypeBag && show->item) {
    const auto conf = ConfItem::Get(show->item->itemSn());
    if (!conf) {
      GameLog::Dev().Error("找不到对应的配饰:{0}", show->item->itemSn());
      return;
    }
    if (const Item worn = EquipModule::Instance().GetBodyEquip(conf->equipPart()); worn && views) {
      // The worn piece becomes the main view's item and the bag piece its selected material, which
      // the strengthen, refine and transfer handlers need.
      main->Init(EquipShowData{worn, show->item, EquipConst::EquipShowTypeBag}, this);
      engine::Transform* second = views->GetChild(1);
      if (!second) {
        // The clone is taken from the already filled first view and so starts with that piece's
        // rows; its own Init binds its widgets and trims the rows to fit.
        engine::GameObject* first = views->GetChild(0)->gameObject();
        engine::GameObject* clone = engine::Object::Instantiate(first, views);
        clone->setName(first->name() + "1");
        second = clone->transform();
      }
      second->gameObject()->SetActive(true);
      m_rightTips = second->gameObject()->GetComponent<EquipTips>();
      if (!m_rightTips) m_rightTips = second->gameObject()->AddComponent<EquipTips>();
      m_rightTips->Init(*show, this);
      LayOut(views);
      return;
    }
  }
  main->Init(*show, this);
  // Destroyed at once, so that LayOut below already finds a single view.
  if (engine::Transform* second = views ? views->GetChild(1) : nullptr)
    engine::Object::DestroyImmediate(second->gameObject());
  LayOut(views);
}

}  // namespace game
