/*
 * Turns WeaponModule's ammunition pages and the configuration rows into widgets, and queues the
 * player's re-roll, pick and unlock requests. The panels find the widgets and pass clicks on to
 * their controllers, which hold the state and redraw. A page travels from WeaponAmmoCtrl::Refresh
 * to a WeaponAmmoItem, which makes one shared data block per slot for its WeaponBulletItem cells;
 * a click hands that same block to the slot screen. That screen writes server replies into the
 * block and lays itself out from it, while the overview redraws on Weapon_AmmoUpdate. Sending a
 * request changes no slot value; that waits for the reply.
 */
#include "game/gear/screens/weapon_ammo_panels.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/anim/tween.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_item.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/gear/screens/weapon_select_panels.h"
#include "game/gear/weapon_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using Page = std::shared_ptr<pb::DWeaponAmmoInfo>;

// A prefix, not a whole sprite name: WeaponBulletItem::Show appends a number to it.
constexpr const char* kBandSprite = "Weapon_img_0010";

// Gives 0 when the kind has no summary, so every page numbered 1 or higher then counts as locked.
std::int32_t MaxAmmoSn(pb::EWeaponType type) {
  const auto top = WeaponModule::Instance().GetAmmoTopInfo(type);
  return top ? top->maxAmmoSn() : 0;
}

// A row of a page that should have one (logged once when it is missing).
std::shared_ptr<const ConfWeaponAmmo> AmmoRow(std::int32_t ammoSn) {
  return WeaponModule::Instance().AmmoRow(ammoSn);
}

// A missing row counts as not at the top, so the slot screen goes on offering the re-roll.
bool AtTop(const ConfWeaponAmmo* row, std::int32_t value) {
  return row && WeaponModule::IsTopValue(*row, value);
}

// A null page sums to 0, which lets ShowUnlock pass on the module's lookup without testing it.
std::int32_t SlotSum(const Page& page) {
  if (!page) return 0;
  return std::accumulate(page->propValue().begin(), page->propValue().end(), 0);
}

// Any kind other than single pays with the multi item.
std::int32_t CostItemOf(const ConfWeaponAmmo& row, pb::EWeaponType type) {
  return type == pb::EWeaponType::eWeaponSingle ? row.costSingleItemSn() : row.costMultiItemSn();
}

// Without a configuration row for the item the image keeps the sprite it had.
void LoadItemIcon(engine::ui::Image* image, std::int32_t itemSn) {
  if (const auto item = ConfItem::Get(itemSn)) widgets::LoadSprite(image, item->icon());
}

// The position is read, changed and written back as a whole, so y and z stay as they were.
void SetLocalX(engine::Transform* transform, float x) {
  engine::Vector3 at = transform->localPosition();
  at.x = x;
  transform->setLocalPosition(at);
}

}  // namespace

// A slot cell.

void WeaponBulletItem::Awake() {
  UIListItem::Awake();
  Bind();
}

// Awake and Show both come through here, so the order of those two doesn't matter and the click is
// connected once. The copy constructor passes on just the base, so a cloned cell starts with
// m_bound false and finds its own widgets instead of pointing at the template's.
void WeaponBulletItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  txtAttrVal = FindNamedWidget<engine::ui::Text>(root, "txtAttrVal");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  goCanUp = FindNamed(root, "goCanUp");
  goLock = FindNamed(root, "goLock");
  goFull = FindNamed(root, "goFull");
  goEmpty = FindNamed(root, "goEmpty");
  goItem = FindNamed(root, "goItem");
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

// The cast matches the exact type Data; anything else yields null and leaves the cell as it was.
void WeaponBulletItem::UpdateData(const std::any& data) {
  if (const auto* cell = std::any_cast<Data>(&data)) Show(*cell);
}

