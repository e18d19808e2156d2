/*
 * Runs the hunt as a scene module that swaps between a task map, where the team gathers and
 * accepts, and a dig map, where it opens holes at sites. Requests go out on arrival or on a timer,
 * and the server's replies move the state on: entering a site, opening a hole, then a box whose
 * timeline ends by finishing the site. The site records, the current site index and the two flags
 * for digging and box found are shared by nearly all of the dig code. Records are built once the
 * dig map has loaded, so a sync that arrives earlier is held and applied when the scene shows. The
 * frame update detects sites and holes, advances boxes and counts down to the next automatic dig.
 */
#include "game/activities/treasure_hunt/treasure_hunt_module.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/act/act_mgr.h"
#include "game/act/events/camera_events.h"
#include "game/act/events/sound_speech_events.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/treasure_hunt/dig_map_config.h"
#include "game/activities/treasure_hunt/treasure_hunt_player_entity.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_dig_tool.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/horse_entity.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/scene_utils.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/social/team/team_module.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr int kTipNoTeam = 41003;
constexpr int kTipNotLeader = 41004;
constexpr int kTipMemberNotReady = 41005;
constexpr int kTipNoTask = 41012;
constexpr int kDialogTimeout = 41013;
constexpr int kDialogAutoReadyRefused = 41023;

// Leaving the hunt destroys its screens, in this order.
constexpr std::string_view kHuntScreens[] = {
    "TreasureHuntSelectMapPanel",    "TreasureHuntMainPanel",       "TreasureHuntTeamListPanel",
    "TreasureHuntTeamCreatePanel",   "TreasureHuntTeamDetailPanel", "TreasureHuntRewardTimesSettingPanel",
    "TreasureHuntInviteFriendPanel", "TreasureHuntInvitationPanel", "TreasureHuntAcceptTaskPanel",
    "TreasureHuntSmallMapPanel",     "TreasureHuntDigResultPanel"};

// A name the registry does not hold gives an empty type, and the call then does nothing.
void OpenByName(std::string_view name) {
  if (PanelType type = PanelRegistry::Find(name)) PanelManager::Instance().Open(type);
}
void CloseByName(std::string_view name) {
  if (PanelType type = PanelRegistry::Find(name)) PanelManager::Instance().Close(type, true);
}

std::int32_t FreeDigsLeft() {
  std::int32_t used = 0;
  return PlayerModule::Instance().GetLeftDailyValue(pb::EDailyResetType::DigFreeNum, used);
}

std::int32_t DigNum() { return ParamConfig::GetValue<std::int32_t>(ParamKey::digNum); }

bool DigFunUnlocked() { return PlayerModule::Instance().HasFun(pb::EMod::ModTeamDig, true); }

// Every use tests the result for null, as the player may have no member entry.
std::shared_ptr<pb::DMemberInfo> OwnMember() {
  return TeamModule::Instance().GetMember(PlayerModule::Instance().HumanId());
}

// Null unless team data exists and the team plays the dig, so a team formed for other content is
// never read as a hunt team. The pointer is borrowed from the team module's data and should not be
// kept beyond the current call.
const pb::DTeamInfo* DigTeamInfo() {
  const auto& team = TeamModule::Instance().MyTeamData();
  if (!team || !team->dTeamInfo() || TeamModule::Instance().TeamPlay() != pb::ETeamPlay::ETP_Dig)
    return nullptr;
  return team->dTeamInfo().get();
}

void Send(std::shared_ptr<pb::msg_base> msg) { ConnectAPI::QueuePacket(std::move(msg)); }

void SetMounted(ScenePlayerEntity& entity, bool mounted) {
  if (mounted) {
    entity.Mount();
  } else {
    entity.Dismount();
  }
}

// Writes straight into the team module's own data and raises no event here, so a screen that must
// follow needs a broadcast from the calling method.
void SetTeamStatus(pb::ETeamStatus team, pb::EMemberStatus members) {
  const auto& data = TeamModule::Instance().MyTeamData();
  if (!data) return;
  if (data->dTeamInfo()) data->dTeamInfo()->setETeamStatus(team);
  for (const auto& member : data->dMemberInfo()) member->setEMemberStatus(members);
}

}  // namespace

void TreasureHuntModule::Init() {
  // These traits are set before the base Init runs, so that it finds them in place.
  m_SceneType = SceneType::TreasureHunting;
  m_isPublicScene = true;
  m_isRiding = true;
  InteractiveSceneModule::Init();
}

