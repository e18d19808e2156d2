/*
 * Runs the raid's main screen, with its reward preview and boss description. Opening it requests
 * the boss info; the change event then copies the pointer to the shared state held by Union(), and
 * once the panel is visible ShowBossInfo draws the heading, reloads the boss's map prefab and
 * fills its door items. A door click stores the door's index in Union() and leads either to that
 * door's damage list or to battle deployment. The other buttons open further screens, most of them
 * with the same boss info object.
 */
#include "game/social/unionboss/rescue_town_main_panel.h"

#include "engine/ui/ui_template.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_union_boss.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/union_boss_rules.h"
#include "game/social/unionboss/union_of.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/msg_def.h"

namespace game {

using unionboss::Union;

namespace {

std::string Count(std::int64_t done, std::int64_t most) {
  return std::to_string(done) + "/" + std::to_string(most);
}

// Null covers both a missing boss state and a missing config row, so callers need one test for the
// two.
std::shared_ptr<const ConfUnionBoss> BossRow(const pb::SCUnionBossInfo* info) {
  return info ? ConfUnionBoss::Get(info->sn(), info->seq()) : nullptr;
}

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The door items

void RescueTownMapItem::RegisterTemplateKind() {
  // Gives each template object of this kind the component that ShowBossInfo later collects from
  // the loaded map.
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<RescueTownMapItem>();
                                       });
}

void RescueTownMapItem::Bind() {
  // Both Awake and ShowBossInfo call this, in whichever order they come; the second call does
  // nothing.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgDoor = FindNamedWidget<engine::ui::Image>(root, "imgDoor");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtPro = FindNamedWidget<engine::ui::Text>(root, "txtPro");
  goPassed = FindNamed(root, "goPassed");
  goFighting = FindNamed(root, "goFighting");
  headInfo = FindNamedWidget<RoleHeadInfo>(root, "headInfo");
  btnFight = FindNamedWidget<engine::ui::Button>(root, "btnFight");
}

void RescueTownMapItem::Awake() {
  Bind();
  // Connected here and not in Bind, so that the connection goes with the object's own life and is
  // released in OnDestroy.
  m_click = BindClick(btnFight, this, [this] { OnFightClick(); });
}

void RescueTownMapItem::OnDestroy() { m_click = {}; }

void RescueTownMapItem::OnFightClick() {
  // ShowDoors sets both onClick and idx; an item it has not filled ignores its clicks.
  if (onClick) onClick(idx);
}

// The raid's main screen

void RescueTownMainPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtPro = FindWidget<engine::ui::Text>("txtPro");
  imgPro = FindWidget<engine::ui::Image>("imgPro");
  goPassed = FindObject("goPassed");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtMyTimes = FindWidget<engine::ui::Text>("txtMyTimes");
  txtRoleCount = FindWidget<engine::ui::Text>("txtRoleCount");
  goPre = FindObject("goPre");
  txtPreRoleCount = FindWidget<engine::ui::Text>("txtPreRoleCount");
  goExchange = FindObject("goExchange");
  btnExchange = FindWidget<engine::ui::Button>("btnExchange");
  btnTodayList = FindWidget<engine::ui::Button>("btnTodayList");
  btnYestodayList = FindWidget<engine::ui::Button>("btnYestodayList");
  btnBuyTimes = FindWidget<engine::ui::Button>("btnBuyTimes");
  btnRewards = FindWidget<engine::ui::Button>("btnRewards");
  btnInfo = FindWidget<engine::ui::Button>("btnInfo");
  transMap = FindObject("transMap");
  // The lambdas hold this bare pointer, so OnDeInit clears the connections before the base class
  // is torn down.
  auto* ctrl = static_cast<RescueTownMainCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnTodayList, this, [ctrl] { ctrl->OnTodayListClick(); }));
  m_clicks.Add(BindClick(btnYestodayList, this, [ctrl] { ctrl->OnYestodayListClick(); }));
  m_clicks.Add(BindClick(btnBuyTimes, this, [ctrl] { ctrl->OnBuyTimesClick(); }));
  m_clicks.Add(BindClick(btnExchange, this, [ctrl] { ctrl->OnExchangeClick(); }));
  m_clicks.Add(BindClick(btnRewards, this, [ctrl] { ctrl->OnRewardsClick(); }));
  m_clicks.Add(BindClick(btnInfo, this, [ctrl] { ctrl->OnInfoClick(); }));
}

void RescueTownMainPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownMainCtrl::Init() {
  m_panel = static_cast<RescueTownMainPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownMainCtrl::DeInit() {
  // Does nothing if hiding the panel has already unloaded the map.
  UnloadMap();
  BaseCtrl::DeInit();
}

void RescueTownMainCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCUnionBossBuyTimes, On<pb::SCUnionBossBuyTimes>(this, [this](const auto& msg) {
                    OnSCUnionBossBuyTimes(*msg);
                  }));
  // Any change to the boss state redraws the whole screen, including a fresh load of the map.
  EHandler.RegEvent(GameEvent::Union_BossInfoChange,
                    MessengerCallback<>::Bind(this, [this] { ShowBossInfo(); }));
}

bool RescueTownMainCtrl::RequestPanelData(const std::any&) {
  // Forgets the last opening's state; ShowBossInfo sets it again when the change event arrives.
  m_info.reset();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSUnionBossInfo>());
  return true;
}

void RescueTownMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Draws here because a change that arrives before the panel is visible is stored without being
  // drawn.
  ShowBossInfo();
}

void RescueTownMainCtrl::OnPanelHide() { UnloadMap(); }

void RescueTownMainCtrl::ShowBossInfo() {
  // Shares the object with Union() and does not copy it, so counts written through m_info later
  // are seen by other screens too.
  m_info = Union().BossInfo();
  // While the screen opens, the requested reply only makes it ready.
  if (!m_info || !m_panel->Visible()) return;
  const auto row = BossRow(m_info.get());
  if (!row) return;
  SetText(m_panel->txtName, row->name());
  // Each door that FightDoors counts is worth 100 points: with five of them, a boss progress of
  // 500 is full.
  const float full = 100.0f * static_cast<float>(union_boss::FightDoors(*row));
  const union_boss::Progress progress = union_boss::ProgressOf(Union().getBossPro(), full);
  SetText(m_panel->txtPro, progress.text);
  SetText(m_panel->txtMyTimes, std::to_string(m_info->myTimes()));
  SetText(m_panel->txtRoleCount, Count(m_info->roleCount(), m_info->maxRoleCount()));
  SetText(m_panel->txtPreRoleCount, Count(m_info->preRoleCount(), m_info->preMaxRoleCount()));
  if (m_panel->imgPro) m_panel->imgPro->setFillAmount(progress.fill);
  SetShown(m_panel->txtPro, progress.textShown);
  SetShown(m_panel->goPassed, progress.passed);
  // The exchange entry appears once the boss has been passed.
  SetShown(m_panel->goExchange, progress.passed);
  widgets::LoadSprite(m_panel->imgIcon, row->icon());
  // A previous maximum of 0 hides the previous boss's role count.
  SetShown(m_panel->goPre, m_info->preMaxRoleCount() > 0);

  // The old map has to go first, or each redraw would leave another one under the panel.
  UnloadMap();
  const std::string& map = row->prefabs();
  // The config's prefab name serves twice: to derive the bundle name and as the asset's name
  // within it.
  m_tBossMap = PrefabLoader::Load(AssetLoaderEx::GetBundleName(map, BundleType::Panel), map);
  if (m_tBossMap) {
    engine::Transform* trans = m_tBossMap->transform();
    // Without a transMap object the map hangs directly under the panel.
    trans->SetParent(m_panel->transMap ? m_panel->transMap->transform() : m_panel->transform(), false);
    trans->setLocalPosition({0, 0, 0});
    trans->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
    m_tBossMap->SetActive(true);
    for (RescueTownMapItem* item : m_tBossMap->GetComponentsInChildren<RescueTownMapItem>(true)) {
      // Binds now, since ShowDoors needs the widgets and Awake may not have run yet. The order in
      // which items are collected decides their door: the first item becomes door 0.
      item->Bind();
      m_mapItems.push_back(item);
    }
  }
  ShowDoors();
}

