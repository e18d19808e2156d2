/*
 * Shows a weapon in detail: the controller takes the weapon, decides between one card and two, and
 * gives each card its record; a card then draws itself and answers its own buttons. Cards do not
 * call the controller. Strengthen and dismantle broadcast Weapon_CloseDetail, which the controller
 * hears, while a swap only sends a request and the detail closes when the reply reports success.
 * Worn weapon, part bonuses and ammunition are read from WeaponModule when a card is shown, so a
 * card keeps those figures until it is shown again.
 */
#include "game/gear/screens/weapon_detail_panel.h"

#include <utility>

#include "engine/ui/layout.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/weapon_screen_parts.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/gear/weapon_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using T = pb::EWeaponType;

// The comparison is strict: quality 2 gets no red mark and 3 does, unless the transform mark is
// already on.
constexpr std::int32_t kStrengthenRedAbove = 2;

// Has to run after a card is added or removed, so that the cards are placed for their new number.
void WeaponDetailPanelLayOut(engine::GameObject* views) {
  if (!views) return;
  if (auto* layout = views->GetComponent<engine::ui::LayoutGroup>()) layout->SetLayout();
}

}  // namespace

void WeaponTips::Bind() {
  // Awake, Show and Clear all come here, in whatever order. Without the guard a second pass would
  // add the skills to stuntItems again and hook the buttons twice.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  // The cell, the badge, the skills and the lines hold widgets of their own with the card's names.
  const std::initializer_list<std::string_view> nested = {"weaponItem", "skillItem", "stuntItems",
                                                          "lstAllAttrs", "AmmoProp"};
  using gear::FindOwn;
  using gear::FindOwnWidget;
  weaponItem = gear::ComponentOn<WeaponItem>(FindOwn(root, "weaponItem"));
  txtName = FindOwnWidget<engine::ui::Text>(root, "txtName", nested);
  txtScore = FindOwnWidget<engine::ui::Text>(root, "txtScore", nested);
  txtTTLScore = FindOwnWidget<engine::ui::Text>(root, "txtTTLScore", nested);
  btnScore = FindOwnWidget<engine::ui::Button>(root, "btnScore", nested);
  if (engine::GameObject* lines = FindOwn(root, "lstAllAttrs")) {
    lstAllAttrs = gear::ComponentOn<UIList>(lines);
    lstAllAttrs->InitTemplete<WeaponPropItem>();
  }
  goAmmo = FindOwn(root, "goAmmo", nested);
  AmmoProp = gear::ComponentOn<WeaponPropItem>(FindOwn(root, "AmmoProp", nested));
  goIsBody = FindOwn(root, "goIsBody", nested);
  goAllBtn = FindOwn(root, "goAllBtn", nested);
  btnStrengthen = FindOwnWidget<engine::ui::Button>(root, "btnStrengthen", nested);
  goStrengthenRed = FindOwn(root, "goStrengthenRed", nested);
  btnSplit = FindOwnWidget<engine::ui::Button>(root, "btnSplit", nested);
  btnTransform = FindOwnWidget<engine::ui::Button>(root, "btnTransform", nested);
  goTransformRed = FindOwn(root, "goTransformRed", nested);
  goSkillUp = FindOwn(root, "goSkillUp", nested);
  goScoreUp = FindOwn(root, "goScoreUp", nested);
  if (engine::GameObject* skills = FindOwn(root, "stuntItems")) {
    // Child order matters: Show pairs the skill at index i with the item at index i.
    for (engine::Transform* skill : skills->transform()->children())
      stuntItems.push_back(gear::ComponentOn<StuntItem>(skill->gameObject()));
  }
  skillItem = gear::ComponentOn<WeaponSuitItem>(FindOwn(root, "skillItem"));
  m_clicks.emplace_back(BindClick(btnStrengthen, this, [this] { OnStrengthenClick(); }));
  m_clicks.emplace_back(BindClick(btnSplit, this, [this] { OnSplitClick(); }));
  m_clicks.emplace_back(BindClick(btnTransform, this, [this] { OnTransformClick(); }));
}

void WeaponTips::OnDestroy() {
  // The handlers capture this, so their connections must go with the card. A dismantle still
  // awaited then ends without its tip.
  m_clicks.clear();
  m_resolveReply = {};
}