// Handlers that keep a message after they return, such as the sync, the box and the end, receive
// the shared pointer. The others get a plain reference that is valid only during the call.
void TreasureHuntModule::RegMsgAndEvents() {
  InteractiveSceneModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCTeamDigStart,
                    On<pb::SCTeamDigStart>(this, [this](const auto& msg) { OnTeamDigStart(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigEnter,
                    On<pb::SCTeamDigEnter>(this, [this](const auto& msg) { OnTeamDigEnter(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigBox,
                    On<pb::SCTeamDigBox>(this, [this](const auto& msg) { OnTeamDigBox(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigEnd,
                    On<pb::SCTeamDigEnd>(this, [this](const auto& msg) { OnTeamDigEnd(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigSync,
                    On<pb::SCTeamDigSync>(this, [this](const auto& msg) { OnTeamDigSync(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigTimeout,
                    On<pb::SCTeamDigTimeout>(this, [this](const auto&) { OnTeamDigTimeout(); }));
  EHandler().RegMsg(pb::MsgDef::SCTeamDigCostReturn,
                    On<pb::SCTeamDigCostReturn>(this, [this](const auto& msg) { OnCostReturn(*msg); }));
  // The answer to the request sent in OnSCStageObjectAppear: the dig state of players who came
  // into view. Later changes to them arrive through the next message.
  EHandler().RegMsg(pb::MsgDef::SCFollowDigStatus, On<pb::SCFollowDigStatus>(this, [this](const auto& msg) {
                      m_allTeamInfo.AddPlayers(msg->dDigStatus());
                    }));
  EHandler().RegMsg(pb::MsgDef::SCChangeDigStatus, On<pb::SCChangeDigStatus>(this, [this](const auto& msg) {
                      m_allTeamInfo.ChangePlayerStatus(msg->dDigStatus());
                    }));
  // Only stored here. PlacePlayer takes it when the own player is created, and Clear drops it.
  EHandler().RegMsg(pb::MsgDef::SCStageNow,
                    On<pb::SCStageNow>(this, [this](const auto& msg) { m_stageNowMsg = msg; }));
  EHandler().RegEvent(GameEvent::Team_TeamInfoChange,
                      MessengerCallback<>::Bind(this, [this] { OnTeamInfoChange(); }));
  EHandler().RegEvent(GameEvent::Team_Leave,
                      MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay play, bool) {
                        if (play == pb::ETeamPlay::ETP_Dig) ClearTeammateList();
                      }));
  EHandler().RegEvent(GameEvent::Team_TeamJoin, MessengerCallback<>::Bind(this, [this] { OnTeamJoin(); }));
  EHandler().RegEvent(GameEvent::GameCenter_IsReconnected,
                      MessengerCallback<>::Bind(this, [this] { OnReconnected(); }));
  // Refund dialogs and the first automatic dig wait for this moment, so that neither starts behind
  // the loading screen.
  EHandler().RegEvent(GameEvent::Scene_WillHideLoading,
                      MessengerCallback<>::Bind(this, [this] { OnWillHideLoading(); }));
  // Each of these can change an input of the red dot: free digs left, the unlocked function, the
  // coins held or the stage progress that unlocks hunts.
  for (GameEvent e : {GameEvent::Player_DailyResetChange, GameEvent::Player_ModUnlockChange,
                      GameEvent::Player_MoneyChange, GameEvent::Player_StageDataChange}) {
    EHandler().RegEvent(e, MessengerCallback<>::Bind(this, [this] { RefreshRedPoint(); }));
  }
}

// Ends the running hunt but keeps the queued refunds and the automatic dig and hide settings,
// which only ResetSingleton puts back.
void TreasureHuntModule::Reset() {
  InteractiveSceneModule::Reset();
  Clear();
}

void TreasureHuntModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Clear();
  m_cfgDig.reset();
  m_isInTaskMap = true;
  m_isFromHall = false;
  m_needRequestDigSync = false;
  m_acceptTaskTime = 0;
  m_costReturns = RefundQueue{};
  m_costReturnShowing = false;
  m_isAutoDig = true;
  m_hideOtherPlayers = false;
  // Emptied after Clear, because Clear ends the digs of all players and finds the others through
  // this set.
  m_otherPlayerIds.clear();
  // A fixed seed restarts the same random sequence after each reset.
  m_random.InitState(0);
}

// Gives the record of other teams its hands on the scene. Roles are looked up again on each call,
// because a player may have left view since the last one. The callbacks hold this module's
// pointer, so the record must not outlive the module.
TreasureHuntAllTeamInfo::Seams TreasureHuntModule::AllTeamSeams() {
  TreasureHuntAllTeamInfo::Seams seams;
  seams.isSelfTeam = [](std::int32_t teamSn) { return TeamModule::Instance().IsSelfTeam(teamSn); };
  seams.isInTaskMap = [this] { return m_isInTaskMap; };
  seams.setMounted = [this](std::int64_t role, bool mounted) {
    if (ScenePlayerEntity* entity = OtherPlayer(role)) SetMounted(*entity, mounted);
  };
  seams.setDigTool = [this](std::int64_t role, std::int32_t digTool) {
    if (TreasureHuntPlayerEntity* entity = GetPlayerEntity(role); entity && entity != Player())
      entity->setDigToolSn(digTool);
  };
  seams.startDig = [this](std::int64_t role, bool findsBox) {
    if (!OtherPlayer(role)) return;
    // The null message marks a dig that is not the own team's. OnDigEnded reads that mark to
    // choose between the own site's box and another team's box.
    StartDig(role, nullptr, findsBox);
  };
  seams.follow = [this](std::int64_t role, std::optional<std::int64_t> leader) {
    ScenePlayerEntity* entity = OtherPlayer(role);
    if (!entity) return;
    // With no leader given, or one out of view, the follower is unlinked and stops following
    // instead of keeping its old leader.
    ScenePlayerEntity* followed = leader ? OtherPlayer(*leader) : nullptr;
    entity->SetLeader(followed);
    entity->setActiveFollow(followed != nullptr);
  };
  return seams;
}

void TreasureHuntModule::OnSCStageObjectAppear(const pb::SCStageHumanAppear& data) {
  InteractiveSceneModule::OnSCStageObjectAppear(data);
  if (!m_isEnterHunt) return;
  // One request covers everyone who appeared in this message: three players give one message with
  // three ids. Without it no dig state would be asked for them.
  auto follow = std::make_shared<pb::CSFollowDigStatus>();
  for (const auto& human : data.dStageHuman()) {
    if (human) follow->humanIdList().push_back(human->id());
  }
  Send(follow);
}

// The counterpart of the appear handler: it ends the subscription and forgets the players, so that
// no state is held for someone out of view.
void TreasureHuntModule::OnSCStageObjectDisappear(const pb::SCStageHumanDisappear& data) {
  InteractiveSceneModule::OnSCStageObjectDisappear(data);
  if (!m_isEnterHunt) return;
  auto unfollow = std::make_shared<pb::CSUnfollowDigStatus>();
  unfollow->humanIdList() = data.id();
  Send(unfollow);
  m_allTeamInfo.RemovePlayers(data.id());
}

// The hunt's table row stays set, so the row alone does not tell whether a hunt is running. The
// enter flag does, and code that acts later tests both.
void TreasureHuntModule::Clear() {
  m_isEnterHunt = false;
  // Emptied without unlinking: the entities go with the scene.
  m_teammateList.clear();
  m_allTeamInfo.Clear();
  m_stageNowMsg.reset();
  ClearDigMapData();
}

// Returns the dig map's state to nothing dug. Markers, boxes and hole acts are released before
// their lists are emptied, since the lists hold the module's only handles to them. It also drops
// the site list and any held sync, so it must not run between receiving those and building the
// sites.
void TreasureHuntModule::ClearDigMapData() {
  m_isReadyToDig = false;
  m_isDigUpTreasure = false;
  for (SiteRecord& record : m_sites) {
    ClearSiteRes(record);
    ClearDiggedIndex(record);
  }
  m_sites.clear();
  for (Box& box : m_otherBoxes) {
    // The handle is weak: if the scene has already destroyed the object, Get gives null and
    // nothing is left to hide.
    if (engine::GameObject* object = box.object.Get()) object->SetActive(false);
  }
  m_otherBoxes.clear();
  for (TreasureHuntPlayerEntity* entity : AllPlayers()) entity->EndDig(true);
  m_treasureIndexList.clear();
  m_triggerAutoDigLeftTime = 0;
  // -1 stands for no current site.
  m_currTreasureIndex = -1;
  m_teamDigEndMsg.reset();
  m_teamDigSyncMsg.reset();
}

// ---- maps -----------------------------------------------------------------------------------------------

void TreasureHuntModule::Enter(std::int32_t digSn, bool inTaskMap) {
  auto cfg = ConfDig::Get(digSn);
  // A hunt the table does not hold has no maps to go to.
  if (!cfg) return;
  // The flag and the row are set before ChangeMap, which reads the row without a null check.
  m_isEnterHunt = true;
  m_cfgDig = std::move(cfg);
  ChangeMap(inTaskMap, true);
}

// Does the actual change of map for Enter and SwitchMap. The hunt's row must be set. The fromHall
// value is kept because PlacePlayer later picks the starting point by it.
void TreasureHuntModule::ChangeMap(bool toTaskMap, bool fromHall) {
  // Only the way to the task map clears the dig state. On the way to the dig map, the site list
  // from the start message or the held sync must survive until OnSceneLoaded reads it.
  if (toTaskMap) ClearDigMapData();
  Hide(false);
  m_isInTaskMap = toTaskMap;
  m_isFromHall = fromHall;
  Show(PanelRegistry::Find("TreasureHuntMainPanel"), toTaskMap ? m_cfgDig->taskMapSn() : m_cfgDig->digMapSn(),
       toTaskMap ? CacheMapType::TreasureHuntTask : CacheMapType::TreasureHuntDig, fromHall);
  // Both maps share the hunt's sn, so the stage kind is what tells them apart for the server.
  SendStageSwitch(toTaskMap ? pb::EStage::StageDig : pb::EStage::StageDigMap, m_cfgDig->sn());
}

// Changes map inside the running hunt. A request for the map already shown does nothing, apart
// from closing the result panel when the target is the task map. It passes false for fromHall, so
// the player comes back at the dig map's entry and not at the hall's starting point.
void TreasureHuntModule::SwitchMap(bool toTaskMap) {
  if (toTaskMap) CloseByName("TreasureHuntDigResultPanel");
  if (!m_isEnterHunt || !m_cfgDig || toTaskMap == m_isInTaskMap) return;
  PopupManager::ShowMask(true, [this, toTaskMap] {
    // A reset or a leave while the mask ran takes the map change with it.
    if (m_isEnterHunt && m_cfgDig) ChangeMap(toTaskMap, false);
  });
}

// Leaves one level at a time: from the dig map it only returns to the task map, and from the task
// map it ends the hunt and shows the hall.
void TreasureHuntModule::Leave() {
  if (!m_isInTaskMap) {
    SwitchMap(true);
    return;
  }
  Hide(true);
  Clear();
  RewardHallModule::Instance().ShowHall(RewardHallModule::OpenPanelType::None);
  for (std::string_view name : kHuntScreens) {
    if (PanelType type = PanelRegistry::Find(name)) PanelManager::Instance().Destory(type);
  }
}

// Only asks the server to move the team. The local map is left as it is by this call.
void TreasureHuntModule::SendSwitchMapMsg(bool toTaskMap) const {
  if (!m_cfgDig) return;
  auto stage = std::make_shared<pb::DStage>();
  stage->setEStage(toTaskMap ? pb::EStage::StageDig : pb::EStage::StageDigMap);
  stage->setStageSn(m_cfgDig->sn());
  auto msg = std::make_shared<pb::CSTeamStageSwitch>();
  msg->setETeamPlay(pb::ETeamPlay::ETP_Dig);
  msg->setDStageTo(std::move(stage));
  Send(msg);
}

void TreasureHuntModule::OnSceneLoaded() {
  InteractiveSceneModule::OnSceneLoaded();
  if (m_isInTaskMap) {
    const auto found = engine::GameObject::FindObjectsOfType<TreasureHuntTaskMapConfig>(true);
    // The first match is used. If the map holds none, the pointer is null and the methods that
    // need it do nothing or fall back.
    m_taskMapConfig = found.empty() ? nullptr : found.front();
    return;
  }
  const auto found = engine::GameObject::FindObjectsOfType<TreasureHuntDigMapConfig>(true);
  m_digMapConfig = found.empty() ? nullptr : found.front();
  // A client that joins or returns in mid-hunt may have no site list from a start message, so the
  // list in the held sync replaces it. The message itself stays held, because OnSceneShow applies
  // the sites' states once the records below exist.
  if (m_teamDigSyncMsg) {
    m_treasureIndexList.clear();
    for (const auto& site : m_teamDigSyncMsg->dDigSite()) m_treasureIndexList.push_back(site->site());
  }
  BuildSites();
}

// Makes one record for each listed site the map has, in the server's order. The list 3, 5, 3 gives
// records 5 and 3, on a map that has both. Sites unknown to the map are dropped, which lets later
// code index the map's array by a record's site.
void TreasureHuntModule::BuildSites() {
  m_sites.clear();
  for (int site : m_treasureIndexList) {
    if (!SiteOnMap(site)) continue;
    // A site listed twice keeps one record, the later.
    for (SiteRecord& record : m_sites) {
      // Released before the erase, which would otherwise lose the handle to the flag and leave it
      // standing.
      if (record.site == site) ClearSiteRes(record);
    }
    std::erase_if(m_sites, [site](const SiteRecord& r) { return r.site == site; });
    m_sites.push_back(SiteRecord{site, false, {}, std::nullopt, nullptr, nullptr, nullptr, -1, {}});
    ShowCenterFlag(m_sites.back(), true);
  }
}

void TreasureHuntModule::CreatePlayer() {
  InteractiveSceneModule::CreatePlayer();
  PlacePlayer();
  TreasureHuntPlayerEntity* player = GetPlayerEntity(PlayerModule::Instance().HumanId());
  if (!player) return;
  // Without a member entry the entity keeps the tool it was created with.
  if (const auto own = OwnMember()) player->setDigToolSn(own->digTool());
  player->Mount();
}

// Other players rely on this factory as well as the own one: GetPlayerEntity casts to the derived
// type without a check, so returning any other type here would break it.
std::shared_ptr<ScenePlayerEntity> TreasureHuntModule::NewPlayerEntity() {
  TreasureHuntPlayerEntity::Seams seams;
  seams.isInTaskMap = [this] { return m_isInTaskMap; };
  // All entities draw from the module's one generator, so the module must outlive them.
  seams.random = &m_random;
  seams.digEnded = [this](TreasureHuntPlayerEntity& digger) { OnDigEnded(digger); };
  return std::make_shared<TreasureHuntPlayerEntity>(std::move(seams));
}

// Prefers the position the server remembers, but only if it names this very hunt and map.
// Otherwise the map's starting points apply, and if there are none the player stays where the base
// class put it.
void TreasureHuntModule::PlacePlayer() {
  // Taken out even when it does not match, so that an old position cannot be used on a later map.
  const auto stageNow = std::exchange(m_stageNowMsg, nullptr);
  const pb::EStage here = m_isInTaskMap ? pb::EStage::StageDig : pb::EStage::StageDigMap;
  if (stageNow && stageNow->dStage() && m_cfgDig && stageNow->dStage()->stageSn() == m_cfgDig->sn() &&
      stageNow->dStage()->eStage() == here && stageNow->posNow()) {
    // The message holds hundredths on a flat plane, and its y is the scene's z: x 1250 and y 300
    // become (12.5, 0, 3).
    const engine::Vector3 pos{static_cast<float>(stageNow->posNow()->x()) / 100.0f, 0,
                              static_cast<float>(stageNow->posNow()->y()) / 100.0f};
    InitPlayerPositionAndForward(pos, engine::Vector3{0, 0, 1});
    return;
  }
  engine::Transform* birth = nullptr;
  if (m_isInTaskMap && m_taskMapConfig) {
    // Coming from the hall, the player starts at the birth point. Coming back from digging, it
    // starts beside the dig map's entry.
    birth = m_isFromHall ? m_taskMapConfig->m_birthTrans : m_taskMapConfig->m_digMapEntryTrans;
  } else if (!m_isInTaskMap && m_digMapConfig) {
    birth = m_digMapConfig->m_birthTrans;
  }
  if (birth) InitPlayerPositionAndForward(birth);
}

void TreasureHuntModule::OnSceneShow() {
  InteractiveSceneModule::OnSceneShow();
  // Must come before the sync is applied, since starting or finishing a site acts on the entities
  // in this list.
  RebuildTeammateList();
  if (m_isInTaskMap) {
    if (!TeamModule::Instance().HasTeam()) return;
    if (TeamModule::Instance().AutoReady()) {
      // -1 asks for the price at the team's and the player's current settings.
      const bool canPay = CommonUtils::GetMoney(pb::EMoney::Coin) >= GetCostCoin(-1) &&
                          CommonUtils::GetMoney(pb::EMoney::Gold) >= GetCostGold(-1);
      if (canPay) {
        auto ready = std::make_shared<pb::CSTeamMemberReady>();
        ready->setEMemberStatus(pb::EMemberStatus::EMS_Ready);
        Send(ready);
      } else {
        // Switched off before the dialog, so that the next time the map shows, the refused attempt
        // is not repeated.
        TeamModule::Instance().setAutoReady(false);
        PopupManager::ShowDialog(kDialogAutoReadyRefused, std::nullopt, nullptr);
      }
    }
    OpenByName("TreasureHuntTeamDetailPanel");
    return;
  }
  // Taken out of the field as it is applied, so the same state is not applied again on a later
  // show.
  if (m_teamDigSyncMsg) ApplyDigSync(*std::exchange(m_teamDigSyncMsg, nullptr));
  // Choosing a site by hand is left to the leader, as GotoDigPoint turns teammates away.
  if (TeamModule::Instance().SelfIsLeader() && !m_isAutoDig) OpenByName("TreasureHuntSmallMapPanel");
}

void TreasureHuntModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  // Both are raw pointers into the scene that is going away. With them null, SiteOnMap and
  // HoleOnMap answer false and the dig code stays idle until the next load.
  m_taskMapConfig = nullptr;
  m_digMapConfig = nullptr;
  m_allTeamInfo.Clear();
}

void TreasureHuntModule::OnSceneItemClick(SceneItem* item) {
  InteractiveSceneModule::OnSceneItemClick(item);
  if (!item) return;
  switch (item->type) {
    case SceneItemType::TreasureHuntTaskMapBirth:
      Leave();
      break;
    case SceneItemType::TreasureHuntTeam:
      // The panel opens on arrival at the item, not on the click. The task and the dig map entry
      // work the same way.
      MoveToSceneItem(item, [] { OpenByName("TreasureHuntTeamListPanel"); });
      break;
    case SceneItemType::TreasureHuntTask:
      MoveToSceneItem(item, [this] { AcceptTask(); });
      break;
    case SceneItemType::TreasureHuntDigMapEntry:
      if (!HasTask()) {
        PopupManager::ShowTips(kTipNoTask);
      } else if (TeamModule::Instance().SelfIsLeader()) {
        // The leader asks for the whole team. A teammate's click on the entry, with a task
        // running, does nothing.
        MoveToSceneItem(item, [this] { SendSwitchMapMsg(false); });
      }
      break;
    default:
      break;
  }
}

// ---- the task and the team ------------------------------------------------------------------------------

bool TreasureHuntModule::HasTask() const {
  const pb::DTeamInfo* info = DigTeamInfo();
  return info && info->eTeamStatus() == pb::ETeamStatus::ETS_Start;
}

float TreasureHuntModule::TotalTime() const {
  // Subtracted before the cast, because a float keeps only about seven digits and would blur a
  // full millisecond timestamp. Accepted at 10000 and read at 75500, the result is 65.5 seconds.
  return static_cast<float>(TimeManager::Instance().ServerTime() - m_acceptTaskTime) / 1000.0f;
}

// Checks on the client what it can and shows a tip for the first condition that fails. The server
// may still refuse, and OnTeamDigStart shows its reason.
void TreasureHuntModule::AcceptTask() {
  TeamModule& team = TeamModule::Instance();
  if (!team.HasTeam()) return PopupManager::ShowTips(kTipNoTeam);
  if (!team.SelfIsLeader()) return PopupManager::ShowTips(kTipNotLeader);
  // The leader's own status is not looked at: a leader with two ready members passes, and so does
  // a leader alone, while one unready member stops the request.
  for (const auto& member : team.MyTeamData()->dMemberInfo()) {
    if (!member->isLeader() && member->eMemberStatus() != pb::EMemberStatus::EMS_Ready) {
      return PopupManager::ShowTips(kTipMemberNotReady);
    }
  }
  Send(std::make_shared<pb::CSTeamDigStart>());
}

void TreasureHuntModule::OnTeamDigStart(const pb::SCTeamDigStart& msg) {
  if (msg.resultCode() != 0) {
    PopupManager::ShowTips(msg.resultCode(), {std::to_string(msg.humanId())});
    return;
  }
  // Set here without waiting for fresh team data, so that HasTask is true at once and the dig
  // map's entry opens to the leader.
  SetTeamStatus(pb::ETeamStatus::ETS_Start, pb::EMemberStatus::EMS_Start);
  // Kept until the dig map loads, when BuildSites turns the numbers into records.
  m_treasureIndexList = msg.sites();
  m_acceptTaskTime = msg.tmStart();
  OpenByName("TreasureHuntAcceptTaskPanel");
  Messenger::Broadcast(GameEvent::TreasureHunt_TaskReady);
}

// Brings this client to where its team is. If the task has not started, it enters that hunt's task
// map unless already in that hunt. If it has started and the client is outside the hunt, on the
// task map or just reconnected, it asks for a sync, and the reply moves it to the dig map. On the
// dig map of the same hunt nothing more is needed, and a different hunt is entered at its task
// map.
void TreasureHuntModule::OnTeamInfoChange() {
  const pb::DTeamInfo* info = DigTeamInfo();
  if (!info || !info->dTeam()) return;
  if (m_isEnterHunt) RebuildTeammateList();
  const std::int32_t playSn = info->dTeam()->teamPlaySN();
  const bool sameHunt = m_cfgDig && m_cfgDig->sn() == playSn;
  // A hunt the table does not hold is not followed.
  const bool known = ConfDig::Get(playSn) != nullptr;
  if (info->eTeamStatus() != pb::ETeamStatus::ETS_Start) {
    if (m_isEnterHunt && sameHunt) {
      m_needRequestDigSync = false;
      return;
    }
    if (!known) return;
    Enter(playSn, true);
  } else if (!m_isEnterHunt || m_isInTaskMap || m_needRequestDigSync) {
    Send(std::make_shared<pb::CSTeamDigSync>());
  } else if (sameHunt) {
    m_needRequestDigSync = false;
    return;
  } else {
    if (!known) return;
    Enter(playSn, true);
  }
  // Asks for the remembered position, which PlacePlayer uses if the reply is there when the player
  // is created.
  Send(std::make_shared<pb::CSStageNow>());
  m_needRequestDigSync = false;
}

void TreasureHuntModule::OnReconnected() {
  if (!m_isEnterHunt || !TeamModule::Instance().HasTeam()) return;
  Send(std::make_shared<pb::CSTeamInfo>());
  // Makes the next OnTeamInfoChange ask for a sync even on the dig map, where it would otherwise
  // see nothing to do and miss what was dug meanwhile.
  m_needRequestDigSync = true;
}

void TreasureHuntModule::OnWillHideLoading() {
  ShowCostReturns();
  // Armed whether or not automatic digging is on. UpdateAutoDig drops the countdown if it is off.
  if (m_isEnterHunt && !m_isInTaskMap) m_triggerAutoDigLeftTime = TriggerAutoDigTime;
}

// ---- the dig state, sites and holes ---------------------------------------------------------------------

bool TreasureHuntModule::SiteOnMap(int site) const { return m_digMapConfig && m_digMapConfig->HasSite(site); }

// The guard for hole numbers from messages before they reach an unchecked index. SiteOnMap comes
// first, as it covers both a missing map and a bad site. With three holes, 0 to 2 pass while -1
// and 3 fail.
bool TreasureHuntModule::HoleOnMap(int site, int hole) const {
  return SiteOnMap(site) && hole >= 0 &&
         hole < static_cast<int>(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(site)].holes.size());
}

// Points into the vector, so any change to the list can make the result stale. That is why delayed
// callbacks capture the site number and look the record up again. Null means no record for that
// site.
TreasureHuntModule::SiteRecord* TreasureHuntModule::Site(int site) {
  auto it =
      std::find_if(m_sites.begin(), m_sites.end(), [site](const SiteRecord& r) { return r.site == site; });
  return it == m_sites.end() ? nullptr : &*it;
}

const TreasureHuntModule::SiteRecord* TreasureHuntModule::Site(int site) const {
  // The cast only shares the search: the other overload changes nothing itself, and the result is
  // const again.
  return const_cast<TreasureHuntModule*>(this)->Site(site);
}

bool TreasureHuntModule::HasDigged(int site) const {
  const SiteRecord* record = Site(site);
  return record && record->hasDigged;
}

const std::set<int>* TreasureHuntModule::DiggedHoles(int site) const {
  const SiteRecord* record = Site(site);
  return record ? &record->digged : nullptr;
}

// Null while no box is out at the current site. The timeline lives inside the record and ends with
// the box, so ask again each frame instead of keeping the pointer.
const TreasureBoxTimeline* TreasureHuntModule::CurrBox() const {
  const SiteRecord* record = Site(m_currTreasureIndex);
  return record && record->box ? &record->box->timeline : nullptr;
}

// On the dig map of the same hunt the state is applied at once. On its task map, or in another
// hunt or none, the message is held and the dig map is opened.
void TreasureHuntModule::OnTeamDigSync(const std::shared_ptr<const pb::SCTeamDigSync>& msg) {
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    return;
  }
  m_acceptTaskTime = msg->tmStart();
  const pb::DTeamInfo* info = DigTeamInfo();
  if (!info || !info->dTeam()) return;
  const std::int32_t playSn = info->dTeam()->teamPlaySN();
  if (m_isEnterHunt && m_cfgDig && m_cfgDig->sn() == playSn) {
    if (!m_isInTaskMap) {
      ApplyDigSync(*msg);
    } else {
      // Stored before the switch, since loading the map reads the site list from it.
      m_teamDigSyncMsg = msg;
      SwitchMap(false);
    }
    return;
  }
  if (!ConfDig::Get(playSn)) return;
  m_teamDigSyncMsg = msg;
  Enter(playSn, false);
}

// Makes the records match the server: finished sites are cleared, the open holes of the entered
// site are rebuilt, and the current site changes if the server names another.
void TreasureHuntModule::ApplyDigSync(const pb::SCTeamDigSync& msg) {
  std::vector<DigSyncSite> listed;
  for (const auto& site : msg.dDigSite()) {
    // Sites without a record are left out here, because the lookups below use their result without
    // a null test.
    if (Site(site->site())) listed.push_back({site->site(), static_cast<int>(site->eDigSite())});
  }
  const DigSyncState state =
      ReadDigSync(listed, m_digMapConfig ? static_cast<int>(m_digMapConfig->TreasureArr().size()) : 0);
  for (const auto& [site, finished] : state.hasDigged) {
    SiteRecord* record = Site(site);
    record->hasDigged = finished;
    if (finished) ClearSiteRes(*record);
  }
  if (state.enteredSite >= 0) {
    SiteRecord* entered = Site(state.enteredSite);
    std::vector<int> holes;
    for (int hole : msg.sitePos()) {
      if (HoleOnMap(state.enteredSite, hole)) holes.push_back(hole);
    }
    ResetDiggedIndexList(*entered, holes);
  }
  // With site 2 current and 4 reported, 2 is closed without the result screen and 4 is started. A
  // report of -1 only closes. If the site is unchanged, the dig in progress goes on undisturbed.
  if (state.enteredSite != m_currTreasureIndex) {
    FinishSite(false);
    if (state.enteredSite != -1) StartSite(state.enteredSite);
  }
  if (m_isAutoDig) TriggerAutoDig();
  Messenger::Broadcast(GameEvent::TreasureHunt_DigSycn);
}

// Only a request: the site starts when OnTeamDigEnter gets the reply.
void TreasureHuntModule::ReadyToDig(int site) const {
  auto msg = std::make_shared<pb::CSTeamDigEnter>();
  msg->setSite(site);
  Send(msg);
}

// Walks to a site and asks to enter it on arrival. Refused while a site is being dug, and for a
// team member who is not the leader. A player without a team may go.
void TreasureHuntModule::GotoDigPoint(int site) {
  if (m_isReadyToDig) return;
  TeamModule& team = TeamModule::Instance();
  if (team.HasTeam() && !team.SelfIsLeader()) return;
  ScenePlayerEntity* player = Player();
  if (!player || !SiteOnMap(site)) return;
  const engine::Vector3 target = SceneUtils::GetValidPosition(m_digMapConfig->SitePosition(site));
  WalkThen(target, [this, site] { ReadyToDig(site); });
}

// Without a player the callback never runs, so a caller that must act anyway has to handle that
// case itself, as ChooseAutoHole does.
void TreasureHuntModule::WalkThen(engine::Vector3 target, std::function<void()> onArrive) {
  ScenePlayerEntity* player = Player();
  if (!player) return;
  // A player that cannot walk there (no mesh under it, not shown yet) asks from where it stands.
  if (!player->StartPathFinding(target, onArrive, 1.0f, MoveLevel::Run)) {
    // The callback was not moved into the path call, because it is still needed here when no path
    // starts.
    onArrive();
    return;
  }
  SendPathFindingStageMove(target);
}

std::vector<int> TreasureHuntModule::SiteList() const {
  std::vector<int> sites;
  for (const SiteRecord& record : m_sites) sites.push_back(record.site);
  return sites;
}

engine::Vector3 TreasureHuntModule::GetTreasurePosByIndex(int site) const {
  return m_digMapConfig ? m_digMapConfig->SitePosition(site) : engine::Vector3{};
}

// Null if there is no leader or the leader is out of view. The own player and the others are held
// separately, hence the two lookups.
ScenePlayerEntity* TreasureHuntModule::Leader() const {
  const auto leader = TeamModule::Instance().Leader();
  if (!leader || !leader->dHumanBase()) return nullptr;
  const std::int64_t id = leader->dHumanBase()->humanId();
  return id == PlayerModule::Instance().HumanId() ? Player() : OtherPlayer(id);
}

// The message carries only the hole, as the site is the one already entered. The dig itself plays
// when the reply reaches OnTeamDigBox.
void TreasureHuntModule::DigHole(int hole) const {
  auto msg = std::make_shared<pb::CSTeamDigBox>();
  msg->setSitePos(hole);
  Send(msg);
}

void TreasureHuntModule::OnTeamDigEnter(const pb::SCTeamDigEnter& msg) {
  if (msg.resultCode() != 0) {
    PopupManager::ShowTips(msg.resultCode());
    return;
  }
  if (!Site(msg.site())) return;
  StartSite(msg.site());
  if (m_isAutoDig) {
    ChooseAutoHole();
  } else {
    // StartSite may have shifted the player into the area, so the new position is reported. In
    // automatic mode the walk to the hole reports its own path.
    SendStageMove();
  }
  Messenger::Broadcast(GameEvent::TreasureHunt_ReadyToDig);
}

void TreasureHuntModule::StartSite(int site) {
  // Set before the team is pulled in, since PullIntoSite reads the area of the current site.
  m_currTreasureIndex = site;
  m_isReadyToDig = true;
  if (SiteRecord* record = Site(site)) {
    ShowCenterFlag(*record, false);
    ShowAreaEffect(*record, true);
  }
  for (ScenePlayerEntity* entity : TeamEntities()) {
    SetMounted(*entity, false);
    // Following is off during a dig so that members can go to different holes. FinishSite turns it
    // on again.
    entity->setActiveFollow(false);
    PullIntoSite(*entity);
  }
}

void TreasureHuntModule::PullIntoSite(ScenePlayerEntity& entity) const {
  if (!SiteOnMap(m_currTreasureIndex)) return;
  const DigCircle& area = m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)].area;
  const engine::Vector3 at = entity.Position();
  const engine::Vector3 inside = CorrectIntoArea(area, at);
  // A point that comes back unchanged needed no correction, and such an entity is left exactly
  // where it stands.
  if (inside != at) entity.setPosition(SceneUtils::CorrectPosition(inside));
}

// Called every frame. Only moving members are checked, as StartSite has already pulled in those
// who stand still.
void TreasureHuntModule::KeepTeamInSite() {
  if (!m_isReadyToDig) return;
  for (ScenePlayerEntity* entity : TeamEntities()) {
    if (entity->IsMoving()) PullIntoSite(*entity);
  }
}

void TreasureHuntModule::OnTeamDigBox(const std::shared_ptr<const pb::SCTeamDigBox>& msg) {
  if (msg->resultCode() != 0) {
    PopupManager::ShowTips(msg->resultCode());
    // The refused hole is not marked as dug. Automatic digging picks again from the holes not yet
    // marked.
    if (m_isAutoDig) ChooseAutoHole();
    return;
  }
  // A reply that arrives after the site was closed or its box was found no longer applies.
  if (!m_isReadyToDig || m_isDigUpTreasure) return;
  SiteRecord* record = Site(m_currTreasureIndex);
  if (!record || !HoleOnMap(m_currTreasureIndex, msg->sitePos())) return;
  // Marked before the dig plays, because the automatic choice and the hole detection both pass
  // this set to their search.
  record->digged.insert(msg->sitePos());
  StartDig(msg->humanId(), msg, msg->isDigBox());
}

void TreasureHuntModule::StartDig(std::int64_t role, std::shared_ptr<const pb::SCTeamDigBox> msg,
                                  bool findsBox) {
  TreasureHuntPlayerEntity* entity = GetPlayerEntity(role);
  if (!entity) {
    // No entity means no dig will end and report the find, so the box comes up straight away. An
    // empty hole needs nothing more.
    if (msg && findsBox) DigUpTreasure(msg);
    return;
  }
  entity->StopMove();
  const bool ownTeam = role == PlayerModule::Instance().HumanId() || IsTeammate(entity);
  // Only the own team is placed at the hole. Others come without a message and dig where they
  // stand.
  if (ownTeam && msg && HoleOnMap(m_currTreasureIndex, msg->sitePos())) {
    const DigStandPose stand =
        DigStand(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)], msg->sitePos(),
                 entity->Position());
    entity->setPosition(SceneUtils::GetValidPosition(stand.position));
    entity->setForward(stand.forward);
    const auto tool = ConfDigTool::Get(entity->DigToolSn());
    if (tool && !tool->holeAppearAct().empty()) {
      const int site = m_currTreasureIndex;
      // Played after the digger is placed, since the act starts from its position and direction.
      ActMgr::Instance().PlayAutoAct(entity->GetFileNameBySex(tool->holeAppearAct()), entity->Position(),
                                     entity->Forward(), [this, site](const ActMgr::ActRef& played) {
                                       // The act is kept with the site so that ClearDiggedIndex
                                       // can stop it. The record is looked up by number because
                                       // the list may have changed by the time this runs.
                                       if (SiteRecord* record = Site(site))
                                         record->holeActs.push_back(played);
                                     });
    }
  }
  entity->StartDig(std::move(msg), findsBox);
}

void TreasureHuntModule::OnDigEnded(TreasureHuntPlayerEntity& digger) {
  const auto& msg = digger.DigMsg();
  // Another team's find: its team is released when its box is done.
  if (!msg) {
    if (digger.IsDigUpTreasure()) OtherTeamFoundBox(digger.ID);
    return;
  }
  // A find by any team member raises the team's box.
  if (digger.IsDigUpTreasure()) {
    DigUpTreasure(msg);
  } else if (digger.ID == PlayerModule::Instance().HumanId() && m_isAutoDig) {
    // Only the own player's empty hole starts the wait for the next automatic dig. A teammate's
    // does not.
    m_triggerAutoDigLeftTime = kAutoDigAfterHole;
  }
}

bool TreasureHuntModule::IsDigging(std::int64_t humanId) const {
  const TreasureHuntPlayerEntity* entity = GetPlayerEntity(humanId);
  return entity && entity->IsDigging();
}

float TreasureHuntModule::DigLeftTimePct(std::int64_t humanId) const {
  const TreasureHuntPlayerEntity* entity = GetPlayerEntity(humanId);
  return entity ? entity->DigLeftTimePct() : 0;
}

void TreasureHuntModule::DigUpTreasure(const std::shared_ptr<const pb::SCTeamDigBox>& msg) {
  SiteRecord* record = Site(m_currTreasureIndex);
  if (!record) return;
  // From here until FinishSite, no further hole is detected, chosen or accepted at this site.
  m_isDigUpTreasure = true;
  // Hidden here because the hole detection, which would update it, stops once a box is found.
  ShowCanDigTip(*record, -1);
  int loot = 0;
  if (msg && msg->dSelfDigBox()) {
    // Sets how many pieces the timeline releases: two produce entries and one weapon make three.
    loot = static_cast<int>(msg->dSelfDigBox()->dProduce().size() + msg->dSelfDigBox()->dWeaponInfo().size());
  }
  // A box already held is dropped before the new one takes its place.
  if (record->box) {
    if (engine::GameObject* old = record->box->object.Get()) old->SetActive(false);
    record->box.reset();
  }
  engine::WeakRef<engine::GameObject> object;
  // If the hole is not on the map there is no object to show, but the box record still runs, so
  // the loot comes out and the site still finishes.
  if (m_digMapConfig && HoleOnMap(m_currTreasureIndex, msg->sitePos())) {
    const engine::Vector3 at = SceneUtils::CorrectPosition(
        m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)]
            .holes[static_cast<std::size_t>(msg->sitePos())]
            .centre);
    engine::Vector3 facing = Player() ? Player()->Position() - at : engine::Vector3{0, 0, 1};
    object = TakeBoxObject(at, facing, true);
  }
  record->box = Box{TreasureBoxTimeline(loot), msg, object, 0, {}, {}};
  // Lists produce first, then weapons, in the order they will drop. The flag marks a weapon. Empty
  // entries are skipped, so the list can be shorter than the timeline's count, and UpdateBoxes
  // checks its size.
  if (msg && msg->dSelfDigBox()) {
    for (const auto& produce : msg->dSelfDigBox()->dProduce()) {
      if (produce) record->box->dropSnList.emplace_back(false, produce->sn());
    }
    for (const auto& weapon : msg->dSelfDigBox()->dWeaponInfo()) {
      if (weapon) record->box->dropSnList.emplace_back(true, weapon->weaponSn());
    }
  }
  // The own team's other digs stop, their stroke acts cut short: everyone runs to the box.
  for (TreasureHuntPlayerEntity* entity : AllPlayers()) {
    if (entity->DigMsg()) entity->EndDig(true);
  }
  if (engine::GameObject* placed = record->box->object.Get()) {
    const engine::Vector3 boxAt = placed->transform()->position();
    // A copy, so that a player without a team can be added without touching the real list.
    std::vector<std::int64_t> team = m_teammateList;
    if (team.empty()) team.push_back(PlayerModule::Instance().HumanId());
    RunToBox(team, boxAt, boxAt);
  }
  Messenger::Broadcast(GameEvent::TreasureHunt_DigUpTreasure);
}

// Gives null when the map has no box to offer, and the callers carry on without an object.
engine::WeakRef<engine::GameObject> TreasureHuntModule::TakeBoxObject(engine::Vector3 at,
                                                                      engine::Vector3 forward, bool ownTeam) {
  engine::GameObject* object = m_digMapConfig ? m_digMapConfig->GetTreasureBox() : nullptr;
  if (!object) return nullptr;
  object->transform()->setPosition(at);
  forward.y = 0;
  // The direction is flattened first so the box stays upright. A zero direction keeps the current
  // rotation, as it cannot be normalised.
  if (glm::length(forward) > 0) object->transform()->LookAt(at + glm::normalize(forward));
  const std::string& act = m_digMapConfig->m_treasureBoxAppearActName;
  if (!act.empty()) {
    // Another team's box comes up without moving the camera or making a sound.
    static const ActMgr::EventTypes kQuiet = {typeid(CameraParamEvent), typeid(AudioEvent)};
    ActMgr::Instance().PlayAutoAct(act, object, nullptr, ownTeam ? nullptr : &kQuiet);
  }
  return object;
}

// Shared by the flag and the area effect, with the member pointer choosing which the map hands
// out. Showing a marker that is already held does nothing, so repeated calls do not take a second
// one.
void TreasureHuntModule::ShowMarker(engine::WeakRef<engine::GameObject>& held, bool show, int site,
                                    engine::GameObject* (TreasureHuntDigMapConfig::*take)() const) {
  if (!show) {
    if (engine::GameObject* marker = held.Get()) marker->SetActive(false);
    held = nullptr;
    return;
  }
  if (held.Get() || !m_digMapConfig) return;
  if (engine::GameObject* marker = (m_digMapConfig->*take)()) {
    marker->transform()->setPosition(m_digMapConfig->SitePosition(site));
    held = marker;
  }
}

void TreasureHuntModule::ShowCenterFlag(SiteRecord& record, bool show) {
  ShowMarker(record.centerFlag, show, record.site, &TreasureHuntDigMapConfig::GetTreasureCenterEffect);
}

void TreasureHuntModule::ShowAreaEffect(SiteRecord& record, bool show) {
  ShowMarker(record.areaEffect, show, record.site, &TreasureHuntDigMapConfig::GetTreasureAreaEffect);
}

// Removes what is visible at a site: box, loot, markers and tip. Each step does nothing if nothing
// is held, so it may be called on any record. The dug holes and their acts stay, as
// ClearDiggedIndex handles them.
void TreasureHuntModule::ClearSiteRes(SiteRecord& record) {
  if (record.box) {
    if (engine::GameObject* object = record.box->object.Get()) object->SetActive(false);
    record.box.reset();
  }
  ShowCenterFlag(record, false);
  ShowAreaEffect(record, false);
  ShowCanDigTip(record, -1);
}

// Called every frame with the hole under the player, so it loads the effect once and moves it only
// when the hole changes. For holes 4, 4, -1, 4 it loads and places, does nothing, destroys, then
// loads again.
void TreasureHuntModule::ShowCanDigTip(SiteRecord& record, int hole) {
  if (hole < 0 || !HoleOnMap(record.site, hole)) {
    if (record.canDigTip) PrefabLoader::Destroy(record.canDigTip);
    record.canDigTip = nullptr;
    // Forgotten along with the effect, or the same hole would later count as already shown and a
    // new effect would not be placed.
    record.canDigTipHole = -1;
    return;
  }
  if (!record.canDigTip) {
    const auto name = ParamConfig::GetValue<std::string>(ParamKey::treasureHuntCanDigTipEffect);
    if (!name || name->empty()) return;
    record.canDigTip = PrefabLoader::Load(AssetLoaderEx::GetBundleName(*name, BundleType::Effect), *name,
                                          PrefabLoader::PrefabCategory::TreasureHunt);
    if (!record.canDigTip) return;
  }
  if (record.canDigTipHole == hole) return;
  record.canDigTipHole = hole;
  record.canDigTip->transform()->setPosition(
      SceneUtils::CorrectPosition(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(record.site)]
                                      .holes[static_cast<std::size_t>(hole)]
                                      .centre));
}

void TreasureHuntModule::ClearDiggedIndex(SiteRecord& record) {
  record.digged.clear();
  // The acts are stopped before the list is emptied, as it holds the handles needed to stop them.
  for (const auto& act : record.holeActs) ActMgr::Instance().StopAutoAct(act);
  record.holeActs.clear();
}

// Replaces the holes instead of adding to them, so that a repeated sync does not open the same
// hole twice. The hole numbers must already be checked against the map, as ApplyDigSync does.
void TreasureHuntModule::ResetDiggedIndexList(SiteRecord& record, const std::vector<int>& holes) {
  ClearDiggedIndex(record);
  // Whoever dug them, the holes open with the first tool's male act.
  const auto& tools = ConfDigTool::array();
  const std::string act = tools.empty() || tools.front()->holeAppearAct().empty()
                              ? std::string()
                              : "male_" + tools.front()->holeAppearAct();
  for (int hole : holes) {
    record.digged.insert(hole);
    // Without an act the hole still counts as dug, but nothing is shown for it.
    if (act.empty()) continue;
    const engine::Vector3 at =
        SceneUtils::CorrectPosition(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(record.site)]
                                        .holes[static_cast<std::size_t>(hole)]
                                        .centre);
    const int site = record.site;
    ActMgr::Instance().PlayAutoAct(act, at, engine::Vector3{0, 0, 1},
                                   [this, site](const ActMgr::ActRef& played) {
                                     if (SiteRecord* still = Site(site)) still->holeActs.push_back(played);
                                   });
  }
}

