/*
 * Maps a link's type and typePar to a main-screen tab, a gating function and a target, then takes
 * the player there in two halves. Goto checks the refusals, closes the windows, stores the row in
 * m_cfgResource and brings up the tab; OpenTarget takes the row out again and opens its target.
 * Goto calls OpenTarget itself when the tab is already selected, otherwise the loading listener
 * does, so RegMsgAndEvents must have run first. Each half works the route out anew from the row,
 * so data such as the role ids is read when the target opens.
 */
#include "game/player/resource_module.h"

#include <vector>

#include "game/config/conf_bounty.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

using pb::EMod;
using Target = ResourceLink::Target;
using Item = ResourceLink::SceneItem;

constexpr std::int32_t kUnionTab = 3;
constexpr const char* kMainUIPanel = "MainUIPanel";

// The link keeps only a view of the screen name, so the text must outlive it; the callers here
// pass string literals. The item matters for Walk alone.
ResourceLink Make(std::int32_t tab, std::optional<EMod> mod, Target target, std::string_view screen = {},
                  std::any data = {}, Item item = Item::HomeShop) {
  ResourceLink link;
  link.tab = tab;
  link.mod = mod;
  link.target = target;
  link.screen = screen;
  link.data = std::move(data);
  link.item = item;
  return link;
}
// std::any keeps the exact type it is given, so the opened screen has to read the data as that
// type: 3 as an int, false as a bool.
ResourceLink Screen(std::int32_t tab, std::optional<EMod> mod, std::string_view screen, std::any data = {}) {
  return Make(tab, mod, Target::Screen, screen, std::move(data));
}
// Opens nothing but may still name a tab and a gate, so following it switches the tab and can be
// refused.
ResourceLink Nothing(std::int32_t tab, std::optional<EMod> mod = std::nullopt) {
  return Make(tab, mod, Target::Nothing);
}
ResourceLink Walk(EMod mod, Item item) { return Make(0, mod, Target::Walk, {}, {}, item); }

// The role panel of the player on one of its tabs: {account id, human id, tab}.
std::vector<std::int64_t> OwnRole(std::int64_t tab) {
  // Without role data the account id is 0. The three values are 64-bit because two of them are
  // ids.
  const PlayerModule& player = PlayerModule::Instance();
  const auto& human = player.humanInfo();
  const std::int64_t accountId = human && human->dHumanBase() ? human->dHumanBase()->accountId() : 0;
  return {accountId, player.HumanId(), tab};
}

ResourceLink HomeLink(std::int32_t typePar) {
  switch (typePar) {
    case 1:
      return Walk(EMod::ModHomeShop, Item::HomeShop);
    case 2:
      return Walk(EMod::ModHomeOrderAppoint, Item::HomeNormalOrder);
    case 3:
      return Walk(EMod::ModHomeOrderBusiness, Item::HomeCommerceOrder);
    case 4:
      return Walk(EMod::ModActivHomeChallenge, Item::HomeActivity);
    case 5:
      return Nothing(0, EMod::ModHome);
    case 6:
      return Screen(0, EMod::ModHome, "Home.PropertyPanel");
    case 7:
      return Screen(0, EMod::ModHome, "Home.FurnitureSutiePanel", false);
    case 8:
      return Screen(0, EMod::ModHomeOrderAppoint, "AddAssistantOrderCurrencyPanel");
    case 9:
      return Walk(EMod::ModHome, Item::CpDaily);
    default:
      return Nothing(0);
  }
}

// The screen's tabs are numbered differently from typePar: 0 gives tab 3, while 1, 2 and 3 give 0,
// 1 and 2. Above 3 the tab is typePar - 1 without a gate, so 6 gives 5. A negative typePar opens
// nothing.
ResourceLink TaskLink(std::int32_t typePar) {
  constexpr std::string_view kTasks = "AchievementPanel";
  switch (typePar) {
    case 0:
      return Screen(2, EMod::ModPermit, kTasks, 3);
    case 1:
      return Screen(2, EMod::ModAchievement, kTasks, 0);
    case 2:
      return Screen(2, EMod::ModActiveDaily, kTasks, 1);
    case 3:
      return Screen(2, EMod::ModActiveWeek, kTasks, 2);
    default:
      return typePar > 3 ? Screen(2, std::nullopt, kTasks, typePar - 1) : Nothing(2);
  }
}

}  // namespace

