/*
 * Runs the two weapon development screens: one sums up the parts of a kind's worn weapon, the
 * other spends bag weapons to raise a single part. The panels find their widgets and pass clicks
 * to their controllers, which read the weapon module afresh whenever they redraw. A tap on a
 * material plays the row's animation, then raises the row's click, and the controller queues the
 * request. The reply moves the bonus number and floats the gain, while module events redraw the
 * lists. Parts are counted from 0 on the screens and from 1 in the protocol.
 */
#include "game/gear/screens/weapon_intensify_panels.h"

#include <algorithm>
#include <string>

#include "game/config/conf_weapon_base.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/gear/weapon_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kTopBand = 5;

// Counts the lines whose quality value is exactly 5, so values 5, 3, 5 give 2. The count orders
// the material list and also picks an SSR material's range, so a change here affects both.
std::int32_t TopBandLines(const pb::DWeaponInfo& weapon) {
  const auto& bands = weapon.eQualityValue();
  return static_cast<std::int32_t>(std::count(bands.begin(), bands.end(), kTopBand));
}

// The colour follows the band the number falls in for this weapon's row, so the two ends of one
// range can differ in colour.
void ShowRangeNumber(engine::ui::Text* label, const ConfWeaponBase& weapon, std::int32_t number) {
  if (!label) return;
  label->setText(std::to_string(number));
  label->setColor(QualityConst::GetColor(WeaponModule::GetQuality(weapon, number)));
}

// One row per attribute line of the kind's worn weapon.
std::vector<std::any> PartRowsOf(const std::shared_ptr<pb::DWeaponInfo>& worn) {
  std::vector<std::any> rows;
  // Without a worn weapon there are no rows. Otherwise each row shares the weapon record and
  // carries its line's position, counted from 0.
  if (!worn) return rows;
  for (std::size_t i = 0; i < worn->propValue().size(); ++i)
    rows.emplace_back(WeaponIntensifyPartItem::ItemData{worn, static_cast<std::int32_t>(i)});
  return rows;
}

}  // namespace

// The overview.

void WeaponIntensifyPanel::OnInit() {
  BasePanel::OnInit();
  btnLeft = FindWidget<engine::ui::Button>("btnLeft");
  btnRight = FindWidget<engine::ui::Button>("btnRight");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  imgTypeIcon = FindWidget<engine::ui::Image>("imgTypeIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtAttrVal = FindWidget<engine::ui::Text>("txtAttrVal");
  lstAllParts = BindList<WeaponIntensifyPartItem>(*this, "lstAllParts");
  rpS = screen_parts::DotOn(FindObject("rpS"));
  rpM = screen_parts::DotOn(FindObject("rpM"));
  screen_parts::BindDot(rpS, RedPointType::WeaponIntensify_S);
  screen_parts::BindDot(rpM, RedPointType::WeaponIntensify_M);
  imgModel = FindWidget<RenderImage>("imgModel");
  imgModel2 = FindWidget<RenderImage>("imgModel2");
  m_rotate = gear::RotateOn(*this);
  // Fetches the controller when a click arrives, so the handlers do not need it to be set while
  // OnInit runs.
  auto overview = [this] { return static_cast<WeaponIntensifyCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnLeft, this, [overview] { overview()->Select(true); }));
  m_clicks.Add(BindClick(btnRight, this, [overview] { overview()->Select(false); }));
}