void WeaponBulletItem::Show(const Data& data) {
  Bind();
  if (!data) return;
  // The pointer is kept, not a copy of the values. When the slot screen edits this block the
  // cell's data changes too, but the cell is not redrawn until Show runs again.
  m_data = data;
  const ItemData& slot = *data;
  const auto row = AmmoRow(slot.ammoSn);
  const bool locked = slot.ammoSn > MaxAmmoSn(slot.type);
  SetShown(goLock, locked);
  SetShown(goCanUp, false);
  // A slot with no value but a re-rolled one waiting is not empty: val 0 with newVal 5 keeps
  // goEmpty hidden, though the icon below still gets the empty tint.
  SetShown(goEmpty, !locked && slot.val == 0 && slot.newVal == 0);
  if (imgIcon) {
    // The lock is tested first, so a locked slot is tinted as locked whatever its value.
    imgIcon->setColor(locked ? kLockedIcon : (slot.val != 0 ? kFilledIcon : kEmptyIcon));
    if (row)
      widgets::LoadSprite(imgIcon,
                          slot.type == pb::EWeaponType::eWeaponSingle ? row->singleIcon() : row->multiIcon());
  }
  // On a page that is full throughout, the row's own goAllFull says so, and the single cells leave
  // their mark off.
  SetShown(goFull, AtTop(row.get(), slot.val) && !slot.isAllFull);
  // Stays 0 when the row is missing or no band holds the value, so such a slot looks like one in
  // the first band. Both ends of a band are inclusive and the first match wins.
  std::int32_t band = 0;
  if (row) {
    const auto& bands = row->confWeaponAmmosub();
    const auto found = std::find_if(bands.begin(), bands.end(), [&slot](const auto& b) {
      return b.qualityMin() <= slot.val && slot.val <= b.qualityMax();
    });
    if (found != bands.end()) band = static_cast<std::int32_t>(found - bands.begin());
  }
  // The number is joined on as text: a value in the third band has index 2, so the suffix is 4 and
  // the sprite is "Weapon_img_00104".
  widgets::LoadSprite(imgQuality, kBandSprite + std::to_string(2 + band));
  SetText(txtAttrVal, "+" + std::to_string(slot.val));
  SetShown(txtAttrVal, slot.val > 0);
}

void WeaponBulletItem::OnItemClick() {
  // canOpenDetail is false for locked placeholders and for the cells inside the slot screen, which
  // keeps that screen from opening itself again. onClick fires in either case.
  if (m_data && m_data->canOpenDetail) widgets::OpenScreen("GunMagazineDetailPanel", m_data);
  onClick.Invoke(this);
}

// A page row.

void WeaponAmmoItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void WeaponAmmoItem::OnDestroy() {
  // A replay requested by PlayAni may still be due and would call into this row, so it is
  // cancelled before the row goes away.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &WeaponAmmoItem::OnPlayCells));
  UIListItem::OnDestroy();
}

void WeaponAmmoItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  goAllFull = FindNamed(root, "goAllFull");
  if (engine::GameObject* cells = FindNamed(root, "lstAllBullets")) {
    lstAllBullets = cells->GetComponent<UIList>();
    // The list component is added when the object has none, so lstAllBullets is null only if the
    // object itself was not found.
    if (!lstAllBullets) lstAllBullets = cells->AddComponent<UIList>();
    lstAllBullets->InitTemplete<WeaponBulletItem>();
  }
}

void WeaponAmmoItem::UpdateData(const std::any& data) {
  Bind();
  const auto* page = std::any_cast<Page>(&data);
  // Both a wrong type and a null page are turned away here, before m_info changes, so the row
  // keeps its last page.
  if (!page || !*page) return;
  m_info = *page;
  const pb::EWeaponType type = m_info->eWeaponType();
  const std::int32_t sn = m_info->ammoSn();
  std::vector<std::any> cells;
  if (sn > MaxAmmoSn(type)) {
    // The next page, not opened yet: its slots locked and empty.
    const auto row = AmmoRow(sn);
    // Without a row the loop makes no cells and the list is shown empty. The last two arguments
    // leave the page not full and its cells closed to the slot screen.
    for (std::int32_t i = 0; row && i < row->num(); ++i)
      cells.emplace_back(std::make_shared<WeaponBulletItem::ItemData>(type, sn, i, 0, 0, false, false));
    SetShown(goAllFull, false);
  } else {
    const auto row = AmmoRow(sn);
    const auto& values = m_info->propValue();
    // A row without the six bands has no top value to reach: the page counts as all at the top.
    const bool sixBands = row && row->confWeaponAmmosub().size() == 6;
    // Without a row the page is never full. With six bands every value must be at the top; all_of
    // is also true for an empty list, so a page without values counts as full.
    const bool allFull =
        row && (!sixBands || std::all_of(values.begin(), values.end(), [&row](std::int32_t v) {
          return WeaponModule::IsTopValue(*row, v);
        }));
    SetShown(goAllFull, allFull);
    const auto& rerolled = m_info->newPropValue();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The re-rolled list may be shorter than the values. With three values and one re-rolled
      // entry, slots 1 and 2 get 0, meaning nothing waits.
      const std::int32_t waiting = i < rerolled.size() ? rerolled[i] : 0;
      cells.emplace_back(std::make_shared<WeaponBulletItem::ItemData>(type, sn, static_cast<std::int32_t>(i),
                                                                      values[i], waiting, allFull, true));
    }
  }
  ShowRows(lstAllBullets, cells);
}

void WeaponAmmoItem::PlayAni() {
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!application) return;
  const Quillon::ScheduledCallback play(this, &WeaponAmmoItem::OnPlayCells);
  // Cancelling the same callback first means that two calls in quick succession end in one replay,
  // timed from the later call.
  application->CancelScheduledCallback(play);
  application->ScheduleCallback(kCellsDelay, false, play);
}

