// The one module that plays a fight. What stands here so far is what the fighters read and feed:
//
//   state                  who writes it                      who reads it
//   fighter slots          the fight flow (SetFighter)        GetFighterEntityByPos, GetAttackTarget
//   StageSn, LeftTime      the fight flow                     ElapseTime (limitSec - LeftTime), schedules
//   DontShowSkill          construction, Stop: true           the skill use of every fighter
//   TotalHurtToMonster     fighters and monsters (OnHurt,     the fight screen; every write broadcasts
//                          Init); ClearBattleInfo: 0 silent   Battle_TotalHurtToMonsterChange
//   SkillInfoList          player and monster schedules       the skill timeline; kept ordered by time,
//                          (AddSkillInfo)                     equal times in insertion order
//   HasEnterFight,         the fight flow                     the skill, buff, death and anger handlers
//   MainPlayer, IsPause                                       (battle_skill_messages.cpp), the players
//
// The skill, buff, death and anger messages (9138 to 9154) are ignored outside an entered fight; while the
// module exists it takes the hit and bullet events' damage reports (OnFighterSkillHurt).
//
// Placing a fighter at its point of the battle zone, and the centres and facings of the sides, belong to the
// stage path walk, which fills the hooks.
//
// The fight flow (battle_flow.cpp) and its participants (fight_participants.cpp):
//
//   message / event            state                                       broadcast
//   RequestEnterFight          one CSFightEnter outstanding; one dropped   -
//                              while not connected is asked again on
//                              GameCenter_IsReconnected
//   SCFightEnter 9102          refusal: tip, the mode's screen (hooks);    Battle_ClearBattleInfo,
//                              else the fight built: map, players, waves,  Battle_SpeedUpTimesChange,
//                              clock; the same fight keeps map and         Battle_FightEnter
//                              fighters (never the arena)
//   SCFightStart(Next) 9104/6  entered fights only; resultCode != 0: its   Battle_FightStart
//                              tip, no wave; else clock start, wave + 1
//   SCFightEnd 9110            clock charged; the end routine (hook)       Battle_FightEnd
//   SCFightSpeed 9126          clock at the old factor, the new gear;      Battle_SpeedUpTimesChange
//                              another's change: tip 32005
//   SCBattlePause 9116         clock; fighters frozen but the caster and   -
//                              its heroes until the server time passes
//   SCFightInfo/Join 9120/2    joinable fights by kind; the partner's      Battle_FightInfoChange
//                              place fight joined at once when free
//   GameCenter_Pause(false),   reconnection: time stopped under the mask,  -
//   GameCenter_IsReconnected   then CSTeamInfo (301) or CSFightReenter
//   1761, 2202, 5310, 5314     kept for the result screens (5314's drops   -
//                              to the bounty awards)
//   StopFight                  no fight: nothing; else cleared, map left,  Battle_ClearBattleInfo
//                              CSFightSeparate(true)
//   Team_TeamInfoChange,       a bounty team only: another mode's fight    -
//   EnterBounty                stopped; the team's fight set up from its
//                              data at full bars (hp 1 of 1), or only
//                              walked when it started without this player
//   AddUpdateMod               progress for the result screen by kind      -
//                              (the latest value); Stop forgets it
//
// The clock: LeftTime = max(0, total - max(0, serverNow - start) * factor / 1000) while a wave runs; a charge
// never adds time back (a charge point before the clock's start counts 0).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "engine/value_types.h"
#include "game/act/events/act_hurt_report.h"
#include "game/shell/core/base_module.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/fight/fight.msg.h"

namespace pb {
class DFightHuman;
class SCInstEnterEnd;
class SCTeamBountyAward;
class SCTeamBountyFightEnd;
class SCUnionBossFightResult;
}  // namespace pb

namespace pb {
class SCFightAngerChange;
class SCFightBuffAdd;
class SCFightBuffDel;
class SCFightBuffHurt;
class SCFightDead;
class SCFightSkillHurt;
}  // namespace pb

