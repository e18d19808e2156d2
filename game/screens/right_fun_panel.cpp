/*
 * Runs the foldable function bar at the side of the main screen and the function rows of FunItem.
 * RightFunPanel finds the widgets and hands each click to RightFunCtrl, which checks the unlock
 * where one is needed, opens the screen and folds the bar. Game events refresh the single dots,
 * and goFunRed sums them up from what is visible at that moment, so a dot has to be set before the
 * summary is worked out.
 */
#include "game/screens/right_fun_panel.h"

#include <cstdint>
#include <vector>

#include "game/config/conf_function.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

constexpr std::int32_t kMainPlace = 1;  // ECardDeploy mainPlace
constexpr std::int32_t kAnyMap = -1;

// A missing object counts as hidden, so the callers need no null check.
bool Shows(const engine::GameObject* object) { return object && object->activeSelf(); }

}  // namespace

// Runs its body once per row. UpdateData calls it on every filling, and without the flag each
// refill would add another click connection.
void FunItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtName");
  btnIcon = FindNamedWidget<engine::ui::Button>(transform(), "btnIcon");
  goRed = FindNamed(transform(), "goRed");
  if (btnIcon) m_click = btnIcon->onClick.Add(engine::Callback<void()>::Bind(this, [this] { OnTouch(); }));
}

void FunItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for data of another type instead of throwing; the row
  // then has no config and OnTouch ignores it.
  const auto* row = std::any_cast<std::shared_ptr<const ConfFunction>>(&data);
  m_cfg = row ? *row : nullptr;
  if (!m_cfg) return;
  SetText(txtName, m_cfg->name());
  widgets::LoadSpriteAsync(imgIcon, m_cfg->icon());
  // A row may be filled again for another function, so the former dot must not stay on.
  ShowRed(false);
}

void FunItem::ShowRed(bool hasRed) { SetShown(goRed, hasRed); }

// A locked function ends in the tip, before any screen opens and before onClick fires. Functions
// without a case open nothing here but still reach onClick, so the row's owner can handle them.
void FunItem::OnTouch() {
  if (!m_cfg) return;
  PlayerModule& player = PlayerModule::Instance();
  if (!player.HasFun(static_cast<pb::EMod>(m_cfg->sn()), true)) {
    PopupManager::ShowTips(PlayerModule::GetFunUnlockDesc(*m_cfg));
    return;
  }
  switch (static_cast<pb::EMod>(m_cfg->sn())) {
    case pb::EMod::ModEquip:
      widgets::OpenScreen("EquipMainPanel");
      break;
    case pb::EMod::ModCard:
      widgets::OpenScreen("CardMainPanel", pb::EMod::ModCard);
      break;
    case pb::EMod::ModWeapon:
      widgets::OpenScreen("WeaponMainPanel");
      break;
    case pb::EMod::ModCardBag:
      widgets::OpenScreen("BagPanel");
      break;
    case pb::EMod::ModBroDeploy:
      // The deploy start is a hook and may be unset; then nothing starts, but onClick is still
      // invoked.
      if (const auto& start = MainScreenHooks::Get().startDeploy)
        start(player.CurRepSn(), kMainPlace, kAnyMap);
      break;
    default:
      break;
  }
  onClick.Invoke(this);
}

void RightFunPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  btnShow = FindWidget<engine::ui::Button>("btnShow");
  btnHide = FindWidget<engine::ui::Button>("btnHide");
  goDetail = FindObject("goDetail");
  goFunRed = FindObject("goFunRed");
  btnRole = FindWidget<engine::ui::Button>("btnRole");
  // The role and weapon dots are RedPoint components that follow the red point manager, unlike the
  // plain objects the controller switches itself. They must exist before BindDot ties them to
  // their types below.
  goRoleRed = screen_parts::DotOn(FindObject("goRoleRed"));
  btnCards = FindWidget<engine::ui::Button>("btnCards");
  goCardsRed = FindObject("goCardsRed");
  btnWeapons = FindWidget<engine::ui::Button>("btnWeapons");
  goWeaponsRed = screen_parts::DotOn(FindObject("goWeaponsRed"));
  btnEquips = FindWidget<engine::ui::Button>("btnEquips");
  goEquipsRed = FindObject("goEquipsRed");
  btnSetting = FindWidget<engine::ui::Button>("btnSetting");
  goSettingRed = FindObject("goSettingRed");
  btnPackages = FindWidget<engine::ui::Button>("btnPackages");
  goPackagesRed = FindObject("goPackagesRed");
  screen_parts::BindDot(goRoleRed, RedPointType::Role);
  screen_parts::BindDot(goWeaponsRed, RedPointType::Weapon);
  // Looks the controller up at the time of the click, so nothing is kept from the time of OnInit.
  auto bar = [this] { return static_cast<RightFunCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(btnShow, this, [bar] { bar()->OnShowClick(); }));
  m_clicks.Add(BindClick(btnHide, this, [bar] { bar()->OnHideClick(); }));
  m_clicks.Add(BindClick(btnRole, this, [bar] { bar()->OnRoleClick(); }));
  m_clicks.Add(BindClick(btnCards, this, [bar] { bar()->OnCardsClick(); }));
  m_clicks.Add(BindClick(btnWeapons, this, [bar] { bar()->OnWeaponsClick(); }));
  m_clicks.Add(BindClick(btnEquips, this, [bar] { bar()->OnEquipsClick(); }));
  m_clicks.Add(BindClick(btnSetting, this, [bar] { bar()->OnSettingClick(); }));
  m_clicks.Add(BindClick(btnPackages, this, [bar] { bar()->OnPackagesClick(); }));
}

void RightFunPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// The typed pointer is set before the base Init, so it is ready for whatever runs from there on.
void RightFunCtrl::Init() {
  m_panel = static_cast<RightFunPanel*>(Panel);
  BaseCtrl::Init();
}

// One callback serves each group of events. Card, item and money changes redo the card and bag
// dots and then the summary; weapon changes need only the summary, because the weapon dot is bound
// to the manager.
void RightFunCtrl::RegMsgAndEvents() {
  auto equip = MessengerCallback<>::Bind(this, [this] { RefreshEquipDot(); });
  EHandler.RegEvent(GameEvent::Equip_BagUpdate, equip);
  EHandler.RegEvent(GameEvent::Equip_BodyUpdate, equip);
  auto cards = MessengerCallback<>::Bind(this, [this] { RefreshCardsAndBag(); });
  for (GameEvent evt :
       {GameEvent::Card_OnCardNumUpdate, GameEvent::Card_OnItemUpdate, GameEvent::Card_OnCardsUpdate,
        GameEvent::Player_MoneyChange, GameEvent::Card_RelationChange})
    EHandler.RegEvent(evt, cards);
  auto summary = MessengerCallback<>::Bind(this, [this] { RefreshSummary(); });
  for (GameEvent evt : {GameEvent::Weapon_Update, GameEvent::Weapon_DevUpdate, GameEvent::Weapon_AmmoUpdate})
    EHandler.RegEvent(evt, summary);
  EHandler.RegEvent(GameEvent::Player_ModUnlockChange,
                    MessengerCallback<>::Bind(this, [this] { OnPanelShow(std::any()); }));
}

// Folds the bar on every show, also after an unlock change, which calls this with empty data. The
// dots are reset and filled on the first show only; later the events keep them current.
void RightFunCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Without player data nothing is touched and m_shownOnce stays false, so the first filling is
  // still done on a later show.
  if (!PlayerModule::Instance().humanInfo()) return;
  SetShown(m_panel->btnShow, true);
  SetShown(m_panel->goDetail, false);
  if (m_shownOnce) return;
  m_shownOnce = true;
  SetShown(m_panel->goFunRed, false);
  SetShown(m_panel->goSettingRed, false);
  SetShown(m_panel->goPackagesRed, false);
  RefreshEquipDot();
  RefreshCardsAndBag();
}