// Links that can open over whatever tab is showing use kCurrentTab; the others name the tab their
// target belongs to. Goto, OpenTarget and GetRelatedMod all rely on this one table, so gate and
// target cannot drift apart.
ResourceLink ResourceLink::Of(std::int32_t type, std::int32_t typePar) {
  constexpr std::int32_t current = kCurrentTab;
  switch (type) {
    case 1:
      if (typePar == 2) return Screen(2, std::nullopt, "ChapterMapPanel");
      if (typePar == 3) return Screen(2, EMod::ModStageBuyEarnings, "AddIdleResultPanel");
      if (typePar == 4) return Make(2, EMod::ModRecharge, Target::PayOffer, "PayActivityPanel");
      return Nothing(2);
    case 2:
      return Make(4, EMod::ModBounty, Target::Bounty, "BountyMapPanel");
    case 3:
      return Screen(4, EMod::ModCardLottery, "CardLotteryPanel");
    case 4:
      return HomeLink(typePar);
    case 5:
      return Screen(current, EMod::ModBuyCoin, "AddCoinPanel");
    case 6:
      return Screen(current, EMod::ModRecharge, "BankPanel");
    case 7:
      return Screen(4, EMod::ModTeamDig, "TreasureHuntSelectMapPanel");
    case 8:
      if (typePar == 0) return Screen(kUnionTab, EMod::ModUnion, "RescueTownMainPanel");
      if (typePar == 1) return Make(kUnionTab, EMod::ModUnion, Target::UnionContest);
      return Nothing(kUnionTab, EMod::ModUnion);
    case 9:
      return Screen(4, EMod::ModArena, "Arena.ArenaMainPanel");
    case 10:
      return TaskLink(typePar);
    case 11:
      return Screen(current, EMod::ModCardFetter, "CardMainPanel", EMod::ModCardFetter);
    case 12:
      return Screen(current, EMod::ModEquip, "EquipMainPanel");
    case 13:
      return Screen(current, EMod::ModBuyAct, "AddActPanel");
    case 14:
      if (typePar == 1) return Screen(current, EMod::ModWeaponIntensify, "WeaponIntensifyPanel");
      if (typePar == 2) return Screen(current, EMod::ModWeaponAmmo, "WeaponAmmoPanel");
      return Nothing(current);
    case 15:
      // OwnRole runs for each lookup of a type 15 link, even when the caller wants only the gate.
      if (typePar == 1) return Screen(current, EMod::ModPromote, "RoleInfoPanel", OwnRole(2));
      if (typePar == 2) return Screen(current, EMod::ModClothing, "RoleInfoPanel", OwnRole(1));
      return Screen(current, std::nullopt, "RoleInfoPanel", OwnRole(0));
    default:
      return Nothing(0);
  }
}

void ResourceModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegEvent(GameEvent::Scene_WillHideLoading, MessengerCallback<>::Bind(this, [this] {
                        // Loading screens also hide when no link is being followed, and OpenTarget
                        // dereferences the row, so it may run only with one stored.
                        if (m_cfgResource) OpenTarget();
                      }));
}

std::optional<pb::EMod> ResourceModule::GetRelatedMod(const ConfResourceGet& cfgResource) {
  return ResourceLink::Of(cfgResource.type(), cfgResource.typePar()).mod;
}

std::optional<pb::EMod> ResourceModule::GetRelatedMod(std::int32_t sn, std::int32_t index) {
  const Link row = ConfResourceGet::Get(sn, index);
  // A missing row and a link without a gate both give nullopt, so callers cannot tell them apart
  // here.
  return row ? GetRelatedMod(*row) : std::nullopt;
}

void ResourceModule::Goto(std::int32_t sn, std::int32_t index) {
  const Link row = ConfResourceGet::Get(sn, index);
  if (!row) {
    GameLog::Dev().Error("ResourceModule.Goto: no ResourceGet row {0},{1}", sn, index);
    return;
  }
  Goto(row);
}