namespace game {

class BaseEntity;
class ConfStage;
class FighterEntity;
class MonsterEntity;
class PlayerEntity;

class BattleModule final : public BaseModule {
 public:
  // What the target-achievement, achievement and daily modules report during a fight.
  enum class UpdateModType : std::int32_t { TargetAchievement = 0, Achievement = 1, Daily = 2, Weekly = 3 };
  struct UpdateMod {
    std::int32_t value = 0;
    bool isFinish = false;
    bool operator==(const UpdateMod&) const = default;
  };

  static constexpr std::string_view kName = "BattleModule";
  static BattleModule& Instance();
  std::string_view Name() const override { return kName; }

  BattleModule() = default;
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  // Tests only (the singleton registry): a fresh module's state.
  void ResetSingleton();

  struct SkillInfo {
    float time = 0;  // seconds of fight time
    std::int32_t cardSn = 0;
    bool isCp = false;  // the card belongs to another player than the main one
    std::int32_t monsterSn = 0;
    pb::EPosType posType = pb::EPosType::Pos0;
  };

  // The fighters of the current wave by slot; none clears the slot.
  void SetFighter(pb::EPosType pos, FighterEntity* fighter);
  FighterEntity* GetFighterEntityByPos(pb::EPosType pos) const;
  // The first living fighter of the other side, slots in rising order; none.
  FighterEntity* GetAttackTarget(const FighterEntity& caster) const;
  // Some player fighter performs its card skill now; the player fighters answer it.
  bool IsPlayerUsingAngerSkill() const;
  std::function<bool(const FighterEntity&)> isUsingAngerSkill;

  // Walks or places the fighter at its point of the current battle zone.
  void MoveToBattlePosition(FighterEntity& fighter);
  std::function<void(FighterEntity&)> moveToBattlePosition;

  // The middle of a side's fighting spots, and the way that side faces, for an attacker's slot.
  engine::Vector3 GetBattleCenter(pb::EPosType pos, bool friendly) const;
  std::function<engine::Vector3(pb::EPosType pos, bool friendly)> getBattleCenter;
  engine::Vector3 GetBattleForward(pb::EPosType pos) const;
  std::function<engine::Vector3(pb::EPosType pos)> getBattleForward;

  // One hit of a skill act for one target: the caster's next share for that record.
  void OnFighterSkillHurt(pb::EPosType attackerPos, int skillIndex, const ActHurtRecord& dHurt);
  // A whole hurt at once (buffs, unstaged skill uses), as the last share of the attacker's skill.
  void OnFighterHurt(const pb::DHurt& dHurt, bool showHurtNum, pb::EPosType attackerPos,
                     std::int32_t attackSkillSn);

  void setHasEnterFight(bool entered) { m_hasEnterFight = entered; }
  PlayerEntity* MainPlayer() const;
  void setMainPlayer(PlayerEntity* player);
  // The server's pause holds every fighter but one.
  bool IsPause() const { return m_isPause; }
  void setIsPause(bool pause) { m_isPause = pause; }

  bool DontShowSkill() const { return m_dontShowSkill; }
  void setDontShowSkill(bool hide) { m_dontShowSkill = hide; }

  std::int64_t TotalHurtToMonster() const { return m_totalHurtToMonster; }
  void setTotalHurtToMonster(std::int64_t total);

  std::int32_t StageSn() const { return m_stageSn; }
  void setStageSn(std::int32_t stageSn) { m_stageSn = stageSn; }
  float LeftTime() const { return m_leftTime; }
  void setLeftTime(float leftTime) { m_leftTime = leftTime; }
  // The current stage's limitSec minus LeftTime; 0 when the stage has no row.
  float ElapseTime() const;

  void AddSkillInfo(float time, std::int32_t cardSn, bool isCp, std::int32_t monsterSn, pb::EPosType posType);
  void RemoveExpireSkillInfos(float time);
  // Removes and gives the entries from the front whose time is at most `time` (the timeline takes them).
  std::vector<SkillInfo> TakeSkillInfos(float time);
  const std::vector<SkillInfo>& SkillInfoList() const { return m_skillInfoList; }