void TreasureHuntModule::OtherTeamFoundBox(std::int64_t finder) {
  ScenePlayerEntity* entity = OtherPlayer(finder);
  if (!entity) {
    // With the finder out of view there is no place for a box, so the team is released at once
    // instead of after the timeline.
    m_allTeamInfo.OnEnterSiteFinish(finder);
    return;
  }
  engine::Vector3 forward = entity->Forward();
  forward.y = 0;
  forward = glm::length(forward) > 0 ? glm::normalize(forward) : engine::Vector3{0, 0, 1};
  // One unit ahead of the finder: from (5, 0, 5) facing +x, that is (6, 0, 5) before the
  // correction to a valid position.
  const engine::Vector3 at = SceneUtils::GetValidPosition(entity->Position() + forward);
  // No loot and no message, as this box is only for show. It faces back to the finder, whose id is
  // kept so the team can be released at the end.
  m_otherBoxes.push_back(
      Box{TreasureBoxTimeline(0), nullptr, TakeBoxObject(at, -forward, false), finder, {}, {}});
  // If the finder has no known team, the box still plays but nobody runs to it.
  if (const auto* team = m_allTeamInfo.GetMemberList(finder)) {
    for (std::int64_t role : *team) {
      if (TreasureHuntPlayerEntity* member = GetPlayerEntity(role); member && member != Player())
        member->EndDig(true);
    }
    RunToBox(*team, at, at);
  }
}