void WeaponIntensifyPanel::OnDeInit() {
  // The handlers capture this panel, so they are disconnected before the rest is taken down.
  m_clicks.Clear();
  for (RedPoint* dot : {rpS, rpM}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

void WeaponIntensifyCtrl::Init() {
  m_panel = static_cast<WeaponIntensifyPanel*>(Panel);
  BaseCtrl::Init();
}

void WeaponIntensifyCtrl::DeInit() {
  m_models.Release(true);
  BaseCtrl::DeInit();
}

void WeaponIntensifyCtrl::RegMsgAndEvents() {
  // A hidden panel can skip the event because OnPanelShow refreshes anyway. The entry animation is
  // not replayed here, since m_PlayAni is set only by a show or a switch.
  EHandler.RegEvent(GameEvent::Weapon_DevUpdate, MessengerCallback<>::Bind(this, [this] {
                      if (Panel->Visible()) Refresh();
                    }));
}

void WeaponIntensifyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  m_PlayAni = true;
  if (const auto kind = gear::KindFrom(data)) {
    m_singleSelected = *kind == pb::EWeaponType::eWeaponSingle;
  } else {
    const WeaponModule& weapons = WeaponModule::Instance();
    // Multi wins only when its dot is set and single's is not. With both dots or neither, the
    // expression is true and single is chosen.
    m_singleSelected = weapons.IsWeaponsDevRed(pb::EWeaponType::eWeaponSingle) ||
                       !weapons.IsWeaponsDevRed(pb::EWeaponType::eWeaponMulti);
  }
  Refresh();
}

void WeaponIntensifyCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  m_models.Release(false);
}

void WeaponIntensifyCtrl::Select(bool single) {
  m_singleSelected = single;
  m_PlayAni = true;
  Refresh();
}

pb::EWeaponType WeaponIntensifyCtrl::Kind() const {
  return m_singleSelected ? pb::EWeaponType::eWeaponSingle : pb::EWeaponType::eWeaponMulti;
}

void WeaponIntensifyCtrl::Refresh() {
  const pb::EWeaponType kind = Kind();
  SetShown(m_panel->btnLeft, !m_singleSelected);
  SetShown(m_panel->btnRight, m_singleSelected);
  widgets::LoadSprite(m_panel->imgTypeIcon, gear::KindIcon(kind));
  const WeaponModule& weapons = WeaponModule::Instance();
  m_selectedWeapon = weapons.GetBodyWeapon(kind);
  // The row is null when nothing is worn or when the weapon's sn has no base row; both cases clear
  // the name.
  const auto row = m_selectedWeapon ? weapons.BaseRow(m_selectedWeapon->weaponSn()) : nullptr;
  if (row) {
    gear::ShowWeaponName(m_panel->txtName, *row);
    widgets::LoadSprite(m_panel->imgIcon, row->icon());
  } else {
    SetText(m_panel->txtName, "");
  }
  // The sum covers the kind's develop info and not the rows shown, so it does not depend on a
  // weapon being worn. Bonuses of 60 and 5 read "+65", and no develop info reads "+0".
  std::int32_t total = 0;
  if (const auto develop = weapons.GetDevelopInfo(kind)) {
    for (const auto& part : develop->dWeaponPartInfo()) {
      if (part) total += gear::PartBonus(*part);
    }
  }
  SetText(m_panel->txtAttrVal, "+" + std::to_string(total));
  ShowRows(m_panel->lstAllParts, PartRowsOf(m_selectedWeapon));
  // This must follow ShowRows, which puts the rows in place. Clearing the flag keeps later
  // refreshes from replaying the animation, and without a list the flag stays set.
  if (m_PlayAni && m_panel->lstAllParts) {
    m_PlayAni = false;
    // Switching a row off and on replays its entry animation.
    for (engine::Transform* child : m_panel->lstAllParts->m_root()->children()) {
      engine::GameObject* object = child->gameObject();
      // Rows that are switched off are passed over, because the off and on below would make them
      // visible.
      if (!object->activeSelf()) continue;
      object->SetActive(false);
      object->SetActive(true);
    }
  }
  m_models.Show(kind, m_panel->imgModel, m_panel->imgModel2, m_panel->m_rotate);
}

// The material rows.

void GunUpgerItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void GunUpgerItem::Bind() {
  // Both Awake and UpdateData call this, so the widgets are ready whichever comes first. The flag
  // keeps the second call from connecting the click and the tween's end again.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  item = gear::ComponentOn<WeaponItem>(FindNamed(root, "item"));
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtCount = FindNamedWidget<engine::ui::Text>(root, "txtCount");
  txtMin = FindNamedWidget<engine::ui::Text>(root, "txtMin");
  txtMax = FindNamedWidget<engine::ui::Text>(root, "txtMax");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  goAni = FindNamed(root, "goAni");
  if (goAni) {
    // The object may carry several tweens, so the one with the click's id is picked; if more than
    // one has it, the last is used.
    for (auto* tween : goAni->GetComponents<engine::ui::TweenAnimation>()) {
      if (tween->id() == kClickTween) m_Ani = tween;
    }
  }
  if (m_Ani) {
    m_Ani->setHasOnComplete(true);
    m_aniEnd = m_Ani->onComplete.Add(engine::Callback<void()>::Bind(this, [this] { OnClickShown(); }));
  }
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

void GunUpgerItem::UpdateData(const std::any& data) {
  Bind();
  const auto* row = std::any_cast<ItemData>(&data);
  // Data of another type, or without a weapon, leaves the row as it was.
  if (!row || !row->info) return;
  m_info = row->info;
  m_idx = row->idx;
  if (item) {
    item->SetShowDetail(false);
    item->UpdateData(m_info);
  }
  // Only the height is reset, so a row left squashed in y is full height again when it is filled;
  // x and z keep their scale.
  engine::Vector3 scale = transform()->localScale();
  scale.y = 1;
  transform()->setLocalScale(scale);
  const auto conf = WeaponModule::Instance().BaseRow(m_info->weaponSn());
  if (!conf) return;
  gear::ShowWeaponName(txtName, *conf);
  // Quality 3 takes its range from the intensify rows by the number of top-band lines. Any other
  // quality uses the one fixed range of its base row and hides the count.
  const bool ssr = conf->quality() == 3;
  SetShown(txtCount, ssr);
  if (!ssr) {
    ShowRangeNumber(txtMin, *conf, conf->qualitySRAtkMin());
    ShowRangeNumber(txtMax, *conf, conf->qualitySRAtkMax());
    return;
  }
  // Two top-band lines read the range at position 1. With none the position would be -1, so the
  // lookup is skipped.
  const std::int32_t lines = TopBandLines(*m_info);
  SetText(txtCount, std::to_string(lines));
  // Without a top-band line, or past the ranges, there is no range to show.
  const auto* range = lines >= 1 ? conf->confWeaponBasesubIntensify().AtPosition(lines - 1) : nullptr;
  if (!range) {
    SetText(txtMin, "");
    SetText(txtMax, "");
    return;
  }
  ShowRangeNumber(txtMin, *conf, range->intensifyMin());
  ShowRangeNumber(txtMax, *conf, range->intensifyMax());
}

void GunUpgerItem::OnItemClick() {
  if (!m_info) return;
  const auto kind = static_cast<pb::EWeaponType>(WeaponModule::TypeOf(*m_info));
  const auto part = gear::PartAt(kind, m_idx);
  // A part without develop info counts as level 0. At the cap the click ends here, with no
  // animation and no request.
  if (!gear::BelowHonourCap(part ? part->intensifyLv() : 0)) return;
  if (parentPanel) {
    SetShown(parentPanel->goKeep, true);
    // Kept now because OnSCWeaponIntensify needs the sn to colour the gain, and by then the list
    // may have been rebuilt without this weapon.
    parentPanel->SetMaterialSn(m_info->weaponSn());
  }
  // The request leaves at the end of the click's animation; without one, at once.
  if (m_Ani) {
    m_Ani->Restart();
  } else {
    OnClickShown();
  }
}

// Reached from the end of the tween or straight from OnItemClick. It hides goKeep, then raises the
// row's click, which the list's handler passes to OnMaterialClick.
void GunUpgerItem::OnClickShown() {
  if (parentPanel) SetShown(parentPanel->goKeep, false);
  onClick.Invoke(this);
}

// The part screen.

void GunUpgerDetailPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* object = FindObject("partItem")) {
    partItem = object->GetComponent<WeaponIntensifyPartItem>();
    // The row's component is added at run time when the object does not carry one already.
    if (!partItem) partItem = object->AddComponent<WeaponIntensifyPartItem>();
  }
  lstAllWeapons = BindList<GunUpgerItem>(*this, "lstAllWeapons");
  lstAllToggles = BindList<PartToggleItem>(*this, "lstAllToggles");
  txtAni = FindWidget<engine::ui::Text>("txtAni");
  txtAddVal = FindWidget<NumberScroll>("txtAddVal");
  aniLvUp = FindWidget<engine::ui::TweenAnimation>("aniLvUp");
  goLvUp = FindObject("goLvUp");
  goKeep = FindObject("goKeep");
  auto detail = [this] { return static_cast<GunUpgerDetailCtrl*>(ctrl()); };
  if (aniLvUp) {
    aniLvUp->setHasOnComplete(true);
    m_clicks.Add(
        aniLvUp->onComplete.Add(engine::Callback<void()>::Bind(this, [this] { SetShown(goLvUp, false); })));
  }
  if (lstAllWeapons) {
    // The list hands over its base row type, so the cast picks out material rows and drops
    // anything else.
    lstAllWeapons->onItemClick = [detail](UIListItem* row) {
      if (auto* material = dynamic_cast<GunUpgerItem*>(row)) detail()->OnMaterialClick(*material);
    };
  }
  if (lstAllToggles)
    lstAllToggles->onItemClick = [detail](UIListItem* row) { detail()->OnTabClick(row->idx); };
}