void WeaponAmmoItem::OnPlayCells(const Quillon::UserData&) {
  if (!lstAllBullets) return;
  lstAllBullets->Foreach<WeaponBulletItem>(
      [](WeaponBulletItem* cell) { engine::ui::Tweens::RestartAll(cell->goItem); });
}

// A side of the slot screen.

void BulletChoseItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  if (engine::GameObject* cell = FindNamed(root, "bulletItem")) {
    bulletItem = cell->GetComponent<WeaponBulletItem>();
    // The cell component is added when the object lacks it, so Show can rely on bulletItem
    // whenever the object exists.
    if (!bulletItem) bulletItem = cell->AddComponent<WeaponBulletItem>();
  }
  goAni = FindNamed(root, "goAni");
}

// Looked up on each call and null when the side has no such component, so callers test the result.
// The panel connects its onComplete to Layout.
engine::ui::TweenAnimation* BulletChoseItem::tween() const {
  return GetComponent<engine::ui::TweenAnimation>();
}

// This is the animation on the goAni child, separate from the side's own tween; the panel hides
// goAni when it completes.
engine::ui::TweenAnimation* BulletChoseItem::aniTween() const {
  return goAni ? goAni->GetComponent<engine::ui::TweenAnimation>() : nullptr;
}

void BulletChoseItem::Show(const WeaponBulletItem::Data& data) {
  Bind();
  if (bulletItem) bulletItem->Show(data);
}

// The overview.

void WeaponAmmoPanel::OnInit() {
  BasePanel::OnInit();
  imgTypeIcon = FindWidget<engine::ui::Image>("imgTypeIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtNum = FindWidget<engine::ui::Text>("txtNum");
  txtAttr = FindWidget<engine::ui::Text>("txtAttr");
  srAllAmmo = FindWidget<engine::ui::ScrollRect>("srAllAmmo");
  lstAllAmmo = BindList<WeaponAmmoItem>(*this, "lstAllAmmo");
  btnLeft = FindWidget<engine::ui::Button>("btnLeft");
  btnRight = FindWidget<engine::ui::Button>("btnRight");
  goLock = FindObject("goLock");
  imgUnlockPro = FindWidget<engine::ui::Image>("imgUnlockPro");
  txtUnlockPro = FindWidget<engine::ui::Text>("txtUnlockPro");
  goBlockLock = FindObject("goBlockLock");
  goMaxLv = FindObject("goMaxLv");
  imgCost = FindWidget<engine::ui::Image>("imgCost");
  txtCostNum = FindWidget<engine::ui::Text>("txtCostNum");
  btnUnlock = FindWidget<engine::ui::Button>("btnUnlock");
  goAmmoRed = FindObject("goAmmoRed");
  rpS = screen_parts::DotOn(FindObject("rpS"));
  rpM = screen_parts::DotOn(FindObject("rpM"));
  screen_parts::BindDot(rpS, RedPointType::WeaponAmmo_S);
  screen_parts::BindDot(rpM, RedPointType::WeaponAmmo_M);
  imgModel = FindWidget<RenderImage>("imgModel");
  imgModel2 = FindWidget<RenderImage>("imgModel2");
  m_rotate = gear::RotateOn(*this);
  // The controller is fetched when a click arrives, not while binding. The cast holds only as long
  // as this panel is paired with a WeaponAmmoCtrl.
  auto overview = [this] { return static_cast<WeaponAmmoCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnLeft, this, [overview] { overview()->OnLeftClick(); }));
  m_clicks.Add(BindClick(btnRight, this, [overview] { overview()->OnRightClick(); }));
  m_clicks.Add(BindClick(btnUnlock, this, [overview] { overview()->OnUnlockClick(); }));
}

void WeaponAmmoPanel::OnDeInit() {
  // The click handlers capture this panel, so they are dropped before the base class tears it
  // down.
  m_clicks.Clear();
  for (RedPoint* dot : {rpS, rpM}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

void WeaponAmmoCtrl::Init() {
  // Set before the base Init, so the typed pointer is ready should that call reach an override of
  // this class.
  m_panel = static_cast<WeaponAmmoPanel*>(Panel);
  BaseCtrl::Init();
}

void WeaponAmmoCtrl::DeInit() {
  m_models.Release(true);
  BaseCtrl::DeInit();
}

void WeaponAmmoCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Weapon_AmmoUpdate, MessengerCallback<>::Bind(this, [this] {
                      // An update that comes while the panel is hidden can be skipped, because
                      // OnPanelShow refreshes anyway.
                      if (Panel->Visible()) Refresh();
                    }));
  EHandler.RegMsg(pb::MsgDef::SCWeaponAddLv,
                  On<pb::SCWeaponAddLv>(this, [this](const auto& msg) { OnSCWeaponAddLv(*msg); }));
}

void WeaponAmmoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Raised before the Refresh at the end, which uses it up. The slot screen is also requested
  // before that Refresh, because Refresh checks whether it is open before it moves the scroll
  // position.
  m_playAni = true;
  if (OpenPendingChoice(pb::EWeaponType::eWeaponSingle)) {
    m_singleSelected = true;
  } else {
    // Multi is asked only when single had nothing waiting, so at most one slot screen opens per
    // show. If neither kind has anything waiting, the negation gives true and single is chosen.
    m_singleSelected = !OpenPendingChoice(pb::EWeaponType::eWeaponMulti);
  }
  Refresh();
}

void WeaponAmmoCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  m_models.Release(false);
}

bool WeaponAmmoCtrl::OpenPendingChoice(pb::EWeaponType type) {
  for (const Page& page : WeaponModule::Instance().GetAmmoInfos(type)) {
    const auto& rerolled = page->newPropValue();
    for (std::size_t i = 0; i < rerolled.size(); ++i) {
      if (rerolled[i] <= 0) continue;
      // A re-rolled entry with no matching value is treated as belonging to an empty slot.
      const std::int32_t value = i < page->propValue().size() ? page->propValue()[i] : 0;
      // This block is built fresh and shared with no cell, so a choice made through it reaches the
      // overview by way of Weapon_AmmoUpdate.
      widgets::OpenScreen("GunMagazineDetailPanel", std::make_shared<WeaponBulletItem::ItemData>(
                                                        type, page->ammoSn(), static_cast<std::int32_t>(i),
                                                        value, rerolled[i], false, false));
      return true;
    }
  }
  return false;
}

void WeaponAmmoCtrl::Select(bool single, bool playAni) {
  m_singleSelected = single;
  // The flag is only raised here, never lowered: a switch without animation doesn't cancel a
  // replay that is still owed.
  if (playAni) m_playAni = true;
  Refresh();
}

pb::EWeaponType WeaponAmmoCtrl::Kind() const {
  return m_singleSelected ? pb::EWeaponType::eWeaponSingle : pb::EWeaponType::eWeaponMulti;
}

void WeaponAmmoCtrl::Refresh() {
  const pb::EWeaponType kind = Kind();
  const WeaponModule& weapons = WeaponModule::Instance();
  // Just the arrow that leads to the other kind is shown.
  SetShown(m_panel->btnLeft, !m_singleSelected);
  SetShown(m_panel->btnRight, m_singleSelected);
  widgets::LoadSprite(m_panel->imgTypeIcon, gear::KindIcon(kind));
  m_models.Show(kind, m_panel->imgModel, m_panel->imgModel2, m_panel->m_rotate);
  // Null when no weapon of this kind is worn; the name is then blanked so that the other kind's
  // name doesn't remain after a switch.
  m_selectedWeapon = weapons.GetBodyWeapon(kind);
  const auto weaponRow = m_selectedWeapon ? weapons.BaseRow(m_selectedWeapon->weaponSn()) : nullptr;
  if (weaponRow) {
    gear::ShowWeaponName(m_panel->txtName, *weaponRow);
  } else {
    SetText(m_panel->txtName, "");
  }
  const auto top = weapons.GetAmmoTopInfo(kind);
  const std::int32_t maxSn = top ? top->maxAmmoSn() : 0;
  SetText(m_panel->txtNum, std::to_string(maxSn));
  SetText(m_panel->txtAttr, "+" + std::to_string(top ? top->ammoSumProp() : 0));

  // This is a local copy of the list, so the placeholder added below never gets into the module's
  // own pages.
  auto pages = weapons.GetAmmoInfos(kind);
  // Asks the configuration directly, because a missing next row is the normal sign of the last
  // page. With maxSn 3 and a row for 4, the list reads 4 (locked), 3, 2, 1; with maxSn 0 the
  // placeholder is page 1.
  if (ConfWeaponAmmo::Get(maxSn + 1)) {
    auto next = std::make_shared<pb::DWeaponAmmoInfo>();
    next->setEWeaponType(kind);
    next->setAmmoSn(maxSn + 1);
    pages.push_back(next);
  }
  std::stable_sort(pages.begin(), pages.end(),
                   [](const Page& a, const Page& b) { return a->ammoSn() > b->ammoSn(); });
  // Each element is wrapped as a Page, the exact type WeaponAmmoItem::UpdateData casts back to.
  ShowRows(m_panel->lstAllAmmo, std::vector<std::any>(pages.begin(), pages.end()));
  // Comes after ShowRows, so that the replay is asked of the rows just filled. Clearing the flag
  // keeps later refreshes from replaying; without a list it stays raised.
  if (m_playAni && m_panel->lstAllAmmo) {
    m_playAni = false;
    m_panel->lstAllAmmo->Foreach<WeaponAmmoItem>([](WeaponAmmoItem* row) { row->PlayAni(); });
  }
  // {0, 1} is the top of the list. While the slot screen is open the position is left alone, so a
  // re-roll or pick doesn't make the list behind it jump.
  if (m_panel->srAllAmmo &&
      !PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("GunMagazineDetailPanel")))
    m_panel->srAllAmmo->setNormalizedPosition({0, 1});
  ShowUnlock(kind);
}