void RightFunCtrl::OnShowClick() {
  SetShown(m_panel->btnShow, false);
  SetShown(m_panel->goDetail, !Shows(m_panel->goDetail));
}

// Expects the detail to be open, since goDetail is flipped and not set: open becomes hidden while
// the show button returns.
void RightFunCtrl::OnHideClick() {
  SetShown(m_panel->btnShow, true);
  SetShown(m_panel->goDetail, !Shows(m_panel->goDetail));
}

// Comes last in the click handlers, so the summary already sees the dot they have just put out.
// With only the card dot lit, a click on the cards clears that one and goFunRed with it.
void RightFunCtrl::Collapse() {
  OnHideClick();
  RefreshSummary();
}

void RightFunCtrl::OnRoleClick() {
  const auto& human = PlayerModule::Instance().humanInfo();
  const auto base = human ? human->dHumanBase() : nullptr;
  // The panel takes the account id first and the human id second; both are 0 while the player's
  // base data is missing.
  widgets::OpenScreen("RoleInfoPanel",
                      std::vector<std::int64_t>{base ? base->accountId() : 0, base ? base->humanId() : 0});
  Collapse();
}

void RightFunCtrl::OnCardsClick() {
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModCard, true)) return;
  widgets::OpenScreen("CardMainPanel", pb::EMod::ModCard);
  SetShown(m_panel->goCardsRed, false);
  Collapse();
}

// No dot is cleared by hand here, as the weapon dot is bound to the manager and follows its state.
void RightFunCtrl::OnWeaponsClick() {
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModWeapon, true)) return;
  widgets::OpenScreen("WeaponMainPanel");
  Collapse();
}

void RightFunCtrl::OnEquipsClick() {
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModEquip, true)) return;
  widgets::OpenScreen("EquipMainPanel");
  SetShown(m_panel->goEquipsRed, false);
  Collapse();
}

void RightFunCtrl::OnSettingClick() {
  widgets::OpenScreen("GameSettingPanel");
  Collapse();
}

void RightFunCtrl::OnPackagesClick() {
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModCardBag, true)) return;
  widgets::OpenScreen("BagPanel");
  SetShown(m_panel->goPackagesRed, false);
  Collapse();
}

void RightFunCtrl::RefreshEquipDot() {
  const auto& isRed = MainScreenHooks::Get().equipIsRed;
  // An unset hook counts as no dot.
  SetShown(m_panel->goEquipsRed, isRed && isRed());
}

// The card button has one dot for two reasons, the card list or a card relation; either one lights
// it.
void RightFunCtrl::RefreshCardsAndBag() {
  const RedPointManager& dots = RedPointManager::Instance();
  SetShown(m_panel->goCardsRed,
           dots.IsShowRed(RedPointType::CardList) || dots.IsShowRed(RedPointType::CardRelation));
  SetShown(m_panel->goPackagesRed, CardModule::Instance().IsPkgRed());
  RefreshSummary();
}

// Reads the visible state of the six dots and not the data behind them. One lit dot is enough: if
// only the weapon dot shows, goFunRed shows too.
void RightFunCtrl::RefreshSummary() {
  const bool role = m_panel->goRoleRed && Shows(m_panel->goRoleRed->m_redGo);
  const bool weapons = m_panel->goWeaponsRed && Shows(m_panel->goWeaponsRed->m_redGo);
  SetShown(m_panel->goFunRed, Shows(m_panel->goCardsRed) || role || weapons || Shows(m_panel->goEquipsRed) ||
                                  Shows(m_panel->goSettingRed) || Shows(m_panel->goPackagesRed));
}

}  // namespace game
