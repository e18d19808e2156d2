// A player's fighter: the local player's own (the main player), another player of the side, or an NPC in a
// player's place. It wears its weapon while it fights, keeps its cards' anger and automatic-anger flags, and
// owns the card heroes that perform its card skills beside it, one of them prepared ahead of its turn.
//
//   Init(record)          the fighter set-up; layer "Player"; id, slot, name and hp from the record; per card
//                         its anger (its cardAngerInit from the collection for the main player's positive
//                         sns, else 0); the weapon row (AttackRange = weaponAtkDistance / 100); win and death
//                         acts from ConfPlayer, or ConfNpc for an NPC sn; the model; a hero per card with a
//                         skill; the predicted card-skill schedule; the horse of its sex
//   schedule              per card whose rows exist, in card order, again and again: t += c/1000 + CD/1000
//                         ("cardSkillCastCDNoStop" in bounty stages, else "cardSkillCastCD"), an entry while
//                         t < limitSec; a pass that adds nothing, or a step of 0 or less, ends it
//   preparation           the next card's hero enters beside the player c/1000 s after a card skill (at once
//                         at the start), once the fight really started, unpaused, visible, alive, no close-up
//                         and skills shown
//   card skill            pauseTime / 1000 s of anger-skill time: Battle_UsingAngerSkill (player, true), then
//                         (player, false) once when it has run out; the prepared hero (or one of the pool,
//                         which grows while all perform) plays the skill's pet act under the player's use
//   weapon                "model;bindPoint" entries of model1 on the skin, the controller "male_" or
//                         "female_" + weaponACAsset1; shown while fighting, visible, alive and not hidden by
//                         an act; StopFight(true) keeps it out between waves
//   anger                 SetCardAnger by card sn, SetAutoSkillAnger by card position, each with its event
//   pet                   none unless CreatePet makes one (the fight makes none): registered, following the
//                         player, shown and hidden with ShowPet, gone with the player
//   ResetFightHuman       the next fight with the same fighter: record, slot, hp; with cards the anger, the
//                         weapon when it changed, the heroes (new skills get one, unused ones go) and
//                         schedule
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/battle/fighter_entity.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace pb {
class DCardAnger;
class DFightHuman;
}  // namespace pb

namespace game {

class ConfCardAddStar;
class ConfWeaponBase;
class HeroEntity;
class PetEntity;

class PlayerEntity : public FighterEntity {
 public:
  ~PlayerEntity() override;

  // Marked by the battle before Init: the main player's cards start with their own anger.
  void setIsMainPlayer(bool isMain) { m_isMainPlayer = isMain; }
  bool IsMainPlayer() const override { return m_isMainPlayer; }
  bool ShowsNameOnHpBar() const override { return true; }
  std::optional<std::int32_t> HonourAdvLv() const override;

  using FighterEntity::Init;
  void Init(std::shared_ptr<pb::DFightHuman> human);
  void ResetFightHuman(std::shared_ptr<pb::DFightHuman> human);
  void DeInit() override;
  void Update(float deltaTime) override;
  bool IsAllAssetLoaded() const override;
  void RefreshVisible() override;