// Sends everyone in the list running to the box and turns them to it on arrival. Obstacle
// avoidance is on during the run and off again once they stand there.
void TreasureHuntModule::RunToBox(const std::vector<std::int64_t>& roles, engine::Vector3 target,
                                  engine::Vector3 box) {
  for (std::int64_t role : roles) {
    ScenePlayerEntity* entity = GetPlayerEntity(role);
    if (!entity) continue;
    entity->StopMove();
    entity->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    entity->StartPathFinding(
        target,
        [this, role, box] {
          // Looked up again by role, since the player may have left view during the run.
          ScenePlayerEntity* arrived = GetPlayerEntity(role);
          if (!arrived) return;
          engine::Vector3 facing = box - arrived->Position();
          // Flattened so that a height difference does not tilt the player.
          facing.y = 0;
          arrived->setForward(facing);
          arrived->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        },
        2.0f, MoveLevel::Run);
  }
}

void TreasureHuntModule::UpdateOtherBoxes(float deltaTime) {
  // Last to first, as a finished box leaves the list.
  for (std::size_t i = m_otherBoxes.size(); i-- > 0;) {
    m_otherBoxes[i].timeline.Advance(deltaTime);
    if (!m_otherBoxes[i].timeline.IsFinish()) continue;
    // Copied out before the erase, which destroys the entry that holds it.
    const std::int64_t finder = m_otherBoxes[i].finder;
    if (engine::GameObject* object = m_otherBoxes[i].object.Get()) object->SetActive(false);
    m_otherBoxes.erase(m_otherBoxes.begin() + static_cast<std::ptrdiff_t>(i));
    m_allTeamInfo.OnEnterSiteFinish(finder);
  }
}

