/*
 * Shows the worn weapons, the bag and the total attribute bonus, with a live player model holding
 * the worn weapons. The panel finds its widgets and passes clicks on to the controller, which
 * reads the weapon store anew on each weapon event instead of keeping a copy. The model lives from
 * one showing to the next hiding and belongs to both the controller and the world, so it has to be
 * released through ReleaseEntity. Dismantling is a request whose reply opens the result screen.
 */
#include "game/gear/screens/weapon_main_panel.h"

#include <vector>

#include "game/config/conf_weapon_base.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/weapon_screen_parts.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/gear/weapon_module.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/ui_player_entity.h"
#include "game/scene/world_module.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using T = pb::EWeaponType;

// Weapons of quality 1 or lower count. The limit only decides whether a request is worth sending:
// the request names no weapons.
constexpr std::int32_t kDismantledBelow = 2;

}  // namespace

void WeaponMainPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  btnIntensify = FindWidget<engine::ui::Button>("btnIntensify");
  btnAmmo = FindWidget<engine::ui::Button>("btnAmmo");
  btnSplit = FindWidget<engine::ui::Button>("btnSplit");
  lstAllWeapons = BindList<WeaponItem>(*this, "lstAllWeapons");
  singleWeapon = gear::ComponentOn<WeaponItem>(FindObject("singleWeapon"));
  multiWeapon = gear::ComponentOn<WeaponItem>(FindObject("multiWeapon"));
  rpIntensify = screen_parts::DotOn(FindObject("rpIntensify"));
  rpAmmo = screen_parts::DotOn(FindObject("rpAmmo"));
  ttlAttr = FindWidget<engine::ui::Text>("ttlAttr");
  imgModel = FindWidget<RenderImage>("imgModel");
  m_rotate = gear::ComponentOn<DragRotate>(FindObject("m_rotate"));
  screen_parts::BindDot(rpIntensify, RedPointType::WeaponIntensify);
  screen_parts::BindDot(rpAmmo, RedPointType::WeaponAmmo);
  // The controller is looked up at the time of the click, not while the panel is being set up.
  auto main = [this] { return static_cast<WeaponMainCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [main] { main()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnAmmo, this, [main] { main()->OnAmmoClick(); }));
  m_clicks.Add(BindClick(btnIntensify, this, [main] { main()->OnIntensifyClick(); }));
  m_clicks.Add(BindClick(btnSplit, this, [main] { main()->OnSplitClick(); }));
}

void WeaponMainPanel::OnDeInit() {
  // Disconnected first, so no click can reach the controller while the panel is taken down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void WeaponMainCtrl::Init() {
  m_panel = static_cast<WeaponMainPanel*>(Panel);
  BaseCtrl::Init();
}

void WeaponMainCtrl::DeInit() {
  // Removed at once, since the panel's image that the model is drawn into is going away as well.
  ReleaseEntity(true);
  // Drops a registration still waiting for its reply, which would otherwise call into a controller
  // that is shut down.
  m_resolveReply = {};
  BaseCtrl::DeInit();
}

void WeaponMainCtrl::RegMsgAndEvents() {
  for (const GameEvent event :
       {GameEvent::Weapon_Update, GameEvent::Weapon_DevUpdate, GameEvent::Weapon_AmmoUpdate})
    EHandler.RegEvent(event, MessengerCallback<>::Bind(this, [this] { Refresh(); }));
  // A shift changes only the model in hand; the lists and the total follow from the other events.
  EHandler.RegEvent(GameEvent::Weapon_Shift, MessengerCallback<std::int32_t>::Bind(
                                                 this, [this](std::int32_t type) { OnWeaponShift(type); }));
}

void WeaponMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Covers a second showing without a hide between them, which would leave the earlier model in
  // the world.
  ReleaseEntity(true);
  m_UIEntity = std::make_shared<UIPlayerEntity>();
  // Registered before Init starts the loading, so a model that is ready at once is not missed.
  m_entityLoaded = m_UIEntity->AssetLoadedCallback.Add(
      engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) {
        if (m_panel->m_rotate && m_UIEntity) m_panel->m_rotate->model = m_UIEntity->transform();
      }));
  std::vector<std::int32_t> worn;
  for (const auto& weapon : WeaponModule::Instance().AllBodyWeapons()) worn.push_back(weapon->weaponSn());
  const auto& human = PlayerModule::Instance().humanInfo();
  // The player's record or its base part may be missing; the model then starts from a null model
  // record or a serial of 0.
  m_UIEntity->Init(human ? human->dModel() : nullptr,
                   human && human->dHumanBase() ? human->dHumanBase()->playerSn() : 0, m_panel->imgModel,
                   std::move(worn));
  WorldModule::Instance().AddEntity(m_UIEntity);
  Refresh();
}

void WeaponMainCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  // On hiding, the removal is left to the world's ordinary path, unlike the immediate one used for
  // showing and shutting down.
  ReleaseEntity(false);
}

void WeaponMainCtrl::ReleaseEntity(bool immediately) {
  // The load callback goes first, so a load that ends during the removal no longer hands its
  // transform to the rotation widget. Without an entity the call ends here and may be repeated
  // freely.
  m_entityLoaded = {};
  if (!m_UIEntity) return;
  if (immediately) {
    WorldModule::Instance().RemoveEntityImp(m_UIEntity.get());
  } else {
    WorldModule::Instance().RemoveEntity(m_UIEntity.get());
  }
  m_UIEntity = nullptr;
}

// Adds up the top ammo, the worn weapon's values and the part bonuses for both kinds; whatever is
// missing adds nothing. Worn values of 10, 20 and 30 with part bonuses of 4 and 170 give 60 + 174
// = 234. The sum is 64-bit, so adding many 32-bit values does not overflow it.
std::int64_t WeaponMainCtrl::TotalAttr() {
  const WeaponModule& store = WeaponModule::Instance();
  std::int64_t sum = 0;
  for (const T type : {T::eWeaponSingle, T::eWeaponMulti}) {
    if (const auto top = store.GetAmmoTopInfo(type)) sum += top->ammoSumProp();
    if (const auto worn = store.GetBodyWeapon(type)) {
      for (const std::int32_t value : worn->propValue()) sum += value;
    }
    if (const auto develop = store.GetDevelopInfo(type)) {
      for (const auto& part : develop->dWeaponPartInfo()) {
        if (part) sum += gear::PartBonus(*part);
      }
    }
  }
  return sum;
}

void WeaponMainCtrl::Refresh() {
  const WeaponModule& store = WeaponModule::Instance();
  std::vector<std::any> rows;
  // Each row carries the store's own pointer type inside the any, and the list item has to cast to
  // exactly that type.
  for (const auto& weapon : store.AllBagWeapons()) rows.emplace_back(weapon);
  ShowRows(m_panel->lstAllWeapons, rows);
  // The slot is updated even when nothing is worn, so a weapon taken off does not stay on display.
  if (m_panel->singleWeapon) m_panel->singleWeapon->Show(store.GetBodyWeapon(T::eWeaponSingle));
  if (m_panel->multiWeapon) m_panel->multiWeapon->Show(store.GetBodyWeapon(T::eWeaponMulti));
  SetText(m_panel->ttlAttr, "+" + std::to_string(TotalAttr()));
}

void WeaponMainCtrl::OnWeaponShift(std::int32_t type) {
  // The event can arrive while the panel is hidden, when there is no model to change.
  if (!m_UIEntity) return;
  if (const auto worn = WeaponModule::Instance().GetBodyWeapon(static_cast<T>(type)))
    m_UIEntity->ChangeWeapon(worn->weaponSn());
}

void WeaponMainCtrl::OnAmmoClick() {
  if (PlayerModule::Instance().CheckHasFun(pb::EMod::ModWeaponAmmo, true))
    widgets::OpenScreen("WeaponAmmoPanel");
}

void WeaponMainCtrl::OnIntensifyClick() {
  if (PlayerModule::Instance().CheckHasFun(pb::EMod::ModWeaponIntensify, true))
    widgets::OpenScreen("WeaponIntensifyPanel");
}

void WeaponMainCtrl::OnSplitClick() {
  const WeaponModule& store = WeaponModule::Instance();
  bool any = false;
  for (const auto& weapon : store.AllBagWeapons()) {
    const auto row = store.BaseRow(weapon->weaponSn());
    // A weapon without a config row has no known quality and does not count.
    any = any || (row && row->quality() < kDismantledBelow);
  }
  if (!any) {
    PopupManager::ShowTips(LocText::GetLocString("Code_WeaponMain_1"));
    return;
  }
  // One registration at a time: a second press before the reply must not open the result twice.
  m_resolveReply =
      MsgHandler::Reg(pb::MsgDef::SCWeaponResolve,
                      On<pb::SCWeaponResolve>(this, [this](const auto& msg) { OnSCWeaponResolve(*msg); }));
  // The reply is registered before the packet is queued, so it cannot arrive unheard.
  auto request = std::make_shared<pb::CSWeaponResolve>();
  request->setIsOneKey(true);
  ConnectAPI::QueuePacket(request);
}

void WeaponMainCtrl::OnSCWeaponResolve(const pb::SCWeaponResolve& reply) {
  // One press serves one reply; the next press registers again.
  m_resolveReply = {};
  widgets::OpenScreen("EquipSplitResultPanel", reply.info());
}

}  // namespace game
