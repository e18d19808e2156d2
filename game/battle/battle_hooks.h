// What the battle reads of modules built elsewhere: the card records that the timeline's card icons show,
// and the screens it opens. Their owners fill the entries from their install functions (the composition root
// for the card module); an empty card entry gives no record.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hook_inventory.h"

namespace pb {
class DBro;
class DCardInfo;
class DFightHuman;
class DHuman;
class DMemberInfo;
class DProduce;
class DTeamData;
class SCFightEnd;
}  // namespace pb

namespace game {

class BaseEntity;
class FighterEntity;

struct BattleHooks {
  using CardRecord = std::function<std::shared_ptr<pb::DCardInfo>(std::int32_t cardSn)>;

  static BattleHooks& Get();

  struct {
    CardRecord myCardInfo;           // CardModule.GetMyCardInfo: the main player's own card
    CardRecord broCardInfo;          // CardModule.GetBroCardInfo: the partner's card
    CardRecord arenaNpcCardInfo;     // ArenaModule.GetCurrFightNpcCardInfo: the arena opponent's
    CardRecord activityBroCardInfo;  // ActivityModule.GetBroCardInfo: the home challenge partner's
  } cards;

  // The player's state the fight reads (the player module's); empty: no player.
  struct {
    std::function<std::shared_ptr<pb::DHuman>()> humanInfo;
    std::function<std::int32_t()> curRepSn;
    std::function<std::shared_ptr<pb::DBro>()> broInfo;
    std::function<std::int32_t()> promoteAdvLv, promoteLv;
    // The home challenge's partner (ActivityModule.ActivityDeploy.dBro); none without one.
    std::function<std::shared_ptr<pb::DBro>()> activityBro;
    // TeamModule.GetMember; none without a team.
    std::function<std::shared_ptr<pb::DMemberInfo>(std::int64_t humanId)> teamMember;
  } player;

  // The team module's state: the own team in full (TeamModule.TeamData), none without a team.
  struct {
    std::function<std::shared_ptr<pb::DTeamData>()> teamData;
  } team;

  // The player fighter kind: made for a record (the main player marked before Init), registered by the
  // battle; the other entries act on one of them. Empty: no player fighters.
  struct {
    std::function<std::shared_ptr<FighterEntity>(std::shared_ptr<pb::DFightHuman> human, bool isMain)> create;
    std::function<void(FighterEntity&, std::shared_ptr<pb::DFightHuman> human)> resetFightHuman;
    std::function<void(FighterEntity&, std::set<BaseEntity*>& heroes)> findActiveHeros;
    std::function<void(FighterEntity&)> stopAllHeroAct;
    std::function<void(FighterEntity&, int index, bool isAuto)> setAutoSkillAnger;
  } playerFighter;

  // The stage path walk and its camera (the walk's own issue fills them).
  struct {
    std::function<bool()> hasScenePath;
    std::function<bool()> nextWaypointIsBattleZone;
    std::function<int()> nextWaypointIndex;
    std::function<bool()> playerArrived;
    std::function<void()> sendStartFight, playerStartMove;
    std::function<void(int waypointIndex, int posPct)> teleportToWaypoint;
    std::function<void(bool skipAnim)> playBattleZoneCameraParam, restoreBattleZoneCameraParam;
    std::function<void(bool isRearView)> setCameraRearView;
    // Puts the monsters on their zones: only the waves named, or every wave for none.
    std::function<void(bool isInBattlePos, const std::set<int>* onlyWaves)> resetMonsterTransform;
    std::function<void(float deltaTime)> update;  // the module's frame: the report timer, the camera target
    std::function<void()> skipWaypoint;           // a given-up fight: the next waypoint on, no report
  } walk;

  // The offline playback (BattlePlaybackModule): a wave start lets delivery go on, the next entry plays the
  // record again from its start.
  struct {
    std::function<void()> startFight, startPlayback;
  } playback;

  // What the end routines reach of other modules; the result screens open through OpenPanel.
  struct {
    std::function<bool()> isStageRankUnlock;             // PlayerModule.IsStageRankUnlock
    std::function<void()> requestRankStageProgressRate;  // PlayerModule.RequestRankStageProgressRate
    std::function<bool()> bootCampActive;                // BootCampModule: the boot camp runs
    std::function<void()> bootCampRequestStageProgressRate;
    std::function<bool()> bountyWillLeave;  // BountyModule.WillLeave
    std::function<void()> bountyLeave;      // BountyModule.Leave
    std::function<bool()> unionContestHasReceiveFightEndMsg;
    std::function<void()> showUnionContestFightResult;  // the union contest module's own result screen
    std::function<void()> showTown;                     // TownModule.ShowTown
  } fightEnd;