void TreasureHuntModule::FinishSite(bool showResult) {
  // Lets both the end of a box and a sync close the site: whichever comes second finds nothing
  // open and returns.
  if (!m_isReadyToDig) return;
  m_isReadyToDig = false;
  m_isDigUpTreasure = false;
  if (SiteRecord* record = Site(m_currTreasureIndex)) {
    record->hasDigged = true;
    ClearSiteRes(*record);
  }
  // Undoes what StartSite did: the team mounts again and follows in line.
  for (ScenePlayerEntity* entity : TeamEntities()) SetMounted(*entity, true);
  SetTeamFollowing(true);
  Messenger::Broadcast(GameEvent::TreasureHunt_FinishDig);
  // Counted after the current record was marked, so the last of three sites already gives true
  // here. A close that comes from a sync passes false and does not open the result.
  const bool allDug =
      std::all_of(m_sites.begin(), m_sites.end(), [](const SiteRecord& r) { return r.hasDigged; });
  if (allDug && showResult) OpenByName("TreasureHuntDigResultPanel");
}

// Changes only the status, so HasTask turns false while the map stays open. The last box can still
// play out, and FinishSite opens the result.
void TreasureHuntModule::OnTeamDigEnd(const std::shared_ptr<const pb::SCTeamDigEnd>& msg) {
  m_teamDigEndMsg = msg;
  SetTeamStatus(pb::ETeamStatus::ETS_Ready, pb::EMemberStatus::EMS_Null);
}