void GunUpgerDetailPanel::OnDeInit() {
  // This also drops the level-up tween's completion handler, which was added to the same set.
  m_clicks.Clear();
  if (lstAllWeapons) lstAllWeapons->onItemClick = nullptr;
  if (lstAllToggles) lstAllToggles->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void GunUpgerDetailPanel::SetMaterialSn(std::int32_t weaponSn) {
  // With no controller, or one of another type, the cast gives null and the sn is dropped.
  if (auto* detail = dynamic_cast<GunUpgerDetailCtrl*>(ctrl())) detail->setMaterialSn(weaponSn);
}

void GunUpgerDetailCtrl::Init() {
  m_panel = static_cast<GunUpgerDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void GunUpgerDetailCtrl::RegMsgAndEvents() {
  // Rebuild leaves txtAddVal alone, so the event does not disturb the count that the reply starts.
  EHandler.RegEvent(GameEvent::Weapon_Update, MessengerCallback<>::Bind(this, [this] {
                      if (Panel->Visible()) Rebuild();
                    }));
  EHandler.RegMsg(pb::MsgDef::SCWeaponIntensify,
                  On<pb::SCWeaponIntensify>(this, [this](const auto& msg) { OnSCWeaponIntensify(*msg); }));
}

std::vector<std::any> GunUpgerDetailCtrl::PartRows() const {
  return PartRowsOf(WeaponModule::Instance().GetBodyWeapon(m_WeaponType));
}

void GunUpgerDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* opened = std::any_cast<WeaponPartScreenData>(&data);
  if (!opened) return;
  m_WeaponType = opened->first;
  m_idx = opened->second;
  // A panel hidden in the middle of an animation could still have these two showing, so each
  // opening starts with them off.
  SetShown(m_panel->goKeep, false);
  SetShown(m_panel->goLvUp, false);
  ShowRows(m_panel->lstAllToggles, PartRows());
  // OnTabClick sets this flag. Cleared before the toggle is switched, it tells afterwards whether
  // the switch already chose the part, so the fallback does not rebuild a second time.
  m_tabRaised = false;
  UIListItem* tab = m_panel->lstAllToggles ? m_panel->lstAllToggles->GetItem(m_idx) : nullptr;
  if (auto* toggle = tab ? FindNamedWidget<engine::ui::Toggle>(tab->transform(), "tglItem") : nullptr) {
    // Off and on again, so that the tab raises its click even when it was on.
    toggle->setIsOn(false);
    toggle->setIsOn(true);
  }
  // A tab that raises nothing still chooses its part.
  if (!m_tabRaised) OnTabClick(m_idx);
}

void GunUpgerDetailCtrl::OnTabClick(std::int32_t position) {
  m_tabRaised = true;
  m_idx = position;
  Rebuild();
  const auto part = gear::PartAt(m_WeaponType, m_idx);
  // A newly chosen part shows its bonus at once; only a reply makes the number count.
  if (m_panel->txtAddVal) m_panel->txtAddVal->SetVal(part ? gear::PartBonus(*part) : 0);
}

void GunUpgerDetailCtrl::Rebuild() {
  const WeaponModule& weapons = WeaponModule::Instance();
  const auto worn = weapons.GetBodyWeapon(m_WeaponType);
  ShowRows(m_panel->lstAllToggles, PartRowsOf(worn));
  if (m_panel->partItem) m_panel->partItem->Show(worn, m_idx, false);
  auto materials = gear::Materials(m_WeaponType);
  // The sort is stable, so materials with equal counts keep the order Materials gave them: counts
  // 2, 0, 2, 1 become 0, 1, 2, 2 with the two 2s in their old order.
  std::stable_sort(materials.begin(), materials.end(),
                   [](const auto& a, const auto& b) { return TopBandLines(*a) < TopBandLines(*b); });
  std::vector<std::any> rows;
  for (const auto& material : materials) rows.emplace_back(GunUpgerItem::ItemData{material, m_idx});
  ShowRows(m_panel->lstAllWeapons, rows);
  // The rows have to be in place first, so this follows ShowRows. Without the panel a click would
  // neither show goKeep nor record the material's sn.
  if (m_panel->lstAllWeapons)
    m_panel->lstAllWeapons->Foreach<GunUpgerItem>([this](GunUpgerItem* row) { row->parentPanel = m_panel; });
}

void GunUpgerDetailCtrl::OnMaterialClick(const GunUpgerItem& row) {
  if (!row.info()) return;
  auto request = std::make_shared<pb::CSWeaponIntensify>();
  request->setEWeaponType(m_WeaponType);
  // Positions start at 0 and the protocol's parts at 1, so the first tab asks for part 1.
  request->setEWeaponPart(static_cast<pb::EWeaponPart>(m_idx + 1));
  request->costWeaponId().push_back(row.info()->weaponId());
  ConnectAPI::QueuePacket(request);
}

void GunUpgerDetailCtrl::OnSCWeaponIntensify(const pb::SCWeaponIntensify& reply) {
  // A refusal shows its tip and changes nothing else on the screen.
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
    return;
  }
  // The player may have changed tabs while the request was under way. At position 2 only a reply
  // for part 3 is shown; one for another part would add to the wrong number.
  if (reply.eWeaponType() != m_WeaponType || static_cast<std::int32_t>(reply.eWeaponPart()) != m_idx + 1)
    return;
  if (NumberScroll* count = m_panel->txtAddVal) {
    // Counting starts from the last target, not from the number drawn at the moment, so a reply
    // during a running count loses nothing. From a target of 20, a gain of 5 runs from 20 to 25.
    count->m_startValue = count->m_endValue;
    count->m_endValue = count->m_startValue + reply.addPlan();
    count->Play(-1);
  }
  if (engine::ui::Text* gain = m_panel->txtAni) {
    // The text and colour are set before the copy is made, so that the copy carries them. If the
    // material has no base row, the colour stays as it was.
    gain->setText("+" + std::to_string(reply.addPlan()));
    if (const auto material = WeaponModule::Instance().BaseRow(m_MaterialSn))
      gain->setColor(QualityConst::GetColor(WeaponModule::GetQuality(*material, reply.addPlan())));
    const auto* tween = gain->GetComponent<engine::ui::TweenAnimation>();
    // A copy floats while the original stays for the next gain, so quick replies can overlap.
    SceneObjectUtils::CloneObjectAndAutoRemove(gain->gameObject(),
                                               tween ? tween->duration() : kFloatWithoutTween);
  }
  // A bonus gained without a level leaves goLvUp alone. When a level is gained, the end of aniLvUp
  // hides it again through the handler from OnInit.
  if (reply.addIntensifyLv() > 0) {
    SetShown(m_panel->goLvUp, true);
    if (m_panel->aniLvUp) m_panel->aniLvUp->Restart();
  }
}

}  // namespace game