bool ResourceModule::CanFollow(const ConfResourceGet& cfgResource) {
  const PlayerHooks& hooks = PlayerHooks::Get();
  // Both battle hooks must be set and true, so an unset hook counts as no challenge and an
  // ordinary fight lets the link through. The checks run in order and the first refusal returns,
  // so the player sees one tip.
  if (hooks.battle.active && hooks.battle.active() && hooks.battle.isChallenge &&
      hooks.battle.isChallenge()) {
    PopupManager::ShowLocTips("UI_ResourceModule_1", {});
    return false;
  }
  if (hooks.treasureHunt.isEnter && hooks.treasureHunt.isEnter()) {
    PopupManager::ShowTips(kInTreasureHuntMsg);
    return false;
  }
  const PlayerModule& player = PlayerModule::Instance();
  // A link without a gate skips this check. No tip is shown here for a locked function, since
  // CheckHasFun is left to give it.
  if (const auto mod = GetRelatedMod(cfgResource); mod && !player.CheckHasFun(*mod, true)) return false;
  if (cfgResource.type() == 2) {
    // A bounty without a row passes.
    if (const auto bounty = ConfBounty::Get(cfgResource.typePar());
        bounty && player.CurAwardRepSn() < bounty->unlockStageSn()) {
      PopupManager::ShowLocTips("Code_ResourceItem_1", {});
      return false;
    }
  }
  return true;
}

void ResourceModule::Goto(const Link& cfgResource) {
  if (!cfgResource || !CanFollow(*cfgResource)) return;
  PanelManager& panels = PanelManager::Instance();
  // Comes after CanFollow, so a refused link leaves the player's windows as they were.
  panels.ClosePanelsByLayer(PanelLayer::Window);
  // Stored before any panel opens, because the target may have to wait for loading. A newer link
  // replaces one still waiting.
  m_cfgResource = cfgResource;

  const std::int32_t selected = PlayerModule::Instance().MainUIselectedIdx();
  std::int32_t tab = ResourceLink::Of(cfgResource->type(), cfgResource->typePar()).tab;
  // Resolved before the comparisons below, so such a link counts as being on its tab already. It
  // also meets the union check if the union tab is the selected one.
  if (tab == ResourceLink::kCurrentTab) tab = selected;
  if (tab == kUnionTab) {
    const auto& unionId = PlayerHooks::Get().faction.unionId;
    // An unset hook counts as having no union. The link stays stored here, so its target opens
    // when a loading screen next hides.
    if (!unionId || unionId() == 0) {
      panels.Open(PanelRegistry::Find("FactionlistPanel"));
      return;
    }
  }
  const PanelType mainUI = PanelRegistry::Find(kMainUIPanel);
  // Asked before comparing tabs, because the selected index says nothing about whether the main
  // screen is open. The target then waits for loading even if the tab matches.
  if (!panels.IsPanelOpen(mainUI)) {
    panels.Open(mainUI, std::vector<std::any>{tab, true});
  } else if (tab == selected) {
    OpenTarget();
  } else {
    panels.Open(mainUI, tab);
  }
}

void ResourceModule::OpenTarget() {
  // Needs a stored link. Emptying the member before anything opens means that a link stored while
  // the target opens is not wiped afterwards, and the local pointer keeps the row alive.
  const Link cfgResource = std::exchange(m_cfgResource, nullptr);
  ResourceLink link = ResourceLink::Of(cfgResource->type(), cfgResource->typePar());
  const PlayerHooks& hooks = PlayerHooks::Get();
  PanelManager& panels = PanelManager::Instance();
  switch (link.target) {
    case Target::Nothing:
      break;
    case Target::Screen:
      panels.Open(PanelRegistry::Find(link.screen), std::move(link.data));
      break;
    case Target::Bounty:
      // Set before the map opens, so the map can already read it while opening.
      m_guideBountySn = cfgResource->typePar();
      panels.Open(PanelRegistry::Find(link.screen));
      break;
    case Target::Walk:
      if (hooks.scene.moveToSceneItem) hooks.scene.moveToSceneItem(static_cast<std::int32_t>(link.item));
      break;
    case Target::UnionContest:
      RunHook(hooks.faction.openContestPanel);
      break;
    case Target::PayOffer:
      // Without an offer to show nothing opens, and the link is used up all the same.
      if (const auto offer = PlayerModule::Instance().Pay().OpenOffer())
        panels.Open(PanelRegistry::Find(link.screen), offer);
      break;
  }
}

void ResourceModule::ForgetRole() {
  m_cfgResource.reset();
  m_guideBountySn = 0;
}

void ResourceModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  // A waiting link must not survive the reset, or the next loading screen to hide would open its
  // target.
  ForgetRole();
}

}  // namespace game