void TreasureHuntModule::OnTeamDigTimeout() {
  if (m_isInTaskMap) return;
  // Answering calls Leave, which from the dig map goes back to the task map.
  PopupManager::ShowDialog(kDialogTimeout, std::nullopt, [this] { Leave(); });
}

// ---- the own team and other players --------------------------------------------------------------------

TreasureHuntPlayerEntity* TreasureHuntModule::GetPlayerEntity(std::int64_t humanId) const {
  // Every player of this scene is made by NewPlayerEntity.
  return static_cast<TreasureHuntPlayerEntity*>(
      humanId == PlayerModule::Instance().HumanId() ? Player() : OtherPlayer(humanId));
}

std::vector<TreasureHuntPlayerEntity*> TreasureHuntModule::AllPlayers() const {
  std::vector<TreasureHuntPlayerEntity*> players;
  if (Player()) players.push_back(GetPlayerEntity(PlayerModule::Instance().HumanId()));
  // CreateOtherPlayer and RemoveOtherPlayer keep this set in step with the scene. An id whose
  // entity is gone is passed over.
  for (std::int64_t id : m_otherPlayerIds) {
    if (TreasureHuntPlayerEntity* entity = GetPlayerEntity(id)) players.push_back(entity);
  }
  return players;
}

// Compares entities, not ids. The own player counts too once it is in the list.
bool TreasureHuntModule::IsTeammate(const BaseEntity* entity) const {
  if (!entity) return false;
  return std::any_of(m_teammateList.begin(), m_teammateList.end(),
                     [this, entity](std::int64_t id) { return GetPlayerEntity(id) == entity; });
}