  void OnPreUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList) override;
  void StopSkillByType(ESkillType type) override;
  void OnUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList,
                  const BuffsList& hurtBuffList) override;
  void OnPostUseSkill(const ConfSkill& cfgSkill, const HurtList& hurtList) override;
  void HideHpBar(bool hide) override;
  void StartFight() override;
  void StopFight(bool inFight) override;
  void ClearShow(const std::set<FighterEntity*>* exclude) override;
  void OnWin();

  const std::shared_ptr<pb::DFightHuman>& HumanInfo() const { return m_humanInfo; }

  void SetCardAnger(const pb::DCardAnger& anger);
  void SetAutoSkillAnger(int index, bool isAuto);
  bool IsAutoSkillAnger(int index) const;
  std::int32_t GetCardAnger(int index) const;
  const std::vector<std::shared_ptr<pb::DCardAnger>>& CardAngerList() const { return m_cardAngerList; }

  void SetWeapon(std::int32_t weaponSn);
  void LoadWeapon();
  void UnloadWeapon();
  void ShowWeapon(bool show, bool ignoreDieAnim);
  bool IsShowWeapon() const;
  void setIsHideWeaponInAct(bool hide);
  const std::vector<engine::WeakRef<engine::GameObject>>& WeaponList() const { return m_weaponList; }
  const std::shared_ptr<const ConfWeaponBase>& CfgWeapon() const { return m_cfgWeapon; }

  // A pet of that model for this player, in place of any earlier one.
  void CreatePet(const std::string& modelSn);
  PetEntity* Pet() const { return m_petEntity.get(); }
  void ShowPet(bool show);
  void ResetPetPositionAndForward();
  // Runs from a random point of [0, 3] s and starts again at 3 s; nothing reads it yet.
  float ChangeMoveSpeedTime() const { return m_changeMoveSpeedTime; }

  bool IsInSkillSpecialMode() const { return m_isInSkillSpecialMode; }
  void setIsInSkillSpecialMode(bool special);
  // A hero performs a card skill right now.
  bool IsUsingAngerSkill() const;
  void FindActiveHeros(std::set<BaseEntity*>& heroes) const;
  void StopAllHeroAct();
  void PreloadSkills();

  // A free hero of the skill, active at the player's place; a new one when all perform; none without heroes.
  std::shared_ptr<HeroEntity> GetHeroBySkillSn(std::int32_t skillSn);
  std::shared_ptr<HeroEntity> CreateHero(std::shared_ptr<const ConfCardAddStar> cfgCard,
                                         std::int32_t skillSn);
  const std::map<std::int32_t, std::vector<std::shared_ptr<HeroEntity>>>& HeroDict() const {
    return m_heroDict;
  }
  const std::vector<std::int32_t>& NormalSkillList() const { return m_normalSkillList; }
  std::int32_t PrepareSkillSn() const { return m_prepareSkillSn; }
  HeroEntity* PrepareHero() const { return m_prepareHero.get(); }
  float PrepareHeroTime() const { return m_prepareHeroTime; }
  void SetNextPrepareSkillSn(std::int32_t skillSn);
  void RemovePrepareHero();
  float AngerSkillTime() const { return m_angerSkillTime; }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;
  void OnDie() override;

 private:
  void TakeRecord(std::shared_ptr<pb::DFightHuman> human);
  void InitCardAnger();
  void CreatePetAndHeros();
  void ResetPetAndHeros();
  void InitSkillInfos();
  void UpdatePrepareHero(float deltaTime);
  void OnPrepareHeroEnter();
  void UpdateAngerSkillTime(float deltaTime);
  void RefreshPrepareHeroHidden();
  void RemoveHeroes(std::vector<std::shared_ptr<HeroEntity>>& heroes);
  void RemovePet();
  // The pause between card skills, in seconds.
  static float CardSkillCastCD();

  std::shared_ptr<pb::DFightHuman> m_humanInfo;
  std::shared_ptr<const ConfWeaponBase> m_cfgWeapon;
  std::shared_ptr<engine::AnimatorController> m_noweaponAC;
  std::shared_ptr<engine::AnimatorController> m_weaponAC;
  std::vector<engine::WeakRef<engine::GameObject>> m_weaponList;
  std::shared_ptr<PetEntity> m_petEntity;
  std::map<std::int32_t, std::vector<std::shared_ptr<HeroEntity>>> m_heroDict;
  std::vector<std::shared_ptr<pb::DCardAnger>> m_cardAngerList;
  std::vector<bool> m_autoSkillAngerList;
  std::vector<std::int32_t> m_normalSkillList;
  // What a frame's update reads, together.
  float m_changeMoveSpeedTime = 0;
  float m_angerSkillTime = 0;
  std::int32_t m_prepareSkillSn = 0;
  std::shared_ptr<HeroEntity> m_prepareHero;
  float m_prepareHeroTime = 0;
  bool m_isShowWeaponInFight = false;
  bool m_isHideWeaponInAct = false;
  bool m_isInSkillSpecialMode = false;
  std::map<ESkillType, std::shared_ptr<HeroEntity>> m_skillHeroDict;
  std::string m_winActName;
  bool m_isMainPlayer = false;
};

}  // namespace game