void WeaponAmmoCtrl::ShowUnlock(pb::EWeaponType type) {
  const std::int32_t maxSn = MaxAmmoSn(type);
  // The row of the highest open page, not of the next one, holds both the sum needed and the price
  // for opening the next.
  const auto row = ConfWeaponAmmo::Get(maxSn);
  const bool hasNext = ConfWeaponAmmo::Get(maxSn + 1) != nullptr;
  SetShown(m_panel->goMaxLv, !hasNext);
  if (!row) {
    // No page is open yet (or its row is missing): nothing to reach or pay.
    SetShown(m_panel->goLock, false);
    SetShown(m_panel->goBlockLock, false);
    SetShown(m_panel->goAmmoRed, false);
    return;
  }
  // With slots adding up to 45 and a need of 60, goLock is shown, the bar stands at 0.75, the text
  // reads "45/60" and goBlockLock stays hidden. At 60 goLock goes, and goBlockLock appears if a
  // next page exists.
  const std::int32_t sum = SlotSum(WeaponModule::Instance().GetAmmoInfo(type, maxSn));
  const std::int32_t need = row->needSumAtk();
  SetShown(m_panel->goLock, sum < need);
  // A page that needs nothing is reached at once.
  if (m_panel->imgUnlockPro)
    m_panel->imgUnlockPro->setFillAmount(need > 0 ? static_cast<float>(sum) / static_cast<float>(need)
                                                  : 1.0f);
  SetText(m_panel->txtUnlockPro, std::to_string(sum) + "/" + std::to_string(need));
  SetShown(m_panel->goBlockLock, hasNext && sum >= need);
  LoadItemIcon(m_panel->imgCost, row->upgradeItemSn());
  SetText(m_panel->txtCostNum, std::to_string(row->upgradeItemNum()));
  SetShown(m_panel->goAmmoRed, CommonUtils::GetItemNum(row->upgradeItemSn()) >= row->upgradeItemNum());
}

void WeaponAmmoCtrl::OnUnlockClick() {
  const pb::EWeaponType kind = Kind();
  // Looks the row up again at the moment of the click, so the price belongs to the page that is
  // highest now. With no open page there is normally nothing to pay and nothing is sent.
  const auto row = ConfWeaponAmmo::Get(MaxAmmoSn(kind));
  if (!row || CommonUtils::GetItemNum(row->upgradeItemSn()) < row->upgradeItemNum()) return;
  auto request = std::make_shared<pb::CSWeaponAddLv>();
  request->setEWeaponType(kind);
  ConnectAPI::QueuePacket(request);
}

void WeaponAmmoCtrl::OnSCWeaponAddLv(const pb::SCWeaponAddLv& reply) {
  // A non-zero sysMsg is a refusal and is shown as a tip. On success the kind comes from the
  // reply, since the player may have switched kinds meanwhile; the redraw is left to
  // Weapon_AmmoUpdate.
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
    return;
  }
  widgets::OpenScreen("GunMagazineLvupshowPanel", reply.eWeaponType());
}

// The slot screen.

void GunMagazineDetailPanel::OnInit() {
  BasePanel::OnInit();
  btnClose = FindWidget<engine::ui::Button>("btnClose");
  btnFlush = FindWidget<engine::ui::Button>("btnFlush");
  auto side = [this](std::string_view name) -> BulletChoseItem* {
    engine::GameObject* object = FindObject(name);
    if (!object) return nullptr;
    auto* chose = object->GetComponent<BulletChoseItem>();
    if (!chose) chose = object->AddComponent<BulletChoseItem>();
    // Bound at once instead of on the first Show, because the loop below already needs btnItem and
    // goAni.
    chose->Bind();
    return chose;
  };
  bulletChoseLeft = side("bulletChoseLeft");
  bulletChoseRight = side("bulletChoseRight");
  costIcon = FindWidget<engine::ui::Image>("costIcon");
  txtCost = FindWidget<engine::ui::Text>("txtCost");
  goTextFlush = FindObject("goTextFlush");
  goTextChose = FindObject("goTextChose");
  goTextFull = FindObject("goTextFull");
  goLeftUp = FindObject("goLeftUp");
  goRightUp = FindObject("goRightUp");
  goMaxClose = FindObject("goMaxClose");
  auto detail = [this] { return static_cast<GunMagazineDetailCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnClose, this, [detail] { detail()->OnCloseClick(); }));
  if (goMaxClose)
    m_clicks.Add(BindClick(goMaxClose->GetComponent<engine::ui::Button>(), this,
                           [detail] { detail()->OnCloseClick(); }));
  m_clicks.Add(BindClick(btnFlush, this, [detail] { detail()->OnFlushClick(); }));
  for (BulletChoseItem* chose : {bulletChoseLeft, bulletChoseRight}) {
    if (!chose) continue;
    const bool left = chose == bulletChoseLeft;
    m_clicks.Add(BindClick(chose->btnItem, this, [detail, left] {
      if (left) {
        detail()->OnLeftClick();
      } else {
        detail()->OnRightClick();
      }
    }));
    // When a side's tween ends, Layout puts both sides where the current values want them. The
    // reply handlers rely on this: after restarting a tween they don't call Layout again.
    if (engine::ui::TweenAnimation* tween = chose->tween()) {
      tween->setHasOnComplete(true);
      m_clicks.Add(
          tween->onComplete.Add(engine::Callback<void()>::Bind(this, [detail] { detail()->Layout(); })));
    }
    // A one-shot effect: goAni starts hidden, is shown by the pick reply and hides itself again
    // when its tween completes.
    if (engine::ui::TweenAnimation* ani = chose->aniTween()) {
      ani->setHasOnComplete(true);
      engine::GameObject* goAni = chose->goAni;
      m_clicks.Add(
          ani->onComplete.Add(engine::Callback<void()>::Bind(this, [goAni] { SetShown(goAni, false); })));
    }
    SetShown(chose->goAni, false);
  }
}

void GunMagazineDetailPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void GunMagazineDetailCtrl::Init() {
  m_panel = static_cast<GunMagazineDetailPanel*>(Panel);
  BaseCtrl::Init();
}

void GunMagazineDetailCtrl::DeInit() {
  // The running move captures this controller and a side's transform, so it must not outlive them.
  // An m_move of 0 means no move is running.
  if (m_move != 0) engine::Tweens::Cancel(m_move);
  m_move = 0;
  BaseCtrl::DeInit();
}

void GunMagazineDetailCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCWeaponAmmoFlush,
                  On<pb::SCWeaponAmmoFlush>(this, [this](const auto& msg) { OnSCWeaponAmmoFlush(*msg); }));
  EHandler.RegMsg(pb::MsgDef::SCWeaponAmmoPick,
                  On<pb::SCWeaponAmmoPick>(this, [this](const auto& msg) { OnSCWeaponAmmoPick(*msg); }));
}

void GunMagazineDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* slot = std::any_cast<WeaponBulletItem::Data>(&data);
  // Shared with the clicked cell when the screen was opened from one. Data of another type leaves
  // m_data null, and then the clicks and replies do nothing while closing still works.
  m_data = slot ? *slot : nullptr;
  if (!m_data) return;
  Layout();
  if (const auto row = AmmoRow(m_data->ammoSn)) {
    // The price depends on kind and page alone, so it is set once per show and not in Layout.
    LoadItemIcon(m_panel->costIcon, CostItemOf(*row, m_data->type));
    SetText(m_panel->txtCost, std::to_string(row->costItemNum()));
  }
}

// Redraws the screen from v, the value held, and n, the value waiting. With v 5 and n 0 the left
// shows 5 at -140 beside an empty right frame and the re-roll is offered. With n 8 the right shows
// 8 and the re-roll is hidden until a choice is made. With v 0 and n 8 the left alone shows 8 in
// the centre. With v at the top the left stands alone in the centre.
void GunMagazineDetailCtrl::Layout() {
  if (!m_data) return;
  const std::int32_t v = m_data->val;
  const std::int32_t n = m_data->newVal;
  const auto row = AmmoRow(m_data->ammoSn);
  const bool topV = AtTop(row.get(), v);
  const bool topN = AtTop(row.get(), n);
  // Each side gets a throwaway block with a single value, nothing waiting and opening turned off;
  // m_data itself is never given to these cells.
  auto cell = [this](std::int32_t value) {
    return std::make_shared<WeaponBulletItem::ItemData>(m_data->type, m_data->ammoSn, m_data->idx, value, 0,
                                                        false, false);
  };
  BulletChoseItem* left = m_panel->bulletChoseLeft;
  BulletChoseItem* right = m_panel->bulletChoseRight;
  WeaponBulletItem* leftCell = left ? left->bulletItem : nullptr;
  WeaponBulletItem* rightCell = right ? right->bulletItem : nullptr;
  if (left) left->Show(cell(v != 0 ? v : n));
  if (right) right->Show(cell(n));
  SetShown(leftCell, v >= 1 || n > 0);
  SetShown(left, v >= 0 || n > 0);
  SetShown(right, v > 0 && !topV);
  SetShown(rightCell, n >= 1 && v > 0);
  if (topN && rightCell) engine::ui::Tweens::RestartAll(rightCell->goFull);
  if (left) {
    SetLocalX(left->transform(), v != 0 && !topV ? -GunMagazineDetailPanel::kSideX : 0);
    if (right) {
      // Starts from the left side's position, so both sides share the same height and depth.
      engine::Vector3 at = left->transform()->localPosition();
      at.x = GunMagazineDetailPanel::kSideX;
      right->transform()->setLocalPosition(at);
    }
  }
  SetShown(m_panel->btnFlush, n == 0 && !topV);
  SetShown(m_panel->goTextFlush, n == 0 && !topV);
  SetShown(m_panel->goTextChose, n > 0);
  SetShown(m_panel->goTextFull, topV);
  SetShown(m_panel->goMaxClose, topV);
  // Reads what Show has just set on goFull, so it must run after both sides were drawn. A missing
  // cell counts as not full.
  auto fullShown = [](const WeaponBulletItem* c) { return c && c->goFull && c->goFull->activeSelf(); };
  // A tie marks the left: v 5 and n 5 show goLeftUp, while v 5 and n 8 show goRightUp. A side
  // already marked full gets no arrow.
  SetShown(m_panel->goLeftUp, !fullShown(leftCell) && n >= 1 && v >= n && !topV);
  SetShown(m_panel->goRightUp, !fullShown(rightCell) && n >= 1 && v < n);
}