std::vector<ScenePlayerEntity*> TreasureHuntModule::TeamEntities() const {
  std::vector<ScenePlayerEntity*> entities;
  for (std::int64_t id : m_teammateList) {
    if (ScenePlayerEntity* entity = GetPlayerEntity(id)) entities.push_back(entity);
  }
  // A player without a listed team is treated as a team of one, so starting and finishing a site
  // need no separate path for it.
  if (entities.empty() && Player()) entities.push_back(Player());
  return entities;
}

// Builds a chain and not a star: in the list A, B, C, B follows A and C follows B. If B is out of
// view, C follows A. The first one found is left alone, so the list must begin with the leader.
void TreasureHuntModule::SetTeamFollowing(bool follow) {
  ScenePlayerEntity* before = nullptr;
  for (std::int64_t id : m_teammateList) {
    ScenePlayerEntity* entity = GetPlayerEntity(id);
    if (!entity) continue;
    if (before) {
      entity->SetLeader(before);
      entity->setActiveFollow(follow);
    }
    before = entity;
  }
}

void TreasureHuntModule::ClearTeammateList() {
  const std::int64_t own = PlayerModule::Instance().HumanId();
  for (std::int64_t id : m_teammateList) {
    ScenePlayerEntity* entity = GetPlayerEntity(id);
    if (!entity) continue;
    entity->SetLeader(nullptr);
    entity->setActiveFollow(false);
    // Former teammates fall back under the hide setting like any other player. The own player is
    // never hidden here.
    if (id != own) entity->setVisible(!m_hideOtherPlayers);
  }
  m_teammateList.clear();
}

// Starts from an empty list so that anyone who left the team is unlinked too. Members out of view
// are left out, and CreateOtherPlayer calls this again when they appear.
void TreasureHuntModule::RebuildTeammateList() {
  ClearTeammateList();
  const auto& team = TeamModule::Instance().MyTeamData();
  if (!team) return;
  for (const auto& member : team->dMemberInfo()) {
    if (!member || !member->dHumanBase()) continue;
    const std::int64_t id = member->dHumanBase()->humanId();
    TreasureHuntPlayerEntity* entity = GetPlayerEntity(id);
    if (!entity) continue;
    entity->setVisible(true);
    entity->setDigToolSn(member->digTool());
    if (member->isLeader()) {
      // Put at the front because SetTeamFollowing takes the first entry as the head of the chain.
      m_teammateList.insert(m_teammateList.begin(), id);
    } else {
      m_teammateList.push_back(id);
    }
  }
  // During a dig the links are set but following stays off, so a rebuild does not drag members
  // away from their holes.
  SetTeamFollowing(!m_isReadyToDig);
}

// Teammates stay visible whatever the setting. The value is kept, as players who appear later are
// hidden by it too.
void TreasureHuntModule::setIsHideOtherPlayer(bool hide) {
  m_hideOtherPlayers = hide;
  for (std::int64_t id : m_otherPlayerIds) {
    ScenePlayerEntity* entity = OtherPlayer(id);
    if (entity && std::find(m_teammateList.begin(), m_teammateList.end(), id) == m_teammateList.end())
      entity->setVisible(!hide);
  }
}

std::shared_ptr<ScenePlayerEntity> TreasureHuntModule::CreateOtherPlayer(
    std::shared_ptr<const pb::DStageHuman> human) {
  auto player = InteractiveSceneModule::CreateOtherPlayer(std::move(human));
  if (!player) return player;
  m_otherPlayerIds.insert(player->ID);
  const bool mate = TeamModule::Instance().GetMember(player->ID) != nullptr;
  if (mate) {
    // The whole list is rebuilt so that the newcomer gets the right place in the chain. This comes
    // after the base call, since the rebuild has to find the new entity.
    RebuildTeammateList();
  } else if (m_hideOtherPlayers) {
    player->setVisible(false);
  }
  // A teammate coming into view while the team digs stays on foot.
  if (!(mate && m_isReadyToDig)) SetMounted(*player, true);
  return player;
}

void TreasureHuntModule::RemoveOtherPlayer(std::int64_t humanId) {
  InteractiveSceneModule::RemoveOtherPlayer(humanId);
  // The id may stay in the teammate list, where lookups give null and are skipped.
  m_otherPlayerIds.erase(humanId);
}

bool TreasureHuntModule::IsCameraTargetEntity(const BaseEntity* entity) const {
  if (!entity) return false;
  // The camera's target is the leader if in view, otherwise the own player.
  const BaseEntity* target = Leader() ? Leader() : Player();
  if (!target) return false;
  if (entity == target) return true;
  // A mounted target is carried by its horse, so that horse counts as the target as well.
  const auto* horse = dynamic_cast<const HorseEntity*>(entity);
  return horse && horse->Rider() == target;
}

void TreasureHuntModule::OnTeamJoin() {
  if (!IsShow()) return;
  CloseByName("TreasureHuntTeamListPanel");
  CloseByName("TreasureHuntSearchTeamPanel");
  OpenByName("TreasureHuntTeamDetailPanel");
}

// ---- refunds --------------------------------------------------------------------------------------------

void TreasureHuntModule::OnCostReturn(const pb::SCTeamDigCostReturn& msg) {
  m_costReturns.Push({msg.digSn(), msg.num(), msg.coin(), msg.gold()});
  // Refunds wait during a dig, behind the loading screen or behind the mask. They stay queued
  // until OnWillHideLoading shows them.
  const bool waits = (m_isEnterHunt && !m_isInTaskMap) || Ui::LoadingVisible() ||
                     PanelManager::Instance().FindOpenedPanel(MaskPanel::kClassName) != nullptr;
  if (!waits) ShowCostReturns();
}

void TreasureHuntModule::ShowCostReturns() {
  // One dialog at a time: the next refund shows when this one is answered.
  if (m_costReturnShowing || m_costReturns.Empty()) return;
  // Copied, because the entry is removed before the dialog uses it.
  const DigRefund refund = m_costReturns.Front();
  m_costReturns.Pop();
  m_costReturnShowing = true;
  const RefundDialogText text = RefundDialog(refund);
  auto next = [this] {
    m_costReturnShowing = false;
    ShowCostReturns();
  };
  // The same callback serves both answers, so the queue moves on whichever is chosen.
  PopupManager::ShowDialog(text.msgSn, next, next, text.pars);
  // Acknowledged when the dialog is opened, not when it is answered. With three refunds queued,
  // the second is acknowledged only once the first dialog has been answered.
  auto ack = std::make_shared<pb::CSTeamDigCostReturn>();
  ack->setDigSn(refund.digSn);
  Send(ack);
}

// ---- prices and the dot ---------------------------------------------------------------------------------

std::int64_t TreasureHuntModule::GetCostCoin(std::int32_t teamTimes) const {
  const auto own = OwnMember();
  const pb::DTeamInfo* info = DigTeamInfo();
  // -1 means the team's current setting, or 0 times without a hunt team.
  if (teamTimes == -1) teamTimes = info ? info->teamTimes() : 0;
  return CostCoin(teamTimes, DigNum(), FreeDigsLeft(), m_cfgDig ? m_cfgDig->costCoinOnce() : 0,
                  own && own->isHelp());
}

std::int64_t TreasureHuntModule::GetCostGold(std::int32_t rewardTimes) const {
  // -1 means the own member's setting. Unlike the coin price, which uses the team's times, this
  // one goes by the player alone.
  if (rewardTimes == -1) {
    const auto own = OwnMember();
    rewardTimes = own ? own->rewardTimes() : 0;
  }
  return CostGold(rewardTimes, DigNum(), ParamConfig::GetValue<std::int32_t>(ParamKey::digAddTimesCostGold));
}