  // The end routine of a wave (SCFightEnd); its owner keeps the routine with setProcessFightEnd.
  std::function<void(std::shared_ptr<pb::SCFightEnd> msg)> processFightEnd;

  // The modes' modules.
  struct {
    std::function<bool()> nonFightPanelOpen;  // home, town, outdoor, reward hall or union screen open
    std::function<bool()> deployActive;       // BattleDeployModule.IsActive
    std::function<bool()> cantFightScene;     // boot camp or treasure hunt entered
    std::function<bool()> offlineMode;        // GameManager.OfflineMode
    std::function<void()> showArenaHall, showHomeCommerce, showHomeActivity, showUnionBoss, showUnionContest;
    // The union boss door's map: none for a door outside the day's boss.
    std::function<std::optional<std::int32_t>()> unionBossDoorMapSn;
    std::function<void(const std::vector<std::shared_ptr<pb::DProduce>>& drops)> bountyAddAward;
    std::function<bool()> hasNewUnlockMod;  // a function unlock waits to be shown
  } modes;

  // Opens a screen by its class name with its data; empty: through the panel manager.
  std::function<void(std::string_view className, std::any data)> openPanel;
  void OpenPanel(std::string_view className, std::any data) const;

  void Reset() { *this = BattleHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(cards.myCardInfo);
    CLIENT_HOOK(cards.broCardInfo);
    CLIENT_HOOK(cards.arenaNpcCardInfo);
    CLIENT_HOOK(cards.activityBroCardInfo);
    CLIENT_HOOK(player.humanInfo);
    CLIENT_HOOK(player.curRepSn);
    CLIENT_HOOK(player.broInfo);
    CLIENT_HOOK(player.promoteAdvLv);
    CLIENT_HOOK(player.promoteLv);
    CLIENT_HOOK(player.activityBro);
    CLIENT_HOOK(player.teamMember);
    CLIENT_HOOK(team.teamData);
    CLIENT_HOOK(playerFighter.create);
    CLIENT_HOOK(playerFighter.resetFightHuman);
    CLIENT_HOOK(playerFighter.findActiveHeros);
    CLIENT_HOOK(playerFighter.stopAllHeroAct);
    CLIENT_HOOK(playerFighter.setAutoSkillAnger);
    CLIENT_HOOK(walk.hasScenePath);
    CLIENT_HOOK(walk.nextWaypointIsBattleZone);
    CLIENT_HOOK(walk.nextWaypointIndex);
    CLIENT_HOOK(walk.playerArrived);
    CLIENT_HOOK(walk.sendStartFight);
    CLIENT_HOOK(walk.playerStartMove);
    CLIENT_HOOK(walk.teleportToWaypoint);
    CLIENT_HOOK(walk.playBattleZoneCameraParam);
    CLIENT_HOOK(walk.restoreBattleZoneCameraParam);
    CLIENT_HOOK(walk.setCameraRearView);
    CLIENT_HOOK(walk.resetMonsterTransform);
    CLIENT_HOOK(walk.update);
    CLIENT_HOOK(walk.skipWaypoint);
    CLIENT_HOOK(playback.startFight);
    CLIENT_HOOK(playback.startPlayback);
    CLIENT_HOOK(fightEnd.isStageRankUnlock);
    CLIENT_HOOK(fightEnd.requestRankStageProgressRate);
    CLIENT_HOOK(fightEnd.bootCampActive);
    CLIENT_HOOK(fightEnd.bootCampRequestStageProgressRate);
    CLIENT_HOOK(fightEnd.bountyWillLeave);
    CLIENT_HOOK(fightEnd.bountyLeave);
    CLIENT_HOOK(fightEnd.unionContestHasReceiveFightEndMsg);
    CLIENT_HOOK(fightEnd.showUnionContestFightResult);
    CLIENT_HOOK(fightEnd.showTown);
    CLIENT_HOOK(processFightEnd);
    CLIENT_HOOK(modes.nonFightPanelOpen);
    CLIENT_HOOK(modes.deployActive);
    CLIENT_HOOK(modes.cantFightScene);
    CLIENT_HOOK(modes.offlineMode);
    CLIENT_HOOK(modes.showArenaHall);
    CLIENT_HOOK(modes.showHomeCommerce);
    CLIENT_HOOK(modes.showHomeActivity);
    CLIENT_HOOK(modes.showUnionBoss);
    CLIENT_HOOK(modes.showUnionContest);
    CLIENT_HOOK(modes.unionBossDoorMapSn);
    CLIENT_HOOK(modes.bountyAddAward);
    CLIENT_HOOK(modes.hasNewUnlockMod);
    CLIENT_HOOK(openPanel);
  }
};

}  // namespace game