void WeaponTips::Show(std::shared_ptr<pb::DWeaponInfo> info) {
  Bind();
  // A null weapon leaves the card's content as it was; Clear is the way to empty it.
  if (!info) return;
  m_info = std::move(info);
  const pb::DWeaponInfo& weapon = *m_info;
  WeaponModule& store = WeaponModule::Instance();
  const auto row = store.BaseRow(weapon.weaponSn());
  // A weaponSn without a row counts as quality 0 and kind 0, and the card is still drawn, with an
  // empty name.
  const std::int32_t quality = row ? row->quality() : 0;
  const bool worn = weapon.isBody();
  const bool beats = store.CanTransform(weapon);
  SetShown(goTransformRed, beats);
  SetShown(goIsBody, worn);
  SetShown(goAllBtn, !worn);
  SetShown(goStrengthenRed, !beats && quality > kStrengthenRedAbove);

  if (row) {
    gear::ShowWeaponName(txtName, *row);
  } else {
    SetText(txtName, "");
  }
  SetText(txtScore, CommonUtils::FormatNumber(weapon.score()));
  SetText(txtTTLScore, CommonUtils::FormatNumber(worn ? weapon.sumScore() : weapon.score()));

  if (weaponItem) {
    SetShown(weaponItem, true);
    weaponItem->Show(m_info);
    SetShown(weaponItem->goStatus, false);
  }

  const T type = static_cast<T>(row ? row->type() : 0);
  const auto develop = worn ? store.GetDevelopInfo(type) : nullptr;
  const auto& qualities = weapon.eQualityValue();
  std::vector<std::any> lines;
  for (std::size_t i = 0; i < weapon.propValue().size(); ++i) {
    // The lists are paired by index and may differ in length: with 4 values and 3 qualities the
    // fourth line gets quality 0. A part that is absent or null leaves the bonus at 0.
    WeaponPropItem::ItemData line{weapon.propValue()[i], 0, i < qualities.size() ? qualities[i] : 0};
    if (develop && i < develop->dWeaponPartInfo().size() && develop->dWeaponPartInfo()[i])
      line.addVal = gear::PartBonus(*develop->dWeaponPartInfo()[i]);
    lines.emplace_back(line);
  }
  ShowRows(lstAllAttrs, lines);

  const auto top = store.GetAmmoTopInfo(type);
  const std::int32_t ammo = top ? top->ammoSumProp() : 0;
  SetShown(goAmmo, worn && ammo > 0);
  if (AmmoProp) AmmoProp->Show({0, ammo, 0});

  const auto& skills = weapon.skillSn();
  const auto& levels = weapon.skillLv();
  // Stops at the shortest of the three lists: 3 skills with 3 levels on a card with 2 items draw
  // the first 2.
  for (std::size_t i = 0; i < skills.size() && i < levels.size() && i < stuntItems.size(); ++i)
    stuntItems[i]->Show(skills[i], levels[i]);
  if (skillItem) {
    SetShown(skillItem, true);
    skillItem->Show(m_info);
  }

  // Both go off before the early return, so a card that showed a better bag weapon does not keep
  // its arrows when a worn one follows.
  SetShown(goSkillUp, false);
  SetShown(goScoreUp, false);
  if (worn) return;
  if (const auto wornOne = store.GetBodyWeapon(type)) {
    std::int32_t wornLevel = 0;
    std::int32_t level = 0;
    WeaponModule::GetStuntSn(*wornOne, wornLevel);
    WeaponModule::GetStuntSn(weapon, level);
    // An equal stunt level or score earns no arrow.
    SetShown(goSkillUp, wornLevel < level);
    SetShown(goScoreUp, wornOne->score() < weapon.score());
  }
}

void WeaponTips::Clear() {
  Bind();
  // With no weapon held the click handlers return at once, so an empty card sends nothing.
  m_info = nullptr;
  for (engine::ui::Text* text : {txtName, txtScore, txtTTLScore}) SetText(text, "");
  for (engine::GameObject* mark :
       {goTransformRed, goIsBody, goAllBtn, goStrengthenRed, goAmmo, goSkillUp, goScoreUp})
    SetShown(mark, false);
  SetShown(weaponItem, false);
  SetShown(skillItem, false);
  ShowRows(lstAllAttrs, {});
  for (StuntItem* skill : stuntItems) SetShown(skill, false);
}

void WeaponTips::OnStrengthenClick() {
  if (!m_info) return;
  Messenger::Broadcast(GameEvent::Weapon_CloseDetail);
  widgets::OpenScreen("WeaponIntensifyPanel", WeaponModule::TypeOf(*m_info));
}

