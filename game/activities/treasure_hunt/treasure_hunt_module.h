// The treasure hunt: the team's walk over a dig map from site to site, digging holes until the site's box
// turns up. One scene module for both maps (the task map where the team forms, the dig map).
//
//   Enter(sn, task)       the hunt's row; the map change (task map: dig data cleared; cache 10 or 11;
//                         CSStageSwitch {3 or 4, sn})
//   SwitchMap(task)       task map: the result screen closed first; another map: behind the mask
//   Leave                 task map: StageNone sent, cleared, the reward hall, the hunt's screens destroyed;
//                         dig map: SwitchMap(true)
//   1208 SCStageNow       kept; places the own player (cm / 100) when its stage is this hunt's current map
//   5404 SCTeamDigStart   code: tip with humanId; else team started, sites, start time, the task screen, 129
//   5402 SCTeamDigSync    code: tip; else this hunt's dig map: applied (finished sites; the last entered
//                         site wins; another or none finishes the current one without result); task map:
//                         kept, SwitchMap(false); another hunt: kept, Enter(P, false)
//   GotoDigPoint(site)    (roaming leader or no team) the own player runs to the site, then 5405
//   5406 SCTeamDigEnter   code: tip; else the site entered (its flag swapped for its area mark; the team on
//                         foot, unchained, inside the area), 131
//   5408 SCTeamDigBox     code: tip (auto: another hole); in a site before the box: the hole dug, the
//                         digger's five strokes (its tool's acts by sex, one rest at most; an own-team
//                         digger stands before the hole and opens it; 133 at start and end); a box found:
//                         the box object from the pool at that hole, 134, the team's other digs cut short
//   box timeline          pickup: 5409 (own box, once); 5.3 s: 136; 6 s: the site finished (the team
//                         mounted and chained again), 135; all sites: the result screen
//   another team's find   a box without loot before the digger; when done, its team leaves the site
//   5412 SCTeamDigEnd     kept; team ready, members none. 5414: dialog 41013 on the dig map, OK leaves
//   5416 refunds          queued by digSn, each shown once (41014-41017) and acknowledged with 5415; waits
//                         on the dig map, under the loading screen or the mask, until the loading ends
//   Team_TeamInfoChange   (dig teams) not started: the team's task map unless there; started: 5401 when
//                         outside, on the task map or after a reconnection; 1207 after either
//   GameCenter_IsReconnected  in the hunt with a team: 5201, the next team update asks for the dig state
//   5452 / 5450           the other teams' statuses added / changed (TreasureHuntAllTeamInfo); roles
//                         appearing are followed (5451), disappearing unfollowed (5453) and forgotten
//   the own team          its entities in the scene, leader first, each following the one before unless in
//                         a site; rebuilt on showing a map, on team updates and when a teammate appears;
//                         Team_Leave (dig) unlinks it; others hidden while IsHideOtherPlayer
//   Team_TeamJoin         while shown: the team list and search closed, the team detail opened
//   every frame           site detection (130), hole detection (132), moving teammates kept in the site,
//                         digs, boxes, the auto-dig countdown
//
// Site, hole and teamPlaySN values from the server outside the loaded map or the table are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "game/activities/treasure_hunt/dig_rules.h"
#include "game/activities/treasure_hunt/treasure_box_timeline.h"
#include "game/activities/treasure_hunt/treasure_hunt_all_team_info.h"
#include "game/activities/treasure_hunt/treasure_hunt_drop.h"
#include "game/scene/interactive/interactive_scene_module.h"

namespace pb {
class SCStageNow;
class SCTeamDigBox;
class SCTeamDigEnd;
class SCTeamDigSync;
class SCTeamDigStart;
class SCTeamDigEnter;
class SCTeamDigCostReturn;
}  // namespace pb

namespace game {

class ConfDig;
class ActObject;
class TreasureHuntDigMapConfig;
class TreasureHuntPlayerEntity;
class TreasureHuntTaskMapConfig;

class TreasureHuntModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "TreasureHuntModule";
  static constexpr float TriggerAutoDigTime = 1.0f;
  static constexpr float kAutoDigAfterHole = 0.5f;