  // What a fight leaves behind: the entry, the kept results, the schedule, the wave, the gear, the hurt
  // total (without an event); Battle_ClearBattleInfo.
  void ClearBattleInfo();

  // Entering and leaving.
  void RequestEnterFight(std::int32_t stageSn, pb::EStageMonsterType type, bool needRetCurFight);
  bool EnterPlaceFight(bool needRetCurFight);
  bool EnterChallenge(std::int32_t stageSn);
  void EnterFightOnLogin();
  void StopFight();
  void Stop();
  void QuitFight();
  // Quits the fight and walks on; only with a stage path.
  void SkipFight();
  // The team change: sets up or leaves the team bounty fight; always true.
  bool EnterBounty();
  void ShowFightInfo(const std::shared_ptr<pb::SCFightInfo>& fightInfo, std::function<void()> okFunc);
  bool IsInNonFightUI() const;
  bool IsInCantFightScene() const;
  static pb::ECardDeploy ConvertType(pb::EStageMonsterType type);

  // Waves.
  void OnFightStart();
  void ClearWaveInfo();
  void OnFightStop();

  // The fighter-wide switches of the acts' close-ups; `exclude` keeps its fighters as they are.
  using Fighters = std::set<BaseEntity*>;
  void HideAllFightersSkillShow(bool hide, const Fighters& exclude);
  void HideAllFightersHurtNum(bool hide, const Fighters& exclude, pb::EPosType attackerPos,
                              std::int32_t attackSkillSn);
  void HideAllFightersInBattle(bool hide, const Fighters& exclude);
  void HideAllFightersName(bool hide);
  void StopAllFightersMove();

  void AddUpdateMod(UpdateModType type, std::int32_t value, bool isFinish);
  const std::map<UpdateModType, UpdateMod>& UpdateModDict() const { return m_updateModDict; }