void WeaponTips::OnSplitClick() {
  if (!m_info) return;
  // Heard while any dismantle of this card is awaited, so that each reply shows its tip once.
  if (m_awaitedResolves++ == 0) {
    // Two dismantles in a row share one registration: the count goes to 2, the first reply lowers
    // it to 1 and keeps listening, the second reaches 0 and drops it.
    m_resolveReply =
        MsgHandler::Reg(pb::MsgDef::SCWeaponResolve,
                        On<pb::SCWeaponResolve>(this, [this](const auto& msg) { OnSCWeaponResolve(*msg); }));
  }
  // Copied first, because the broadcast closes the detail before the request is built.
  const std::string weaponId = m_info->weaponId();
  Messenger::Broadcast(GameEvent::Weapon_CloseDetail);
  auto request = std::make_shared<pb::CSWeaponResolve>();
  request->setWeaponId(weaponId);
  ConnectAPI::QueuePacket(request);
}

void WeaponTips::OnSCWeaponResolve(const pb::SCWeaponResolve& reply) {
  if (--m_awaitedResolves <= 0) {
    m_awaitedResolves = 0;
    m_resolveReply = {};
  }
  if (!reply.info().empty()) PopupManager::ShowTips(LocText::GetLocString("UI_EquipDetail_11"));
}

void WeaponTips::OnTransformClick() {
  if (!m_info) return;
  const auto worn = WeaponModule::Instance().GetBodyWeapon(static_cast<T>(WeaponModule::TypeOf(*m_info)));
  // Equal line counts pass, as does a kind with nothing worn; 2 lines against 3 worn ones stop
  // here and no request goes out.
  if (worn && m_info->propValue().size() < worn->propValue().size()) {
    PopupManager::ShowTips(LocText::GetLocString("Code_WeaponTips_1"));
    return;
  }
  auto request = std::make_shared<pb::CSWeaponShift>();
  request->setNewWeaponId(m_info->weaponId());
  ConnectAPI::QueuePacket(request);
}

void WeaponDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  background = FindObject("background");
  weaponTips = gear::ComponentOn<WeaponTips>(FindObject("weaponTips"));
  // Looks the controller up at click time, not now. The click captures this helper by value, since
  // the local ends with OnInit.
  auto detail = [this] { return static_cast<WeaponDetailCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [detail] { detail()->ClosePanel(); }));
}

void WeaponDetailPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void WeaponDetailCtrl::Init() {
  m_panel = static_cast<WeaponDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void WeaponDetailCtrl::RegMsgAndEvents() {
  // Heard here and not in WeaponTips, where two open cards would each handle the same reply.
  EHandler.RegMsg(pb::MsgDef::SCWeaponShift,
                  On<pb::SCWeaponShift>(this, [this](const auto& msg) { OnSCWeaponShift(*msg); }));
  EHandler.RegEvent(GameEvent::Weapon_CloseDetail, MessengerCallback<>::Bind(this, [this] { ClosePanel(); }));
}

void WeaponDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // This form of any_cast gives null for another type instead of throwing. The type must match
  // exactly: a raw pointer or a shared_ptr to const is ignored.
  const auto* record = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&data);
  WeaponTips* first = m_panel->weaponTips;
  if (!record || !*record || !first) return;
  const std::shared_ptr<pb::DWeaponInfo>& shown = *record;
  engine::Transform* views = m_panel->background ? m_panel->background->transform() : nullptr;
  if (shown->isBody()) {
    // Reset before the second card is destroyed below, so rightTips() does not point at a dead
    // card.
    m_rightTips = nullptr;
    first->Show(shown);
    if (views && views->childCount() > 1) engine::Object::DestroyImmediate(views->GetChild(1)->gameObject());
    WeaponDetailPanelLayOut(m_panel->background);
    return;
  }
  // No worn weapon of its kind leaves the first card empty.
  const auto worn = WeaponModule::Instance().GetBodyWeapon(static_cast<T>(WeaponModule::TypeOf(*shown)));
  if (worn) {
    first->Show(worn);
  } else {
    first->Clear();
  }
  if (!views || views->childCount() == 0) return;
  engine::Transform* second = views->GetChild(1);
  if (!second) {
    engine::GameObject* original = views->GetChild(0)->gameObject();
    // WeaponTips' copy constructor leaves m_bound false, so the copy finds its own widgets instead
    // of sharing the first card's. A first card named "card" gives "card1".
    engine::GameObject* copy = engine::Object::Instantiate(original, views);
    copy->setName(original->name() + "1");
    second = copy->transform();
  }
  second->gameObject()->SetActive(true);
  m_rightTips = gear::ComponentOn<WeaponTips>(second->gameObject());
  m_rightTips->Show(shown);
  WeaponDetailPanelLayOut(m_panel->background);
}

void WeaponDetailCtrl::OnSCWeaponShift(const pb::SCWeaponShift& reply) {
  // A refused swap leaves the detail open with both cards as they were.
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
  } else {
    ClosePanel();
  }
}

}  // namespace game