void GunMagazineDetailCtrl::OnFlushClick() {
  if (!m_data) return;
  auto request = std::make_shared<pb::CSWeaponAmmoFlush>();
  request->setEWeaponType(m_data->type);
  request->setAmmoSn(m_data->ammoSn);
  // Positions are 1-based in the messages and 0-based in idx: the first slot, idx 0, is sent as 1.
  request->setPos(m_data->idx + 1);
  ConnectAPI::QueuePacket(request);
}

void GunMagazineDetailCtrl::OnLeftClick() {
  // In an empty slot the left side displays the new value, so clicking it takes that one;
  // otherwise it keeps the old.
  if (m_data) Choose(m_data->val == 0);
}

void GunMagazineDetailCtrl::OnRightClick() {
  if (m_data && m_data->newVal != 0) Choose(true);
}

// Callers must have tested m_data. With v 8 and n 5 the left click is sent at once and the right
// one asks first; with v 5 and n 8 it is the other way round. Equal values never ask.
void GunMagazineDetailCtrl::Choose(bool isNew) {
  const std::int32_t v = m_data->val;
  const std::int32_t n = m_data->newVal;
  // Taking the lower of the two values is confirmed first.
  if ((isNew && n < v) || (!isNew && v < n)) {
    PopupManager::ShowDialog(kLowerValueDialog, [this, isNew] { Send(isNew); }, nullptr, {});
    return;
  }
  Send(isNew);
}

void GunMagazineDetailCtrl::Send(bool isNew) {
  // Tested again because the dialog's answer arrives later, when m_data may have changed.
  if (!m_data) return;
  auto request = std::make_shared<pb::CSWeaponAmmoPick>();
  request->setEWeaponType(m_data->type);
  request->setAmmoSn(m_data->ammoSn);
  request->setPos(m_data->idx + 1);
  request->setIsNew(isNew);
  ConnectAPI::QueuePacket(request);
  // Remembered for OnSCWeaponAmmoPick, which reads the choice from here and not from the reply.
  m_isNew = isNew;
}

void GunMagazineDetailCtrl::OnCloseClick() {
  if (m_data && m_data->newVal >= 1) {
    PopupManager::ShowLocTips("Code_GunMagazineDetail_2", {});
    return;
  }
  ClosePanel();
}

bool GunMagazineDetailCtrl::IsShownSlot(pb::EWeaponType type, std::int32_t ammoSn, std::int32_t pos) const {
  // False without data, which also protects the reply handlers that dereference m_data right after
  // this test.
  return m_data && type == m_data->type && ammoSn == m_data->ammoSn && pos == m_data->idx + 1;
}

void GunMagazineDetailCtrl::OnSCWeaponAmmoFlush(const pb::SCWeaponAmmoFlush& reply) {
  if (!IsShownSlot(reply.eWeaponType(), reply.ammoSn(), reply.pos())) return;
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
    return;
  }
  // Written into the shared block, so a cell the screen was opened from sees the new pair as well.
  m_data->val = reply.oldPropValue();
  m_data->newVal = reply.newPropValue();
  Layout();
  // The side that moves is the one now showing the new value: the right beside an existing value,
  // the left for a slot that was empty.
  BulletChoseItem* side = m_data->val != 0 ? m_panel->bulletChoseRight : m_panel->bulletChoseLeft;
  if (engine::ui::TweenAnimation* tween = side ? side->tween() : nullptr) tween->Restart();
}