std::shared_ptr<const ConfDig> TreasureHuntModule::GetLatestUnlockDig() const {
  std::vector<std::int32_t> unlocks;
  // Collected in table order, so the index found below also fits the table. A negative index means
  // no hunt is unlocked yet.
  for (const auto& row : ConfDig::array()) unlocks.push_back(row->unlockStageSn());
  const int index = LatestUnlockIndex(unlocks, PlayerModule::Instance().CurAwardRepSn());
  return index < 0 ? nullptr : ConfDig::array()[static_cast<std::size_t>(index)];
}

bool TreasureHuntModule::CanDigForTimes(std::int32_t times) const {
  const auto latest = GetLatestUnlockDig();
  // The qualifier is needed: without it the name would find this member function and not the free
  // one. The price is that of the latest unlocked hunt, so the answer does not depend on having
  // entered one.
  return game::CanDigForTimes(times, FreeDigsLeft(), DigFunUnlocked(),
                              {latest != nullptr, latest ? latest->costCoinOnce() : 0},
                              CommonUtils::GetMoney(pb::EMoney::Coin));
}

void TreasureHuntModule::RefreshRedPoint() const {
  const auto latest = GetLatestUnlockDig();
  const bool show = ShowDigRedDot(FreeDigsLeft(), DigFunUnlocked(),
                                  {latest != nullptr, latest ? latest->costCoinOnce() : 0},
                                  CommonUtils::GetMoney(pb::EMoney::Coin));
  RedPointManager::Instance().UpdateStatus(RedPointType::TreasureHunt, show, 0);
}

// ---- automatic digging and the frame --------------------------------------------------------------------

void TreasureHuntModule::setIsAutoDig(bool autoDig) {
  // Setting the same value again must not restart the walk or choose another hole.
  if (autoDig == m_isAutoDig) return;
  m_isAutoDig = autoDig;
  // Switching off stops no walk already under way. It ends only the countdown, which UpdateAutoDig
  // drops.
  if (autoDig) TriggerAutoDig();
}

void TreasureHuntModule::TriggerAutoDig() {
  if (!m_isEnterHunt || m_isInTaskMap) return;
  if (m_isReadyToDig) {
    // If the player is still digging, nothing happens now, as OnDigEnded starts the countdown for
    // the next try.
    if (!IsDigging(PlayerModule::Instance().HumanId())) ChooseAutoHole();
    return;
  }
  if (!m_sites.empty()) GotoDigPoint(m_sites.front().site);
}

void TreasureHuntModule::ChooseAutoHole() {
  if (!m_isReadyToDig || m_isDigUpTreasure || !SiteOnMap(m_currTreasureIndex)) return;
  const SiteRecord* record = Site(m_currTreasureIndex);
  if (!record) return;
  const DigSiteLayout& layout = m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)];
  const int hole = RandomHole(layout, record->digged, m_random);
  // A negative result means there is no hole to choose, and no request is sent.
  if (hole < 0) return;
  ScenePlayerEntity* player = Player();
  // WalkThen would never call back without a player, so the request goes out directly.
  if (!player) return DigHole(hole);
  const DigStandPose stand = DigStand(layout, hole, player->Position());
  WalkThen(SceneUtils::GetValidPosition(stand.position), [this, hole] { DigHole(hole); });
}

// Boxes advance before the automatic dig, so that a site finished in this frame is already closed
// when the countdown fires.
void TreasureHuntModule::Update() {
  InteractiveSceneModule::Update();
  const float dt = engine::Time::deltaTime();
  UpdateSiteDetection();
  UpdateHoleDetection();
  KeepTeamInSite();
  UpdateBoxes(dt);
  UpdateOtherBoxes(dt);
  UpdateAutoDig(dt);
}

// Runs only for a leader who chooses by hand and is between sites.
void TreasureHuntModule::UpdateSiteDetection() {
  if (!m_isEnterHunt || m_isInTaskMap || !m_digMapConfig || m_isReadyToDig || m_isAutoDig) return;
  ScenePlayerEntity* player = Player();
  if (!player || !TeamModule::Instance().SelfIsLeader()) return;
  int found = -1;
  for (const SiteRecord& record : m_sites) {
    if (!record.hasDigged &&
        IsInside(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(record.site)].area,
                 player->Position())) {
      found = record.site;
      break;
    }
  }
  // Sent every frame, with -1 outside all undug sites, so that listeners also learn when the
  // player walks out. Where areas overlap, the first record wins.
  Messenger::Broadcast(GameEvent::TreasureHunt_EnterTreasureArea, found);
}

// The counterpart for a site in progress. There is no leader check, as each member may choose a
// hole.
void TreasureHuntModule::UpdateHoleDetection() {
  if (!m_isEnterHunt || m_isInTaskMap || !m_digMapConfig || !m_isReadyToDig || m_isDigUpTreasure ||
      m_isAutoDig)
    return;
  ScenePlayerEntity* player = Player();
  if (!player || IsDigging(PlayerModule::Instance().HumanId())) return;
  const SiteRecord* record = Site(m_currTreasureIndex);
  if (!record || !SiteOnMap(m_currTreasureIndex)) return;
  const int hole = HoleAt(m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)],
                          player->Position(), record->digged);
  // A hole of -1 hides the tip.
  ShowCanDigTip(*Site(m_currTreasureIndex), hole);
  Messenger::Broadcast(GameEvent::TreasureHunt_DigHoleIndex, hole);
}

// Plays the box at the current site: releases loot as the timeline calls for it, sends the pickup
// and finishes the site at the end.
void TreasureHuntModule::UpdateBoxes(float deltaTime) {
  SiteRecord* record = Site(m_currTreasureIndex);
  if (!record || !record->box) return;
  Box& box = *record->box;
  const TreasureBoxTimeline::Step step = box.timeline.Advance(deltaTime);
  const auto msg = box.msg;
  // The loot due in this step comes out first, so that a pickup in the same step takes it along.
  engine::Vector3 from{};
  if (engine::GameObject* object = box.object.Get()) {
    from = object->transform()->position();
  } else if (HoleOnMap(m_currTreasureIndex, msg ? msg->sitePos() : -1)) {
    from = m_digMapConfig->TreasureArr()[static_cast<std::size_t>(m_currTreasureIndex)]
               .holes[static_cast<std::size_t>(msg->sitePos())]
               .centre;
  }
  // The range excludes its end: from 1 to 3 releases entries 1 and 2. The size check covers a list
  // shorter than the timeline's count.
  for (int i = step.lootFrom; i < step.lootTo && i < static_cast<int>(box.dropSnList.size()); ++i) {
    auto drop = std::make_unique<TreasureHuntDrop>(m_random);
    const auto& [isWeapon, sn] = box.dropSnList[static_cast<std::size_t>(i)];
    drop->Init(from, isWeapon, sn);
    box.drops.push_back(std::move(drop));
  }
  // A step can report several stages, which are handled in the order listed.
  for (TreasureBoxTimeline::Peroid entered : step.entered) {
    switch (entered) {
      case TreasureBoxTimeline::Peroid::PickupDrop: {
        // The loot always flies to the own player.
        const engine::Vector3 to = (Player() ? Player()->Position() : from) + engine::Vector3{0, 1, 0};
        // Aims one unit above the player's position. Without a player, the loot rises above the
        // box.
        for (const auto& drop : box.drops) drop->PickUp(to, TreasureBoxTimeline::kPickupDuration);
        if (msg) Send(std::make_shared<pb::CSTeamDigPickup>());
        break;
      }
      case TreasureBoxTimeline::Peroid::PickupOver:
        if (msg) Messenger::Broadcast(GameEvent::TreasureHunt_Pickup, msg);
        break;
      case TreasureBoxTimeline::Peroid::Disappear:
        // Finishing the site drops the box with it.
        FinishSite(true);
        // FinishSite has destroyed the box that the local reference points to, so neither the loop
        // nor the drop update below may run.
        return;
      default:
        break;
    }
  }
  for (const auto& drop : box.drops) drop->Update(deltaTime);
}

// Null when no box is out. The list is destroyed with the box, so the pointer must not be kept
// across frames.
const std::vector<std::unique_ptr<TreasureHuntDrop>>* TreasureHuntModule::CurrBoxDrops() const {
  const SiteRecord* record = Site(m_currTreasureIndex);
  return record && record->box ? &record->box->drops : nullptr;
}

void TreasureHuntModule::UpdateAutoDig(float deltaTime) {
  // Zero means no countdown is running.
  if (m_triggerAutoDigLeftTime <= 0) return;
  if (!m_isAutoDig) {
    m_triggerAutoDigLeftTime = 0;
    return;
  }
  m_triggerAutoDigLeftTime -= deltaTime;
  if (m_triggerAutoDigLeftTime <= 0) {
    // With 0.1 left and a frame of 0.25, the value falls to -0.15 and is set to 0 here. This comes
    // before the trigger, so that a countdown started during that call would not be wiped.
    m_triggerAutoDigLeftTime = 0;
    TriggerAutoDig();
  }
}

}  // namespace game
