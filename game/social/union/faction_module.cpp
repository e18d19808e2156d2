/*
 * Holds the state of the player's union, its boss and its hall, and answers the screens' questions
 * about them. Incoming messages replace the stored records, refresh the red points where needed
 * and then broadcast an event, so listeners read the new state. Login requests the union info, and
 * a reply that names a union with a record sets off the member, boss and clothing requests. For
 * the hall, ShowFaction notes which panel is wanted and OnSceneShow opens it once the scene is up.
 * Until data arrives, queries return neutral values such as null, 0 or the normal post.
 */
#include "game/social/union/faction_module.h"

#include <algorithm>
#include <set>

#include "game/config/conf_union_boss.h"
#include "game/config/conf_union_position.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/interactive/scene_item.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/social/union/contest_hooks.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/boss_door_hp.h"

namespace game {

ContestHooks& ContestHooks::Get() { return engine::Singleton<ContestHooks>::Instance(); }

namespace {

// For requests that carry no fields; the ones with a union id or a door index are built by hand.
template <class T>
void Send() {
  ConnectAPI::QueuePacket(std::make_shared<T>());
}

std::int64_t FactionModuleHumanIdOf(const pb::DUnionMember& member) {
  return member.dHumanBase() ? member.dHumanBase()->humanId() : 0;
}

std::int64_t FactionModuleHumanIdOf(const pb::DUnionBossDoorMember& member) {
  return member.dHumanBase() ? member.dHumanBase()->humanId() : 0;
}

std::int64_t PlayerHumanId() { return PlayerModule::Instance().HumanId(); }

std::int64_t AddedExp(const pb::DUnionMember& member) {
  return std::int64_t{member.bossAddExp()} + member.contestAddExp();
}

// Shared by the current and the previous boss message. A null boss or an index outside the list
// yields 100, as if the door were down, whereas BossPro yields 0 for a null boss.
template <class TBoss>
float DoorPro(const TBoss* boss, int idx) {
  if (!boss || idx < 0 || static_cast<std::size_t>(idx) >= boss->dUnionBossDoor().size()) return 100.0f;
  const auto& door = boss->dUnionBossDoor()[static_cast<std::size_t>(idx)];
  if (!door) return 100.0f;
  return static_cast<float>(pb::SumDoorHp(*door).ProgressPercent());
}

// The result is a sum and not an average: three counting doors at 100, 50 and 0 give 150. The
// member pointer selects whose doors are read, so the row and the progress must come from the same
// boss message.
template <class TBoss>
float BossPro(const TBoss* boss, float (FactionModule::*doorPro)(int) const, const FactionModule& module) {
  if (!boss) return 0.0f;
  const auto row = ConfUnionBoss::Get(boss->sn(), boss->seq());
  if (!row) return 0.0f;
  float sum = 0.0f;
  int i = 0;
  for (const auto& door : row->confUnionBosssub2()) {
    if (door.doorMapSn() > 0) sum += (module.*doorPro)(i);
    // Advances for doors that do not count as well, because i must stay the position in the
    // message's door list.
    ++i;
  }
  return sum;
}

}  // namespace

void FactionModule::Init() {
  m_myClothings.clear();
  m_bossClothings.clear();
  m_isPublicScene = true;
  m_SceneType = SceneType::Faction;
  InteractiveSceneModule::Init();
  m_joinType = {LocText::GetLocString("Code_Faction_1"), LocText::GetLocString("Code_Faction_2")};
  // Cleared first so that another Init does not append the names twice. A null row still adds an
  // empty string, since PositionName finds names by position and a gap would shift the later ones.
  m_positionType.clear();
  for (const auto& row : ConfUnionPosition::array())
    m_positionType.push_back(row ? row->name() : std::string());
  const auto text = ParamConfig::GetValue<std::string>(ParamKey::unionBossBuyParams);
  const auto entries = ParseCostEntries(text ? *text : std::string(), ParamKey::unionBossBuyParams);
  m_unionBossBuyPars = CostLadder(entries);
  // The highest purchase number on the ladder becomes the limit: entries for purchases 1, 3 and 5
  // give 5, and an absent parameter leaves 0.
  m_unionBossMaxBuyTimes = 0;
  for (const CostEntry& entry : entries) m_unionBossMaxBuyTimes = std::max(m_unionBossMaxBuyTimes, entry.n);
}

void FactionModule::RegMsgAndEvents() {
  InteractiveSceneModule::RegMsgAndEvents();
  EventHandler& h = EHandler();
  h.RegMsg(pb::MsgDef::SCUnionInfo,
           On<pb::SCUnionInfo>(this, [this](const auto& msg) { OnUnionInfo(*msg); }));
  h.RegMsg(pb::MsgDef::SCUnionMember,
           On<pb::SCUnionMember>(this, [this](const auto& msg) { OnUnionMember(*msg); }));
  h.RegMsg(pb::MsgDef::SCUnionBossInfo,
           On<pb::SCUnionBossInfo>(this, [this](const auto& msg) { OnBossInfo(msg); }));
  h.RegMsg(pb::MsgDef::SCPreUnionBossInfo, On<pb::SCPreUnionBossInfo>(this, [this](const auto& msg) {
             m_preBossInfo = msg;
             Messenger::Broadcast(GameEvent::Union_PreBossInfoChange);
           }));
  // Only a refusal needs handling here; result code 0 passes without a tip, an event or a change
  // of state.
  h.RegMsg(pb::MsgDef::SCUnionBossFight, On<pb::SCUnionBossFight>(this, [](const auto& msg) {
             if (msg->resultCode() != 0) PopupManager::ShowTips(msg->resultCode());
           }));
  h.RegMsg(pb::MsgDef::SCUnionBossAllocationLog,
           On<pb::SCUnionBossAllocationLog>(this, [this](const auto& msg) {
             // A new vector is made for each log, so a screen still holding the earlier pointer
             // keeps an unchanged list until it reads AllocationLogs again.
             m_allocationLogs =
                 std::make_shared<std::vector<std::shared_ptr<pb::DAllocationLog>>>(msg->dAllocationLog());
             Messenger::Broadcast(GameEvent::Union_AllocationLogsChange);
           }));
  h.RegMsg(pb::MsgDef::SCUnionBossClothing, On<pb::SCUnionBossClothing>(this, [this](const auto& msg) {
             m_bossClothings = msg->clothingSn();
             RefreshClothingDot();
             Messenger::Broadcast(GameEvent::Union_BossClothingsChange);
           }));
  h.RegMsg(pb::MsgDef::SCUnionBossMyClothing, On<pb::SCUnionBossMyClothing>(this, [this](const auto& msg) {
             m_myClothings = msg->clothingSn();
             RefreshClothingDot();
             Messenger::Broadcast(GameEvent::Union_MyClothingsChange);
           }));
  // This starts the whole chain: the reply to this request leads to the member and boss requests.
  h.RegEvent(GameEvent::Player_Logined, MessengerCallback<>::Bind(this, [this] { SendCSUnionInfo(); }));
}

void FactionModule::Reset() {
  InteractiveSceneModule::Reset();
  ClearUnion();
  // A relogin may bring another role: the boss state of the last one must not stay readable.
  ClearBoss();
}

void FactionModule::ClearUnion() {
  m_allApplisUnion.clear();
  m_myUnion.reset();
  m_allMembers.reset();
  m_unionId = 0;
  m_openPanelType = OpenPanelType::None;
}

void FactionModule::ClearBoss() {
  m_bossInfo.reset();
  m_preBossInfo.reset();
  m_bossClothings.clear();
  m_myClothings.clear();
  m_allocationLogs.reset();
  m_bossDoorIdx = 0;
  // The applications dot follows the member list but is put out here and not in ClearUnion, so a
  // full reset needs both calls.
  RedPointManager& dots = RedPointManager::Instance();
  for (RedPointType type :
       {RedPointType::UnionApplies, RedPointType::UnionShopClothing, RedPointType::UnionBossTimes})
    dots.UpdateStatus(type, false, 0);
}

// Leaving is recognised by comparing the message with the id still held, so this test must come
// before the id is overwritten. Going from 12 to 0 shows the exit dialog; a first message with 0,
// while the held id is 0 as well, does not.
void FactionModule::OnUnionInfo(const pb::SCUnionInfo& msg) {
  if (m_unionId != msg.myUnionId() && msg.myUnionId() == 0) {
    m_myUnion.reset();
    PopupManager::ShowDialog(std::string(), LocText::GetLocString("Code_Faction_Exit"), std::nullopt,
                             nullptr);
    // Only a player who is on the union tab is moved to the stage tab; the others stay where they
    // are.
    if (PlayerModule::Instance().MainUIselectedIdx() == main_ui::kUnionTab)
      widgets::OpenScreen("MainUIPanel", main_ui::kStageTab);
  }
  // Stored before the requests below, because ReloadMembers sends this id and OnUnionMember drops
  // any list whose id differs from it.
  m_unionId = msg.myUnionId();
  if (m_unionId == 0) {
    // The same list has two meanings. Without a union it holds the unions applied to; with one,
    // only its first record is used. A union id with an empty list keeps the earlier MyUnion and
    // requests nothing, though the event still goes out.
    m_allApplisUnion = msg.dUnion();
  } else if (!msg.dUnion().empty()) {
    m_myUnion = msg.dUnion().front();
    ReloadMembers();
    Send<pb::CSUnionBossInfo>();
    Send<pb::CSPreUnionBossInfo>();
    Send<pb::CSUnionBossClothing>();
    Send<pb::CSUnionBossAllocationLog>();
  }
  Messenger::Broadcast(GameEvent::Union_InfoChange);
}

void FactionModule::OnUnionMember(const pb::SCUnionMember& msg) {
  // A list for another union must not replace the own members, since rights, posts and clothing
  // checks read from them.
  if (msg.unionId() != m_unionId) return;
  m_allMembers = std::make_shared<Members>(msg.dUnionMember());
  const bool applies = std::any_of(m_allMembers->begin(), m_allMembers->end(),
                                   [](const auto& member) { return member && !member->isRegulars(); });
  RedPointManager::Instance().UpdateStatus(RedPointType::UnionApplies, applies, 0);
  Messenger::Broadcast(GameEvent::Union_MemberChange);
}

void FactionModule::OnBossInfo(const std::shared_ptr<pb::SCUnionBossInfo>& msg) {
  m_bossInfo = msg;
  RedPointManager::Instance().UpdateStatus(RedPointType::UnionBossTimes, msg->myTimes() > 0, 0);
  Messenger::Broadcast(GameEvent::Union_BossInfoChange);
}

// Called after either clothing message, because the on state comes from one list and the number
// from the other, and they may arrive in any order. A pool of 5 with 2 own pieces gives a lit dot
// with 5; with no own piece the dot is off.
void FactionModule::RefreshClothingDot() {
  // The count is the pool's size, whatever of it is the player's.
  RedPointManager::Instance().UpdateStatus(RedPointType::UnionShopClothing, !m_myClothings.empty(),
                                           static_cast<std::int32_t>(m_bossClothings.size()));
}

std::shared_ptr<pb::DUnionMember> FactionModule::GetMyMember() const { return GetMember(PlayerHumanId()); }

// Searches the latest member list, applicants included. Null means either that no list has come
// yet or that nobody in it has this id.
std::shared_ptr<pb::DUnionMember> FactionModule::GetMember(std::int64_t humanId) const {
  if (!m_allMembers) return nullptr;
  for (const auto& member : *m_allMembers) {
    if (member && FactionModuleHumanIdOf(*member) == humanId) return member;
  }
  return nullptr;
}

// Until the member list has arrived the player counts as holding the normal post, so the
// one-argument HasRight then answers with that post's rights.
pb::EUnionPost FactionModule::GetMyPosition() const {
  const auto mine = GetMyMember();
  return mine ? mine->eUnionPost() : pb::EUnionPost::Post_Normal;
}

// The post's number is the key of the config row, and the row lists the numbers of the granted
// rights. A post without a row has no rights.
bool FactionModule::HasRight(pb::EUnionPost post, pb::EUnionRights rights) {
  const auto row = ConfUnionPosition::Get(static_cast<std::int32_t>(post));
  if (!row) return false;
  const auto& list = row->rights();
  return std::find(list.begin(), list.end(), static_cast<std::int32_t>(rights)) != list.end();
}

// Here the post is a position in the name list, not a key as in HasRight, so the names depend on
// the config rows standing in the order of the post values. Values out of range give an empty
// text.
std::string FactionModule::PositionName(pb::EUnionPost post) const {
  const auto index = static_cast<std::size_t>(post);
  return index < m_positionType.size() ? m_positionType[index] : std::string();
}

// Each member not yet placed opens a group, and the partner is sought in the whole list. Take ids
// 1, 2 and 3, where 1 and 3 are partners: member 1 collects 3, member 2 stands alone, and 3 is
// skipped when its turn comes. With totals of 40 for the pair and 60 for member 2, the result is
// {2}, {1, 3}. Applicants are grouped like the rest.
std::vector<FactionModule::Members> FactionModule::SplitMembers(const Members* members) {
  std::vector<Members> groups;
  if (!members) return groups;
  std::set<std::int64_t> grouped;
  for (const auto& member : *members) {
    if (!member || grouped.contains(FactionModuleHumanIdOf(*member))) continue;
    Members group;
    group.push_back(member);
    grouped.insert(FactionModuleHumanIdOf(*member));
    for (const auto& other : *members) {
      // Partner id 0 means no partner; without this test it would match a member who has no human
      // base, whose id also reads as 0.
      if (other && member->broHumanId() != 0 && FactionModuleHumanIdOf(*other) == member->broHumanId()) {
        group.push_back(other);
        grouped.insert(FactionModuleHumanIdOf(*other));
        break;
      }
    }
    groups.push_back(std::move(group));
  }
  auto total = [](const Members& group) {
    std::int64_t sum = 0;
    for (const auto& member : group) sum += AddedExp(*member);
    return sum;
  };
  // The sort is stable, so groups with equal totals keep the order of the member list and rows do
  // not jump about between refreshes.
  std::stable_sort(groups.begin(), groups.end(),
                   [&total](const Members& a, const Members& b) { return total(a) > total(b); });
  return groups;
}

std::vector<FactionModule::DoorMembers> FactionModule::SplitMembers(const DoorMembers& members) const {
  std::vector<DoorMembers> groups;
  std::set<std::int64_t> grouped;
  for (const auto& member : members) {
    if (!member || grouped.contains(FactionModuleHumanIdOf(*member))) continue;
    DoorMembers group;
    group.push_back(member);
    grouped.insert(FactionModuleHumanIdOf(*member));
    std::int64_t partner = member->broHumanId();
    // The union's member record takes precedence over the partner id in the door record, which
    // serves only for someone not found in the member list. This lookup is why the overload is not
    // static.
    if (const auto inUnion = GetMember(FactionModuleHumanIdOf(*member))) partner = inUnion->broHumanId();
    for (const auto& other : members) {
      if (other && partner != 0 && FactionModuleHumanIdOf(*other) == partner) {
        group.push_back(other);
        grouped.insert(partner);
        break;
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// Either source is enough: the list of clothing on the member's record, or an allocation log entry
// for the same person and piece. The log thus covers an allotment that the member list held here
// does not show.
bool FactionModule::MemberHasClothing(std::int64_t humanId, std::int32_t clothingSn) const {
  if (m_allMembers) {
    for (const auto& member : *m_allMembers) {
      if (!member || FactionModuleHumanIdOf(*member) != humanId) continue;
      const auto& held = member->clothingSn();
      if (std::find(held.begin(), held.end(), clothingSn) != held.end()) return true;
    }
  }
  if (m_allocationLogs) {
    for (const auto& log : *m_allocationLogs) {
      if (log && log->clothingSn() == clothingSn && log->memberHumanId() == humanId) return true;
    }
  }
  return false;
}

// With 10 regular members, 3 of whom have the piece, and 2 applicants, the result is 7. Before the
// first member list it is 0, which then does not mean that everybody is supplied.
int FactionModule::getNeedNum(std::int32_t clothingSn) const {
  if (!m_allMembers) return 0;
  // Applications cannot be given clothing, so they need none.
  return static_cast<int>(std::count_if(m_allMembers->begin(), m_allMembers->end(), [&](const auto& member) {
    return member && member->isRegulars() && !MemberHasClothing(FactionModuleHumanIdOf(*member), clothingSn);
  }));
}

float FactionModule::getDoorPro(int idx) const { return DoorPro(m_bossInfo.get(), idx); }
float FactionModule::getPreDoorPro(int idx) const { return DoorPro(m_preBossInfo.get(), idx); }
float FactionModule::getBossPro() const {
  return BossPro(m_bossInfo.get(), &FactionModule::getDoorPro, *this);
}
float FactionModule::getPreBossPro() const {
  return BossPro(m_preBossInfo.get(), &FactionModule::getPreDoorPro, *this);
}

// The index counts all configured doors, including those without a map, so a returned value may be
// 0 or less. No value means that there is no boss, no config row or no such door.
std::optional<std::int32_t> FactionModule::DoorMapSn(int idx) const {
  if (!m_bossInfo || idx < 0) return std::nullopt;
  const auto row = ConfUnionBoss::Get(m_bossInfo->sn(), m_bossInfo->seq());
  if (!row) return std::nullopt;
  int i = 0;
  for (const auto& door : row->confUnionBosssub2()) {
    if (i++ == idx) return door.doorMapSn();
  }
  return std::nullopt;
}

std::optional<std::int32_t> FactionModule::GetBuyBossFightCost(std::int32_t times) const {
  return m_unionBossBuyPars.Cost(times);
}

void FactionModule::SendCSUnionInfo() { Send<pb::CSUnionInfo>(); }

void FactionModule::ReloadMembers() {
  auto msg = std::make_shared<pb::CSUnionMember>();
  msg->setUnionId(m_unionId);
  ConnectAPI::QueuePacket(std::move(msg));
}

// Does nothing before the boss info has arrived. With fights left it requests a fight at the door
// chosen through setBossDoorIdx; otherwise it offers a purchase or shows the tip that none are
// left.
void FactionModule::BossFight() {
  if (!m_bossInfo) return;
  if (m_bossInfo->myTimes() != 0) {
    auto msg = std::make_shared<pb::CSUnionBossFight>();
    msg->setDoorIdx(m_bossDoorIdx);
    ConnectAPI::QueuePacket(std::move(msg));
    return;
  }
  // Nothing to buy, or no price for the next purchase: no purchase is offered.
  const auto price = GetBuyBossFightCost(static_cast<std::int32_t>(m_bossInfo->buyTimes()) + 1);
  if (m_bossInfo->overplusTimes() < 1 || !price) {
    PopupManager::ShowTips(kNoFightsLeftMsg);
    return;
  }
  // The dialog's callback shares ownership of this record, so it stays valid, and the buying panel
  // gets this very one, even if a newer message replaces m_bossInfo before the player confirms.
  auto boss = m_bossInfo;
  PopupManager::ShowDialog(
      LocText::GetLocString("Code_Faction_FightTimeTitle"), LocText::GetLocString("Code_Faction_FightTime"),
      std::nullopt, std::nullopt, [boss] { widgets::OpenScreen("RescueTownBuyFightTimesPanel", boss); },
      nullptr);
}

// The hall

void FactionModule::ShowFaction(OpenPanelType type) {
  // Noted before the scene is requested, because OnSceneShow reads it to decide which panel to
  // open on top of the hall.
  m_openPanelType = type;
  PlayerModule::Instance().setMainUIselectedIdx(main_ui::kUnionTab);
  widgets::OpenScreen("MainUIPanel");
  SendStageSwitch(pb::EStage::StageUnion, m_unionId);
  Show(PanelRegistry::Find("FactionMainPanel"), kHallMapSn, CacheMapType::Faction, true);
}

void FactionModule::OnSceneShow() {
  InteractiveSceneModule::OnSceneShow();
  // Read and cleared in one step, so a later showing of the hall that did not come through
  // ShowFaction opens no extra panel.
  const OpenPanelType type = std::exchange(m_openPanelType, OpenPanelType::None);
  if (type == OpenPanelType::Contest) {
    RunHook(PlayerHooks::Get().faction.openContestPanel);
  } else if (type == OpenPanelType::Boss) {
    widgets::OpenScreen("RescueTownMainPanel");
  }
}

void FactionModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  if (PanelType main = PanelRegistry::Find("FactionMainPanel")) PanelManager::Instance().Close(main, true);
}

void FactionModule::OnSceneItemClick(SceneItem* item) {
  InteractiveSceneModule::OnSceneItemClick(item);
  if (!item) return;
  const SceneItemType type = item->type;
  // The type is copied into the callback, which runs after the walk, so it does not depend on the
  // item still existing by then.
  MoveToSceneItem(type, [this, type] {
    switch (type) {
      case SceneItemType::FactionBoss:
        return widgets::OpenScreen("RescueTownMainPanel");
      case SceneItemType::FactionStorehouse:
        return widgets::OpenScreen("RescueTownShopPanel");
      case SceneItemType::FactionActivity:
        return RunHook(PlayerHooks::Get().faction.openContestPanel);
      default:
        PopupManager::ShowLocTips("Code_UnlockDesc_3", {});
    }
  });
}

}  // namespace game