  // Participants.
  void CreatePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list, bool needInitTransform);
  void ResetPlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list);
  void RemovePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& excludeList);
  void CheckPlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list);
  void RandomPlayerPos(const std::vector<std::shared_ptr<pb::DHumanPos>>& list);
  bool IsSamePlayers(const std::vector<std::shared_ptr<pb::DHumanPos>>& list) const;
  // An entry's fighters (a fight entry's, or the bounty team's) fit the slots: each player on a slot of the
  // player's side and each monster of a wave on one of the other side, one fighter a slot. Logs why not,
  // naming the entry.
  static bool FitsTheSlots(std::string_view entry, std::int32_t stageSn,
                           const std::vector<std::shared_ptr<pb::DHumanPos>>& humans,
                           const std::vector<std::shared_ptr<pb::DMonsters>>& monsters);
  std::shared_ptr<pb::DFightHuman> GenFightHuman(const std::shared_ptr<pb::DHumanPos>& item) const;
  void CreateMosnters(const std::vector<std::shared_ptr<pb::DMonsters>>& list, bool isFighting);
  void CheckMonsters(const std::vector<std::shared_ptr<pb::DMonsters>>& list, bool isFighting);
  bool IsSameMonsters(const std::vector<std::shared_ptr<pb::DMonsters>>& list) const;
  void ResetMonsterProp(const std::vector<std::shared_ptr<pb::DMonsters>>& list);
  void RemoveAllMonster();
  void InitCurWaveMonster();
  void ResetPlayerAndMonsters();
  // The team bounty from the team's data: its fight built (players always, monsters unless the team
  // started without this player), and every record at hp 1 of 1 so that the bars show full.
  void InitBountyBattle(bool isStageChange);
  void ResetTeamFightersHp();
  // The player fighters of the current fight, slots in rising order.
  std::vector<FighterEntity*> PlayerFighters() const;
  const std::map<int, std::vector<std::shared_ptr<MonsterEntity>>>& MonsterDict() const {
    return m_monsterDict;
  }
  const std::vector<pb::EPosType>& PlayerPosList() const { return m_playerPosList; }
  int PlayerAmount() const { return m_playerAmount; }
  const std::vector<std::shared_ptr<pb::DMonsters>>& DMonstersList() const { return m_dMonstersList; }

  // The speed gear: its factor is entry g of "fightSpeedGear" / 100, the SpeedUp time scale.
  pb::ESpeedGear SpeedGear() const { return m_speedGear; }
  void setSpeedGear(pb::ESpeedGear gear);
  float SpeedUpTimes() const { return m_speedUpTimes; }

  std::int32_t StageType() const { return m_stageType; }
  void setStageType(std::int32_t stageType) { m_stageType = stageType; }
  pb::EStageMonsterType StageMonsterType() const { return m_stageMonsterType; }
  bool IsChallenge() const { return m_stageMonsterType == pb::EStageMonsterType::SMChallenge; }
  bool IsInMainLineStage() const { return m_active && m_stageType >= 101 && m_stageType <= 104; }
  std::int64_t StartTime() const { return m_startTime; }
  float TotalTime() const { return m_totalTime; }
  int CurWaveNum() const { return m_curWaveNum; }
  int TotalWaveNum() const { return m_totalWaveNum; }
  bool Active() const { return m_active; }
  void setActive(bool active) { m_active = active; }
  bool HasEnterFight() const { return m_hasEnterFight; }
  bool IsStartFight() const { return m_isStartFight; }
  void setIsStartFight(bool started) { m_isStartFight = started; }
  bool HasRecvBattlePos() const { return m_hasRecvBattlePos; }
  bool IsConnectingNet() const { return m_isConnectingNet; }
  bool WillOpenMapUI() const { return m_willOpenMapUI; }
  void setWillOpenMapUI(bool willOpen) { m_willOpenMapUI = willOpen; }
  bool BroHasRewards() const { return m_broHasRewards; }
  void setBroHasRewards(bool has) { m_broHasRewards = has; }
  bool IsWaitBountyFight() const { return m_waitBountyFight; }
  bool IsRequestingEnterFight() const { return m_requestEnterFight; }
  const std::string& BattleKey() const { return m_battleKey; }
  const std::string& SceneName() const { return m_sceneName; }
  const std::map<pb::EStageMonsterType, std::shared_ptr<pb::SCFightInfo>>& FightInfoDict() const {
    return m_fightInfoDict;
  }
  const std::shared_ptr<pb::SCFightEnter>& MsgFightEnter() const { return m_msgFightEnter; }
  const std::shared_ptr<pb::SCFightEnd>& MsgFightEnd() const { return m_msgFightEnd; }
  const std::shared_ptr<pb::SCInstEnterEnd>& MsgSCInstEnterEnd() const { return m_msgSCInstEnterEnd; }
  const std::shared_ptr<pb::SCTeamBountyFightEnd>& MsgSCTeamFightEnd() const { return m_msgSCTeamFightEnd; }
  const std::shared_ptr<pb::SCTeamBountyAward>& MsgSCBountyAward() const { return m_msgSCBountyAward; }
  const std::shared_ptr<pb::SCUnionBossFightResult>& MsgUnionBossFightResult() const {
    return m_msgUnionBossFightResult;
  }
  // The end routine of the current wave, kept so that a new wave or entry stops it.
  void setProcessFightEnd(engine::RoutineHandle routine) { m_processFightEnd = std::move(routine); }

 private:
  void OnSCFightSkillHurt(const pb::SCFightSkillHurt& msg);
  void OnSCFightAngerChange(const pb::SCFightAngerChange& msg);
  void OnSCFightDead(const pb::SCFightDead& msg);
  void OnSCFightBuffHurt(const pb::SCFightBuffHurt& msg);
  void OnSCFightBuffAdd(const pb::SCFightBuffAdd& msg);
  void OnSCFightBuffDel(const pb::SCFightBuffDel& msg);

  void FillActEventHooks();
  void RegFlowMsgsAndEvents();
  void OnSCFightEnter(const std::shared_ptr<pb::SCFightEnter>& msg);
  void OnSCFightStart(std::int32_t resultCode, std::int64_t tmStart);
  void OnSCFightEnd(const std::shared_ptr<pb::SCFightEnd>& msg);
  void OnSCFightSpeed(const pb::SCFightSpeed& msg);
  void OnSCBattlePause(const pb::SCBattlePause& msg);
  void OnSCFightInfo(const std::shared_ptr<pb::SCFightInfo>& msg);
  void OnSCFightJoin(const pb::SCFightJoin& msg);
  void OnReconnected();
  void SendEnterFight(std::shared_ptr<pb::CSFightEnter> request);
  void OnTeamInfoChange();
  void OnFighterDie(FighterEntity* fighter);
  void OnWillHideLoading();
  bool MayEnter(const pb::SCFightEnter& msg, std::int32_t stageType) const;
  void FailureRoute(std::int32_t stageType);
  void LoadScene(const ConfStage& cfgStage, bool clearPanels);
  void PostEnterFight(const pb::SCFightEnter& msg);
  // Charges the clock up to `until` at the current factor; never adds time back.
  void ChargeClock(std::int64_t until);
  void UpdateFightClock();
  void UnpauseAll();
  // The end routine of the wave is still running (a finished one may not have been forgotten yet).
  bool IsProcessingFightEnd() const;
  // The fighters of the current wave, slots in rising order.
  std::vector<FighterEntity*> AllFighters() const;

  std::map<pb::EPosType, std::weak_ptr<FighterEntity>> m_fighterDict;
  std::map<int, std::vector<std::shared_ptr<MonsterEntity>>> m_monsterDict;
  std::vector<std::shared_ptr<pb::DMonsters>> m_dMonstersList;
  std::weak_ptr<PlayerEntity> m_mainPlayer;
  pb::EStageMonsterType m_stageMonsterType = static_cast<pb::EStageMonsterType>(0);
  std::int32_t m_stageType = 0;
  float m_totalTime = 0;
  std::int64_t m_startTime = 0;
  bool m_isConnectingNet = false;
  bool m_isPause = false;
  std::int64_t m_pauseTimeEnd = 0;
  std::string m_sceneName;
  int m_curWaveNum = 0;
  int m_totalWaveNum = 0;
  bool m_active = false;
  engine::RoutineHandle m_processFightEnd;
  std::shared_ptr<pb::SCInstEnterEnd> m_msgSCInstEnterEnd;
  std::shared_ptr<pb::SCTeamBountyFightEnd> m_msgSCTeamFightEnd;
  std::shared_ptr<pb::SCTeamBountyAward> m_msgSCBountyAward;
  std::shared_ptr<pb::SCUnionBossFightResult> m_msgUnionBossFightResult;
  bool m_broHasRewards = false;
  bool m_requestEnterFight = false;
  // An enter request dropped while not connected, asked again once the connection is back.
  std::shared_ptr<pb::CSFightEnter> m_droppedEnterFight;
  bool m_hasFightStop = false;
  bool m_needResetPlayerAndMonster = false;
  bool m_needResetFight = false;
  bool m_waitBountyFight = false;
  std::map<pb::EStageMonsterType, std::shared_ptr<pb::SCFightInfo>> m_fightInfoDict;
  std::vector<pb::EPosType> m_playerPosList;
  std::shared_ptr<pb::SCFightEnd> m_msgFightEnd;
  std::shared_ptr<pb::SCFightEnter> m_msgFightEnter;
  pb::ESpeedGear m_speedGear = pb::ESpeedGear::ESG_G0;
  float m_speedUpTimes = 1;
  int m_playerAmount = 0;
  bool m_hasEnterFight = false;
  bool m_isStartFight = false;
  bool m_hasRecvBattlePos = false;
  std::string m_battleKey;
  bool m_willOpenMapUI = false;
  std::vector<SkillInfo> m_skillInfoList;
  std::map<UpdateModType, UpdateMod> m_updateModDict;
  std::int32_t m_stageSn = 0;
  float m_leftTime = 0;
  bool m_dontShowSkill = true;
  std::int64_t m_totalHurtToMonster = 0;
};

}  // namespace game
