// The act preview stage: a development scene's component that stands six preview players and six monsters
// on a battle zone and plays their skills, entries, wins, deaths, runs or any single act on them, with fake
// hurt numbers, pauses and a frame counter, without a server or the game's modules. It takes the battle's
// place while it exists: the act events reach its fighters through FighterProxy and hand hits to
// OnFighterHurt. Models, templates and act texts come from the development host (act_debugger_utils.h);
// the client has none, so there it loads and plays nothing.
//
//   Awake          Instance; the application object, asset loader and sound manager on its object; the ten
//                  tables loaded at once; "Fighters" with "Players" and "Mosnters", each with slots "1".."6";
//                  the slots placed by the battle zone (six a side, no random offset); "CanvasStage";
//                  adornments (weapons) from the host while the stage exists
//   Update         the pause countdown resumes every fighter at 0; while an act plays, ActPlayTime grows
//                  and every fighter (0 while paused) and the single act advance, until nothing is left
//   OnFighterHurt  ePosType 11..16: player slot p − 11, 1..6: monster slot p − 1 (others ignored); damage
//                  fires the hit trigger; with ShowHurtNum a number in the skill's show type
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "game/act/act_object.h"
#include "game/battle/preview/act_debugger_utils.h"
#include "game/battle/preview/preview_fighter.h"

namespace engine::ui {
class Canvas;
}

namespace game {
class BattleZoneBase;
}

namespace game::ActDebugger {

class ActDebugger final : public engine::Cloneable<ActDebugger> {
 public:
  static constexpr int TEAM_MEMBER_COUNT = 6;
  static constexpr float kFrameSeconds = 0.033f;

  // The stage created last, or none.
  static ActDebugger* Instance();

  engine::WeakRef<BattleZoneBase> m_battleZone;
  bool ShowHurtNum = true;
  int HurtValue = -99;

  ActDebugger();
  ~ActDebugger() override;
  // A copy keeps the settings; its fighters are its own, made when it wakes.
  ActDebugger(const ActDebugger& other);

  void LoadPlayer(int index, std::int32_t playerSn);
  void UnloadPlayer(int index);
  void LoadMonster(int index, std::int32_t monsterSn);
  void UnloadMonster(int index);
  void SetPlayerAttackTargetPos(int index, int pos);
  void SetMosnterAttackTargetPos(int index, int pos);
  void SetSkill(bool isPlayer, int index, std::int32_t sn, int actIndex);
  void PlaySkill(bool isPlayer, int index);
  void PlaySkill(Fighter* fighter);
  void EditSkill(bool, int) {}
  void StartRun(bool isPlayer, int index);
  void StopRun(bool isPlayer, int index);
  void LoadWeapon(int index, std::int32_t weaponSn);
  void UnloadWeapon(int index);
  void LoadHero(int index, std::int32_t cardSn, std::int32_t starLv);
  void UnloadHero(int index);
  void PlayHeroEnterAct(int index);
  void PlayPlayerWinAct(int index);
  void PlayDieAct(bool isPlayer, int index);
  void PlaySingleAct(const std::string& name, engine::GameObject* go);
  void EditSingleAct(const std::string& name) { ActDebuggerUtils::OpenAndEditAct(name); }
  void StopSingleAct();

  // None outside 0..5.
  Fighter* GetFighter(bool isPlayer, int index) const;
  engine::Vector3 GetBattleCenter(bool isPlayer, bool friendly) const;
  // `excludeFighters` keep their state.
  void PauseAllFighter(bool isPause, float pauseTime, const std::set<const Fighter*>& excludeFighters);
  void OnFighterHurt(const pb::DHurt& dHurt, const ConfSkill* cfgSkill);
  void UpdatePauseTime(float deltaTime);

  bool IsActPlaying() const { return m_isActPlaying; }
  float ActPlayTime() const { return m_actPlayTime; }
  int ActPlayFrame() const;
  engine::ui::Canvas* StageCanvas() const { return m_stageCanvas.Get(); }
  ActObject* SingleAct() const { return m_singleAct.get(); }
  float FighterPauseTime() const { return m_fighterPauseTime; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartPlay();
  bool UpdateActs(float deltaTime);
  template <class Each>
  void ForEachFighter(Each each);

  std::array<std::unique_ptr<Player>, TEAM_MEMBER_COUNT> m_playerArr;
  std::array<std::unique_ptr<Monster>, TEAM_MEMBER_COUNT> m_monsterArr;
  float m_fighterPauseTime = 0;
  std::unique_ptr<ActObject> m_singleAct;
  std::string m_singleActName;
  engine::WeakRef<engine::GameObject> m_singleActObject;
  engine::WeakRef<engine::ui::Canvas> m_stageCanvas;
  bool m_isActPlaying = false;
  float m_actPlayTime = 0;
};

}  // namespace game::ActDebugger