// Needs m_info and its config row to exist, as neither is tested here; ShowBossInfo checks both
// before calling. With no map loaded the loop simply has no items.
void RescueTownMainCtrl::ShowDoors() {
  const auto row = BossRow(m_info.get());
  const auto& doors = m_info->dUnionBossDoor();
  const auto& groups = row->confUnionBosssub2();
  // Stops at the shortest of the three lists: 5 doors, 4 map items and 6 config groups fill 4
  // items.
  for (std::size_t i = 0; i < doors.size() && i < m_mapItems.size() && i < groups.size(); ++i) {
    RescueTownMapItem& item = *m_mapItems[i];
    const int idx = static_cast<int>(i);
    SetText(item.txtName, groups.Get(i)->doorName());
    const float pro = Union().getDoorPro(idx);
    SetText(item.txtPro, union_boss::PercentText(pro));
    SetShown(item.goPassed, pro >= 100.0f);
    // The first member marked as fighting is taken, even if several are. A null door has none,
    // which hides the mark.
    std::shared_ptr<pb::DUnionBossDoorMember> fighting;
    if (doors[i]) {
      for (const auto& member : doors[i]->dUnionBossDoorMember()) {
        if (member && member->isFighting()) {
          fighting = member;
          break;
        }
      }
    }
    SetShown(item.goFighting, fighting != nullptr);
    if (fighting && fighting->dHumanBase() && item.headInfo) {
      // A fighter who has left the union leaves the head as it was.
      if (const auto member = Union().GetMember(fighting->dHumanBase()->humanId()))
        item.headInfo->ShowInfo(member);
    }
    // The item hands this index back on a click, so it must be the door's index in the message.
    item.idx = idx;
    item.onClick = [this](int door) { OnDoorFightClick(door); };
  }
}

// The item pointers point into the map, so they are cleared before it is destroyed. The exchange
// nulls m_tBossMap before Destroy is entered, which makes a repeated call harmless.
void RescueTownMainCtrl::UnloadMap() {
  m_mapItems.clear();
  if (!m_tBossMap) return;
  PrefabLoader::Destroy(std::exchange(m_tBossMap, nullptr), PrefabLoader::PrefabCategory::Default);
}

void RescueTownMainCtrl::OnDoorFightClick(int doorIdx) {
  const auto row = BossRow(m_info.get());
  if (!row) return;
  // Stored before any screen opens, because the door's list reads BossDoorIdx when it is shown.
  Union().setBossDoorIdx(doorIdx);
  // A door at 100 or more is finished and shows its fighters; one at 99.5 still goes on to battle.
  if (Union().getDoorPro(doorIdx) >= 100.0f) {
    widgets::OpenScreen("RescueTownTodaySmallListPanel");
    return;
  }
  const auto& doors = m_info->dUnionBossDoor();
  const auto* group = row->confUnionBosssub2().Get(static_cast<std::size_t>(doorIdx));
  if (doorIdx < 0 || static_cast<std::size_t>(doorIdx) >= doors.size() ||
      !doors[static_cast<std::size_t>(doorIdx)] || !group)
    return;
  // The stage comes from the door in the boss message, the map from the config's group for that
  // door.
  BattleDeployModule::Instance().Start(doors[static_cast<std::size_t>(doorIdx)]->stageSn(),
                                       pb::ECardDeploy::unionBoss, group->doorMapSn());
}

void RescueTownMainCtrl::OnSCUnionBossBuyTimes(const pb::SCUnionBossBuyTimes& message) {
  // The buy screen shows a refusal; without a boss state there is nothing to count into.
  if (message.resultCode() != 0 || !m_info) return;
  // Written into the object shared with Union(), so the buy and exchange screens work with the
  // same counts. Just the text of my fights is redrawn; the map stays loaded.
  m_info->setOverplusTimes(message.overplusTimes());
  m_info->setBuyTimes(message.buyTimes());
  m_info->setMyTimes(message.myTimes());
  SetText(m_panel->txtMyTimes, std::to_string(m_info->myTimes()));
}