void GunMagazineDetailCtrl::OnSCWeaponAmmoPick(const pb::SCWeaponAmmoPick& reply) {
  if (!IsShownSlot(reply.eWeaponType(), reply.ammoSn(), reply.pos())) return;
  if (reply.sysMsg() != 0) {
    PopupManager::ShowTips(reply.sysMsg());
    return;
  }
  BulletChoseItem* left = m_panel->bulletChoseLeft;
  // Must be worked out before val is overwritten below: the right side won only if there was an
  // old value and the new one was taken.
  BulletChoseItem* chosen = m_data->val > 0 && m_isNew ? m_panel->bulletChoseRight : left;
  if (left) {
    SetShown(left->goAni, true);
    if (engine::ui::TweenAnimation* ani = left->aniTween()) ani->Restart();
  }
  // Keeping the old value just drops the waiting one; no side has to move, so the layout follows
  // at once.
  if (!m_isNew) {
    m_data->newVal = 0;
    Layout();
    return;
  }
  m_data->val = m_data->newVal;
  // Hides the left when the right one won, so that the winner is seen alone until the next Layout.
  SetShown(left, chosen == left);
  m_data->newVal = 0;
  if (!chosen) return;
  // Three ways lead to the final Layout. A top value slides to the centre first, where Layout will
  // place the left side alone; any other value replays the side's tween, whose completion calls
  // Layout; without a tween Layout runs directly.
  if (AtTop(AmmoRow(m_data->ammoSn).get(), m_data->val)) {
    MoveToCentre(chosen);
  } else if (engine::ui::TweenAnimation* tween = chosen->tween()) {
    tween->Restart();
  } else {
    Layout();
  }
  if (chosen->bulletItem) SetShown(chosen->bulletItem->goCanUp, false);
}

void GunMagazineDetailCtrl::MoveToCentre(BulletChoseItem* side) {
  const engine::ui::TweenAnimation* tween = side->tween();
  // A move still running would write the same x on each update, so it is stopped before a new one
  // starts.
  if (m_move != 0) engine::Tweens::Cancel(m_move);
  engine::Transform* moved = side->transform();
  engine::TweenSettings settings;
  settings.from = moved->localPosition().x;
  settings.to = 0;
  // Takes as long as the side's own tween, or no time when there is none.
  settings.seconds = tween ? tween->duration() : 0;
  settings.target = moved;
  settings.onUpdate = [moved](float x) { SetLocalX(moved, x); };
  // The id is cleared first, so that nothing later tries to cancel a finished move. Layout then
  // restores the usual positions, with the value on the left side.
  settings.onComplete = [this] {
    m_move = 0;
    Layout();
  };
  m_move = engine::Tweens::Start(std::move(settings));
}

// The level-up show.

void GunMagazineLvupshowPanel::OnInit() {
  BasePanel::OnInit();
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  imgSkillIcon = FindWidget<engine::ui::Image>("imgSkillIcon");
  imgSuperSkillIcon = FindWidget<engine::ui::Image>("imgSuperSkillIcon");
  txtSkillDesc = FindWidget<engine::ui::Text>("txtSkillDesc");
  txtSuperSkillDesc = FindWidget<engine::ui::Text>("txtSuperSkillDesc");
}

void GunMagazineLvupshowCtrl::Init() {
  m_panel = static_cast<GunMagazineLvupshowPanel*>(Panel);
  BaseCtrl::Init();
}

void GunMagazineLvupshowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto kind = gear::KindFrom(data);
  // Without a kind, and below without a worn weapon and its row, the widgets keep what they
  // showed.
  if (!kind) return;
  const WeaponModule& weapons = WeaponModule::Instance();
  const auto worn = weapons.GetBodyWeapon(*kind);
  const auto weaponRow = worn ? weapons.BaseRow(worn->weaponSn()) : nullptr;
  if (!weaponRow) return;
  widgets::LoadSprite(m_panel->imgIcon, weaponRow->icon());
  // The summary may not hold the new page's row yet (or the row is missing): the plain factor then.
  std::int32_t factor = 10000;
  // The page's bonus is added to the base: an entry of 500 gives a factor of 10500 for both skill
  // texts.
  if (const auto row = weapons.AmmoRow(MaxAmmoSn(*kind)))
    factor += *kind == pb::EWeaponType::eWeaponSingle ? row->singleAddPer() : row->multiAddPer();
  auto describe = [factor](std::int32_t skillSn, engine::ui::Image* icon, engine::ui::Text* desc) {
    const auto skill = ConfSkill::Get(skillSn);
    // A skill without a row leaves its icon and text untouched and doesn't affect the other skill.
    if (!skill) return;
    widgets::LoadSprite(icon, skill->icon());
    SetText(desc, WeaponSkillInfoCtrl::SkillDesc(*skill, factor));
  };
  describe(weaponRow->normal(), m_panel->imgSkillIcon, m_panel->txtSkillDesc);
  describe(weaponRow->thump(), m_panel->imgSuperSkillIcon, m_panel->txtSuperSkillDesc);
}

}  // namespace game