  static TreasureHuntModule& Instance() { return engine::Singleton<TreasureHuntModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  void ResetSingleton();

  void Enter(std::int32_t digSn, bool inTaskMap);
  void SwitchMap(bool toTaskMap);
  void Leave();
  void SendSwitchMapMsg(bool toTaskMap) const;
  void ReadyToDig(int site) const;
  // Walks the own player to the site, then asks to enter it; nothing in a site or for a member who does
  // not lead.
  void GotoDigPoint(int site);
  void DigHole(int hole) const;
  void TriggerAutoDig();

  bool IsAutoDig() const { return m_isAutoDig; }
  void setIsAutoDig(bool autoDig);

  std::int64_t GetCostCoin(std::int32_t teamTimes = -1) const;
  std::int64_t GetCostGold(std::int32_t rewardTimes = -1) const;
  bool CanDigForTimes(std::int32_t times) const;
  std::shared_ptr<const ConfDig> GetLatestUnlockDig() const;
  void RefreshRedPoint() const;

  // The player is in the hunt, on either map (the base's IsEnter is the scene's own flag).
  bool IsEnterHunt() const { return m_isEnterHunt; }
  bool IsInTaskMap() const { return m_isInTaskMap; }
  const std::shared_ptr<const ConfDig>& CfgDig() const { return m_cfgDig; }
  bool IsReadyToDig() const { return m_isReadyToDig; }
  bool IsDigUpTreasure() const { return m_isDigUpTreasure; }
  bool HasTask() const;
  float TotalTime() const;
  int CurrTreasureIndex() const { return m_currTreasureIndex; }
  const std::shared_ptr<const pb::SCTeamDigEnd>& TeamDigEndMsg() const { return m_teamDigEndMsg; }
  const std::vector<int>& TreasureIndexList() const { return m_treasureIndexList; }
  // The loaded map's sites of the task, in registry order.
  std::vector<int> SiteList() const;
  // The site's centre; the zero vector for a site the map lacks.
  engine::Vector3 GetTreasurePosByIndex(int site) const;
  TreasureHuntDigMapConfig* DigMapConfig() const { return m_digMapConfig; }
  // The own team's leader's entity, when it is in the scene.
  ScenePlayerEntity* Leader() const;
  bool HasDigged(int site) const;
  const std::set<int>* DiggedHoles(int site) const;
  // The own box's timeline at the current site, while one is out.
  const TreasureBoxTimeline* CurrBox() const;
  // Its loot pieces out so far.
  const std::vector<std::unique_ptr<TreasureHuntDrop>>* CurrBoxDrops() const;
  bool IsDigging(std::int64_t humanId) const;
  // The elapsed share of that role's dig (0 without one), as the main screen shows it.
  float DigLeftTimePct(std::int64_t humanId) const;

  const TreasureHuntAllTeamInfo& AllTeamInfo() const { return m_allTeamInfo; }

  // The own team's members in the scene, leader first; each follows the one before it unless the team is
  // in a site.
  const std::vector<std::int64_t>& TeammateList() const { return m_teammateList; }
  bool IsTeammate(const BaseEntity* entity) const;
  // The own entity for the own id, else that role's other player entity.
  TreasureHuntPlayerEntity* GetPlayerEntity(std::int64_t humanId) const;
  bool IsHideOtherPlayer() const { return m_hideOtherPlayers; }
  // Hides (or shows) every other player outside the own team.
  void setIsHideOtherPlayer(bool hide);

  // The random source of hole choice and rest strokes; tests seed it.
  engine::Random& random() { return m_random; }

 protected:
  void OnSceneLoaded() override;
  void OnSceneShow() override;
  void OnSceneHide() override;
  void CreatePlayer() override;
  std::shared_ptr<ScenePlayerEntity> NewPlayerEntity() override;
  void OnSceneItemClick(SceneItem* item) override;
  void OnSCStageObjectAppear(const pb::SCStageHumanAppear& data) override;
  void OnSCStageObjectDisappear(const pb::SCStageHumanDisappear& data) override;
  std::shared_ptr<ScenePlayerEntity> CreateOtherPlayer(std::shared_ptr<const pb::DStageHuman> human) override;
  void RemoveOtherPlayer(std::int64_t humanId) override;
  bool IsCameraTargetEntity(const BaseEntity* entity) const override;

 private:
  // A box out of the ground: its timeline and its object from the map's box pool (back to the pool when
  // the box is dropped). The own team's carries the find; another team's the role that found it.
  struct Box {
    TreasureBoxTimeline timeline;
    std::shared_ptr<const pb::SCTeamDigBox> msg;
    engine::WeakRef<engine::GameObject> object;
    std::int64_t finder = 0;
    std::vector<std::pair<bool, int>> dropSnList;  // (is weapon, sn): the own items, then the own weapons
    std::vector<std::unique_ptr<TreasureHuntDrop>> drops;
  };
  struct SiteRecord {
    int site = 0;
    bool hasDigged = false;
    std::set<int> digged;
    std::optional<Box> box;
    engine::WeakRef<engine::GameObject> centerFlag;
    engine::WeakRef<engine::GameObject> areaEffect;
    engine::GameObject* canDigTip = nullptr;  // from the template loader, destroyed through it
    int canDigTipHole = -1;
    std::vector<std::shared_ptr<ActObject>> holeActs;
  };
  // A dig of five strokes by that role's entity: an own-team digger stands one unit before the hole, facing
  // it, and opens the hole. An own-team find without an entity to dig brings the box up at once.
  void StartDig(std::int64_t role, std::shared_ptr<const pb::SCTeamDigBox> msg, bool findsBox);

  void ChangeMap(bool toTaskMap, bool fromHall);
  void Clear();
  void ClearDigMapData();
  void BuildSites();
  SiteRecord* Site(int site);
  const SiteRecord* Site(int site) const;
  bool SiteOnMap(int site) const;
  bool HoleOnMap(int site, int hole) const;

  void OnTeamDigStart(const pb::SCTeamDigStart& msg);
  void OnTeamDigSync(const std::shared_ptr<const pb::SCTeamDigSync>& msg);
  void ApplyDigSync(const pb::SCTeamDigSync& msg);
  void OnTeamDigEnter(const pb::SCTeamDigEnter& msg);
  void StartSite(int site);
  void OnTeamDigBox(const std::shared_ptr<const pb::SCTeamDigBox>& msg);
  void OnDigEnded(TreasureHuntPlayerEntity& digger);
  // The own player and the other players this module made.
  std::vector<TreasureHuntPlayerEntity*> AllPlayers() const;
  void DigUpTreasure(const std::shared_ptr<const pb::SCTeamDigBox>& msg);
  void FinishSite(bool showResult);
  void OnTeamDigEnd(const std::shared_ptr<const pb::SCTeamDigEnd>& msg);
  void OnTeamDigTimeout();
  void OnCostReturn(const pb::SCTeamDigCostReturn& msg);
  void ShowCostReturns();
  void OnTeamInfoChange();
  void OnReconnected();
  void OnWillHideLoading();
  void AcceptTask();
  void ChooseAutoHole();
  void PlacePlayer();
  void RebuildTeammateList();
  // The box object from the pool at that place, facing that way, with the map's appear act.
  engine::WeakRef<engine::GameObject> TakeBoxObject(engine::Vector3 at, engine::Vector3 forward,
                                                    bool ownTeam);
  // A site marker from its pool at the site (kept if one is held), or back to the pool.
  void ShowMarker(engine::WeakRef<engine::GameObject>& held, bool show, int site,
                  engine::GameObject* (TreasureHuntDigMapConfig::*take)() const);
  void ShowCenterFlag(SiteRecord& record, bool show);
  void ShowAreaEffect(SiteRecord& record, bool show);
  // A site's box and markers back to their pools.
  void ClearSiteRes(SiteRecord& record);
  // The mark over the hole the own player may dig (-1: hidden).
  void ShowCanDigTip(SiteRecord& record, int hole);
  // The dug holes replaced (a dig state), each opened again with the first tool's male hole act.
  void ResetDiggedIndexList(SiteRecord& record, const std::vector<int>& holes);
  void ClearDiggedIndex(SiteRecord& record);
  void OtherTeamFoundBox(std::int64_t finder);
  // The roles stop digging and run to the box (low-quality avoidance on the way, off once there, facing it).
  void RunToBox(const std::vector<std::int64_t>& roles, engine::Vector3 target, engine::Vector3 box);
  void UpdateOtherBoxes(float deltaTime);
  void ClearTeammateList();
  // The own team's entities in the scene (the own one alone without a team), leader first.
  std::vector<ScenePlayerEntity*> TeamEntities() const;
  void SetTeamFollowing(bool follow);
  // A teammate outside the current site's area is put back on its rim; moving ones every frame.
  void PullIntoSite(ScenePlayerEntity& entity) const;
  void KeepTeamInSite();
  void OnTeamJoin();
  // The own player's walk (run, stop within 1.0) with its path move sent; the action on arrival.
  void WalkThen(engine::Vector3 target, std::function<void()> onArrive);

  void UpdateSiteDetection();
  void UpdateHoleDetection();
  void UpdateBoxes(float deltaTime);
  void UpdateAutoDig(float deltaTime);

  std::shared_ptr<const ConfDig> m_cfgDig;
  bool m_isEnterHunt = false;
  bool m_isInTaskMap = true;
  bool m_isFromHall = false;
  bool m_needRequestDigSync = false;
  std::int64_t m_acceptTaskTime = 0;
  TreasureHuntTaskMapConfig* m_taskMapConfig = nullptr;
  TreasureHuntDigMapConfig* m_digMapConfig = nullptr;
  std::shared_ptr<const pb::SCStageNow> m_stageNowMsg;

  std::vector<int> m_treasureIndexList;
  std::vector<SiteRecord> m_sites;  // the task's sites in the order the server listed them
  int m_currTreasureIndex = -1;
  bool m_isReadyToDig = false;
  bool m_isDigUpTreasure = false;
  std::shared_ptr<const pb::SCTeamDigEnd> m_teamDigEndMsg;
  std::shared_ptr<const pb::SCTeamDigSync> m_teamDigSyncMsg;
  RefundQueue m_costReturns;
  bool m_costReturnShowing = false;
  bool m_isAutoDig = true;
  float m_triggerAutoDigLeftTime = 0;
  engine::Random m_random{0};
  TreasureHuntAllTeamInfo m_allTeamInfo{AllTeamSeams()};
  std::vector<std::int64_t> m_teammateList;
  std::vector<Box> m_otherBoxes;            // boxes other teams' diggers found
  std::set<std::int64_t> m_otherPlayerIds;  // the other players the base made for this module
  bool m_hideOtherPlayers = false;

  TreasureHuntAllTeamInfo::Seams AllTeamSeams();
};

}  // namespace game