// The receiving screens cast the data to exactly this shared pointer type; anything else reads as
// no boss.
void RescueTownMainCtrl::OnTodayListClick() { widgets::OpenScreen("RescueTownTodayListPanel", m_info); }
// Passes no data, as that screen requests its own message.
void RescueTownMainCtrl::OnYestodayListClick() { widgets::OpenScreen("RescueTownYesdayListPanel"); }
void RescueTownMainCtrl::OnBuyTimesClick() { widgets::OpenScreen("RescueTownBuyFightTimesPanel", m_info); }
void RescueTownMainCtrl::OnExchangeClick() { widgets::OpenScreen("RescueTownExchangeRewardsPanel"); }
void RescueTownMainCtrl::OnRewardsClick() { widgets::OpenScreen("RescueTownInfoPanel", m_info); }
void RescueTownMainCtrl::OnInfoClick() { widgets::OpenScreen("RescueTownTipsPanel", m_info); }

// The reward preview

void RescueTownInfoPanel::OnInit() {
  BasePanel::OnInit();
  lstClothing = BindList<ClothingItem>(*this, "lstClothing");
}

void RescueTownInfoCtrl::Init() {
  m_panel = static_cast<RescueTownInfoPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownInfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* info = std::any_cast<std::shared_ptr<pb::SCUnionBossInfo>>(&data);
  m_info = info ? *info : nullptr;
  const auto row = BossRow(m_info.get());
  std::vector<std::any> rows;
  if (row) {
    for (const std::int32_t sn : row->clothingDrop()) rows.emplace_back(sn);
  }
  // Called even without a config row, so an empty list replaces the clothing of an earlier boss.
  ShowRows(m_panel->lstClothing, rows);
  if (!m_panel->lstClothing) return;
  // The cells exist only after ShowRows, and cell i is taken to show row i. The loop is bounded by
  // both counts, so surplus cells are left alone.
  const std::vector<engine::Transform*> children = m_panel->lstClothing->transform()->children();
  for (std::size_t i = 0; i < rows.size() && i < children.size(); ++i) {
    auto* cell = children[i]->gameObject()->GetComponent<ClothingItem>();
    if (!cell) continue;
    // Set after the list has filled its cells, so white replaces whatever colour they had by then.
    if (cell->imgIcon) cell->imgIcon->setColor(kWhite);
    if (cell->imgBG) cell->imgBG->setColor(kWhite);
    // Marks as new each piece for which the fashion module has no clothing info.
    SetShown(cell->goIsNew, !FashionModule::Instance().GetClothingInfo(std::any_cast<std::int32_t>(rows[i])));
  }
}

// The boss description

void RescueTownTipsPanel::OnInit() {
  BasePanel::OnInit();
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
}

void RescueTownTipsCtrl::Init() {
  m_panel = static_cast<RescueTownTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::shared_ptr<const ConfUnionBoss> row;
  // Today's and yesterday's lists open this screen with different message types. A pointer cast to
  // the wrong type gives null, so at most one of the two branches matches, and a null message or
  // unknown boss leaves the widgets unchanged.
  if (const auto* today = std::any_cast<std::shared_ptr<pb::SCUnionBossInfo>>(&data); today && *today)
    row = ConfUnionBoss::Get((*today)->sn(), (*today)->seq());
  if (const auto* before = std::any_cast<std::shared_ptr<pb::SCPreUnionBossInfo>>(&data); before && *before)
    row = ConfUnionBoss::Get((*before)->sn(), (*before)->seq());
  if (!row) return;
  widgets::LoadSprite(m_panel->imgIcon, row->icon());
  SetText(m_panel->txtName, row->name());
  SetText(m_panel->txtDesc, row->desc());
}

}  // namespace game
