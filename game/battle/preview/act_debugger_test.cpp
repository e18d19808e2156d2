/*
 * Drives the preview stage with a host made of lambdas and maps, which hand out models, act texts
 * and controllers that a test can change or take away. Tests fill slots, play something, step
 * frames and read back the acts, their hurt slots, the pauses and the numbers shown. Because slot
 * index i stands at x = i, aims and centres can be worked out by hand. Order matters in the
 * set-up: the zone is attached before the stage wakes, the rows come after that, and a fighter is
 * loaded after the rows it reads.
 */
#include "game/battle/preview/act_debugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/media/renderer.h"
#include "engine/ui/widgets.h"
#include "game/act/act_param_key.h"
#include "game/act/events/act_events_install.h"
#include "game/act/events/act_hurt_report.h"
#include "game/battle/hurt_num_tips.h"
#include "game/battle/preview/preview_install.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_base.h"
#include "game/scene/animator_behaviours.h"
#include "game/scene/scene_path.h"

namespace game::ActDebugger {
namespace {

using ::testing::ElementsAre;

// Six spots a side in a row, the players at z -5 facing +z, the monsters at z 5 facing -z.
class RowZone final : public engine::Cloneable<RowZone, BattleZoneBase> {
 public:
  // Counted so that a test can tell that waking the stage initialises its zone exactly once.
  void Init() override { ++inits; }
  engine::Vector3 GetPosition(bool friendly, int, int index, bool, bool) const override {
    return {static_cast<float>(index), 0, friendly ? -5.0f : 5.0f};
  }
  engine::Vector3 GetForward(bool friendly, int, int, bool) const override {
    return {0, 0, friendly ? 1.0f : -1.0f};
  }
  // The middle of x = 0 to 5 is 2.5.
  engine::Vector3 GetBattleCenter(bool friendly, int) const override {
    return {2.5f, 0, friendly ? -5.0f : 5.0f};
  }
  const BattleZoneCameraParam* CameraParam() const override { return nullptr; }
  int inits = 0;
};

// The constructor wakes an empty stage and installs the host; fighters come from LoadAll or the
// single load calls, so a test can change rows first.
class ActDebuggerTest : public testing::BattleTest {
 protected:
  ActDebuggerTest() {
    InstallActEvents();
    InstallActPreview();
    engine::GameObject* object = engine::GameObject::Create("Stage");
    // Kept inactive while the component is added, so that Awake waits until the zone has been
    // assigned; otherwise the slots would be placed without it.
    object->SetActive(false);
    zone = engine::GameObject::Create("Zone")->AddComponent<RowZone>();
    stage = object->AddComponent<ActDebugger>();
    stage->m_battleZone = zone;
    object->SetActive(true);
    // The rows follow the waking of the stage, because Awake loads these same tables itself.
    Rows<ConfModel>(R"([{"sn": "Fighter", "sex": 1, "collisionType": 1, "collisionParam": [30, 180]}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "dieAct": ["Die"], "winAct": "Win"}])");
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter", "dieAct": ["Die"]}])");
    // The two skills share an act and differ in their target: 3 aims at the monsters' side and 1
    // at the players'. Skill 7 alone brings a pause, 500 ms.
    Rows<ConfSkill>(R"([
      {"sn": 7, "showType": 1, "pauseTime": 500, "maleActName": ["Strike"],
       "confSkillsub": [{"target": 3}]},
      {"sn": 8, "maleActName": ["Strike"], "confSkillsub": [{"target": 1}]}])");
    // The act texts are looked up by name when an act is played, so a test can add one at a later
    // point. "Long" lasts 5 s, so that it is still playing when the frames of a test are over.
    acts["Strike"] = R"([{"$type": "Torvane.HitEvent, game_act", "m_hitDuration": 1}])";
    acts["Long"] = R"([{"$type": "Torvane.HitEvent, game_act", "m_hitDuration": 5}])";

    auto& host = ActDebuggerUtils::host();
    host.loadGameObject = [](const std::string& modelSn) -> engine::GameObject* {
      if (modelSn != "Fighter") return nullptr;
      engine::GameObject* model = engine::GameObject::Create("Model");
      model->AddComponent<engine::Animator>();
      // Two units up, so that a position read from this bind point differs from the model's own.
      engine::GameObject::Create("t_head", model->transform())->transform()->setLocalPosition({0, 2, 0});
      return model;
    };
    // Answers by bundle and asset name, and with null for whatever it does not know, which the
    // stage has to treat as nothing to load. The lambda keeps a pointer to the fixture, whose maps
    // it reads.
    host.loadObject = [this](const std::string& bundle, const std::string& asset) -> Quillon::AssetRef {
      if (bundle == "act.bundle" && acts.count(asset)) {
        const std::string& text = acts[asset];
        return std::make_shared<Quillon::AssetObject>(std::make_shared<engine::Asset>(
            asset, bundle, std::vector<std::uint8_t>(text.begin(), text.end())));
      }
      if (bundle == "animator.bundle" && controllers.count(asset))
        return std::make_shared<Quillon::AssetObject>(
            std::make_shared<engine::Asset>(asset, bundle, std::vector<std::uint8_t>()), controllers[asset]);
      if (asset == "HurtNumTips") {
        engine::GameObject* tips =
            PrefabLoader::Load(AssetLoaderEx::GetBundleName(asset, BundleType::Panel), asset);
        if (!tips) return nullptr;
        // The template is handed over inactive.
        tips->SetActive(false);
        return std::make_shared<Quillon::AssetObject>(
            std::make_shared<engine::Asset>(asset + ".prefab", bundle, std::vector<std::uint8_t>()), tips);
      }
      return nullptr;
    };
  }

  void LoadAll() {
    for (int i = 0; i < ActDebugger::TEAM_MEMBER_COUNT; ++i) {
      stage->LoadPlayer(i, 1);
      stage->LoadMonster(i, 1);
    }
  }
  // Reads the slots that an act was given to hurt, as plain numbers; an act started without hurts
  // gives an empty list.
  static std::vector<int> HurtSlots(const ActObject& act) {
    std::vector<int> slots;
    if (const auto* hurts = act.GetParam<ActHurtList>(ActParamKey::Hurt)) {
      for (const auto& hurt : *hurts) slots.push_back(static_cast<int>(hurt->ePosType()));
    }
    return slots;
  }
  // A missing step on the way to the label gives an empty text, so "no number shown" can be
  // compared like any other result.
  static std::string Shown(Fighter& fighter) {
    HurtNumTips* tips = fighter.HurtNum();
    if (!tips || !tips->Entry(0) || !tips->Entry(0)->contentLb()) return "";
    return tips->Entry(0)->contentLb()->text();
  }

  RowZone* zone = nullptr;
  ActDebugger* stage = nullptr;
  std::map<std::string, std::string> acts;
  std::map<std::string, std::shared_ptr<engine::AnimatorController>> controllers;
};

TEST_F(ActDebuggerTest, TheStageStandsItsSlotsOnTheBattleZone) {
  EXPECT_EQ(ActDebugger::Instance(), stage);
  EXPECT_EQ(zone->inits, 1);
  engine::GameObject* fighters = engine::GameObject::Find("Fighters");
  ASSERT_NE(fighters, nullptr);
  EXPECT_NE(fighters->transform()->Find("Players/6"), nullptr);
  EXPECT_NE(fighters->transform()->Find("Mosnters/1"), nullptr);
  stage->LoadMonster(2, 1);
  Fighter* monster = stage->GetFighter(false, 2);
  ASSERT_NE(monster->gameObject(), nullptr);
  // Index 2 is the slot named "3", at x = 2 on the monsters' row at z = 5.
  EXPECT_EQ(monster->gameObject()->transform()->position(), engine::Vector3(2, 0, 5));
  EXPECT_EQ(monster->gameObject()->transform()->parent()->gameObject()->name(), "3");
  EXPECT_NE(monster->gameObject()->GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_EQ(monster->GetBindPointTransform("t_head")->position(), engine::Vector3(2, 2, 5));
  EXPECT_EQ(stage->GetBattleCenter(false, true), engine::Vector3(2.5f, 0, 5));
  EXPECT_EQ(stage->GetFighter(true, 6), nullptr);
}

// Slots 1 and 3 stand at x = 0 and 2, so the aim is their middle, x = 1, on the side the skill
// targets. The enemy centre stays with the monsters in both cases.
TEST_F(ActDebuggerTest, ASkillAimsAtItsTargetSlotsOnTheSideItsFirstSubSkillNames) {
  LoadAll();
  struct Case {
    std::int32_t skill;
    std::vector<int> slots;
    engine::Vector3 aim;
  };
  for (const Case& c : std::vector<Case>{{7, {1, 3}, {1, 0, 5}}, {8, {11, 13}, {1, 0, -5}}}) {
    SCOPED_TRACE(c.skill);
    // The target slots are bits joined into one value, so the same setting serves both sides: it
    // becomes 1 and 3 among the monsters, or 11 and 13 among the players.
    stage->SetPlayerAttackTargetPos(0, BattlePos::Pos1 | BattlePos::Pos3);
    stage->SetSkill(true, 0, c.skill, 0);
    stage->PlaySkill(true, 0);
    ActObject* act = stage->GetFighter(true, 0)->SkillAct();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(HurtSlots(*act), c.slots);
    EXPECT_EQ(act->TargetList().size(), 2u);
    EXPECT_EQ(act->TargetPosition(), c.aim);
    EXPECT_EQ(act->EnemyCenter(), engine::Vector3(2.5f, 0, 5));
    // Ends the pause that skill 7 began, so the next case starts with all fighters running.
    stage->PauseAllFighter(false, 0, {});
  }
}

TEST_F(ActDebuggerTest, APauseOfFiveHundredHoldsTheOthersHalfASecondAndTheFrameCountsThirtyAfterOne) {
  LoadAll();
  stage->SetSkill(true, 0, 7, 0);
  stage->PlaySkill(true, 0);
  EXPECT_FALSE(stage->GetFighter(true, 0)->IsPause());
  EXPECT_TRUE(stage->GetFighter(true, 1)->IsPause());
  EXPECT_TRUE(stage->GetFighter(false, 5)->IsPause());
  EXPECT_FLOAT_EQ(stage->GetFighter(false, 5)->gameObject()->GetComponent<engine::Animator>()->speed(), 0);
  // 20 frames of 0.02 s are 0.4 s, inside the 0.5 s pause; the 6 further ones bring it to 0.52 s,
  // just past its end.
  Frames(20, 0.02);
  EXPECT_TRUE(stage->GetFighter(false, 5)->IsPause());
  Frames(6, 0.02);
  EXPECT_FALSE(stage->GetFighter(false, 5)->IsPause());

  stage->PlaySingleAct("Long", stage->GetFighter(false, 0)->gameObject());
  // 50 frames of 0.02 s make 1 s on the clock that the new act restarted; 1 / 0.033 rounds down to
  // 30.
  Frames(50, 0.02);
  EXPECT_EQ(stage->ActPlayFrame(), 30);
  EXPECT_TRUE(stage->IsActPlaying());
  stage->PlaySingleAct("Strike", stage->GetFighter(false, 0)->gameObject());  // the first one goes
  ASSERT_NE(stage->SingleAct(), nullptr);
  EXPECT_EQ(stage->SingleAct()->Name(), "Strike");
  EXPECT_EQ(stage->ActPlayFrame(), 0);
}

// Sign and slot decide what happens: a negative hurt fires the hit trigger, a positive one does
// not, and the number is shown without its sign.
TEST_F(ActDebuggerTest, HurtsGoToTheirSlotsSideFireTheHitAndShowTheirNumbers) {
  LoadAll();
  auto skill = std::make_shared<ConfSkill>(*ConfSkill::Get(7));  // show type Small
  pb::DHurt hurt;
  hurt.setEPosType(pb::EPosType::Pos3);
  hurt.setHurt(-99);
  stage->OnFighterHurt(hurt, skill.get());
  Fighter* monster = stage->GetFighter(false, 2);
  EXPECT_TRUE(monster->gameObject()->GetComponent<engine::Animator>()->GetBool("Hit"));
  EXPECT_EQ(Shown(*monster), "99");  // fly-text row 2
  EXPECT_EQ(monster->HurtNum()->Entry(0)->contentLb()->fontSize(), 24);

  // Position 13 is index 2 on the players' side, as position 3 was among the monsters.
  hurt.setEPosType(pb::EPosType::Pos13);
  hurt.setHurt(50);
  stage->ShowHurtNum = true;
  stage->OnFighterHurt(hurt, nullptr);
  Fighter* player = stage->GetFighter(true, 2);
  EXPECT_FALSE(player->gameObject()->GetComponent<engine::Animator>()->GetBool("Hit"));  // healing
  EXPECT_EQ(Shown(*player), "50");

  // Turning the numbers off must not turn off the hit trigger.
  stage->ShowHurtNum = false;
  hurt.setHurt(-5);
  hurt.setEPosType(pb::EPosType::Pos11);
  stage->OnFighterHurt(hurt, nullptr);
  EXPECT_TRUE(stage->GetFighter(true, 0)->gameObject()->GetComponent<engine::Animator>()->GetBool("Hit"));
  EXPECT_EQ(Shown(*stage->GetFighter(true, 0)), "");
  hurt.setEPosType(pb::EPosType::Pos0);
  stage->OnFighterHurt(hurt, nullptr);  // no such slot
}

// Nothing calls OnFighterHurt here: the act's own hit event has to find the stage. The hurt is the
// stage's default HurtValue of -99, shown as 99.
TEST_F(ActDebuggerTest, ASkillsHitsReachTheStageThroughTheActEvents) {
  LoadAll();
  stage->SetPlayerAttackTargetPos(1, BattlePos::Pos2);
  stage->SetSkill(true, 1, 7, 0);
  stage->PlaySkill(true, 1);
  Frames(2);
  EXPECT_EQ(Shown(*stage->GetFighter(false, 1)), "99");
}

TEST_F(ActDebuggerTest, ACardHeroPlaysItsSkillActAndItsEntryAtThePlayersPlace) {
  Rows<ConfCard>(R"([{"sn": 5, "enterActName": "Long"}])");
  Rows<ConfCardAddStar>(
      R"([{"sn": 5, "star": 1, "petModelSn": "Fighter", "weaponModel1": ["Fighter;t_head"], "weaponACAsset1": "Gun"}])");
  // The controller is found under "pet_" followed by the card's weaponACAsset1.
  auto gun = std::make_shared<engine::AnimatorController>("pet_Gun");
  controllers["pet_Gun"] = gun;
  Rows<ConfSkill>(R"([{"sn": 9, "type": 3, "maleActName": ["Strike"], "petActName": "Long",
                       "confSkillsub": [{"target": 3}]}])");
  LoadAll();
  stage->LoadHero(1, 5, 1);
  auto* player = static_cast<Player*>(stage->GetFighter(true, 1));
  Hero* hero = player->CardHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->gameObject(), nullptr);
  EXPECT_FALSE(hero->Visible());  // hidden until it acts
  ASSERT_EQ(hero->Weapons().size(), 1u);
  engine::GameObject* weapon = hero->Weapons()[0].Get();
  EXPECT_FALSE(weapon->activeSelf());
  // The hero's weapon is shown when the hero is visible and no act hides it, so both conditions
  // are switched in turn.
  hero->setVisible(true);
  EXPECT_TRUE(weapon->activeSelf());
  EXPECT_EQ(hero->gameObject()->GetComponent<engine::Animator>()->runtimeAnimatorController(), gun);
  hero->setIsHideWeaponInAct(true);  // the weapon event's flag
  EXPECT_FALSE(weapon->activeSelf());
  hero->setIsHideWeaponInAct(false);
  EXPECT_TRUE(weapon->activeSelf());
  // A weapon change hides it for its act only.
  acts["Swap"] = R"([{"$type": "Torvane.ChangeWeaponEvent, game_act", "m_duration": 1}])";
  stage->PlaySingleAct("Swap", hero->gameObject());
  Frames(2);
  EXPECT_FALSE(weapon->activeSelf());
  // Enough frames for the 1 s act to end and give the weapon back.
  Frames(60);
  EXPECT_TRUE(weapon->activeSelf());
  // The player is moved off its slot, so the hero's position shows whether it takes the player's
  // present place or the slot's.
  player->setPosition({1, 0, -3});
  stage->SetPlayerAttackTargetPos(1, BattlePos::Pos6);
  stage->SetSkill(true, 1, 9, 0);
  stage->PlaySkill(true, 1);
  ASSERT_NE(hero->SkillAct(), nullptr);
  EXPECT_EQ(hero->SkillAct()->Name(), "Long");
  EXPECT_THAT(HurtSlots(*hero->SkillAct()), ElementsAre(6));  // its master's aim
  EXPECT_EQ(hero->Position(), engine::Vector3(1, 0, -3));
  // The type 3 skill is played by the card hero and leaves the anger hero idle.
  EXPECT_EQ(player->AngerHero()->SkillAct(), nullptr);

  stage->PlayHeroEnterAct(1);
  ASSERT_NE(hero->SkillAct(), nullptr);
  EXPECT_TRUE(HurtSlots(*hero->SkillAct()).empty());  // no skill
  stage->UnloadHero(1);
  EXPECT_EQ(player->CardHero(), nullptr);
}

// Footstep acts are tied to the run state and not to the skill: each pass of the state adds one,
// StopSkill keeps them, and leaving the state drops them all.
TEST_F(ActDebuggerTest, ARunPlaysTheModelsFootstepActAtEachPassOfItsRunStateAndAStopSkillLeavesItRunning) {
  Rows<ConfModel>(R"([{"sn": "Fighter", "footstepAct": "Long"}])");
  auto run = std::make_shared<engine::AnimatorController>("Run");
  // Two looping states without a transition between them, so the test switches by Play. The
  // behaviour on "run" is what reports its passes.
  run->AddLayer("Base")
      .AddState("stand", 1, true)
      .AddState("run", 0.5f, true)
      .AddBehaviour(std::make_shared<StartRunBehaviour>());
  stage->LoadMonster(0, 1);
  Fighter* monster = stage->GetFighter(false, 0);
  auto* animator = monster->gameObject()->GetComponent<engine::Animator>();
  animator->setRuntimeAnimatorController(run);
  stage->StartRun(false, 0);
  animator->Play("run");
  Frames(2);
  EXPECT_EQ(monster->FootstepActs().size(), 1u);
  // 30 frames of 0.02 s are 0.6 s, longer than the 0.5 s state, so a second pass begins while the
  // 5 s act of the first still plays.
  Frames(30, 0.02);  // past the state's next pass
  EXPECT_EQ(monster->FootstepActs().size(), 2u);
  monster->StopSkill();
  EXPECT_EQ(monster->FootstepActs().size(), 2u);
  EXPECT_TRUE(stage->IsActPlaying());
  animator->Play("stand");
  Frames(2);
  EXPECT_TRUE(monster->FootstepActs().empty());
}

TEST_F(ActDebuggerTest, APlayersWeaponHangsOnItsBindPointsWithItsControllerAndGoesWithItsModel) {
  // The three entries have one, zero and two separators, and the first alone becomes a weapon.
  Rows<ConfWeaponBase>(R"([{"sn": 3, "model1": ["Fighter;t_head", "Fighter", "Fighter;t_head;x"],
                             "weaponACAsset1": "Sword", "maleFootstepAct": "Long"}])");
  auto sword = std::make_shared<engine::AnimatorController>("male_Sword");
  controllers["male_Sword"] = sword;
  // The call has no model to hang the weapon on, so loading the player afterwards has to bring it.
  stage->LoadWeapon(0, 3);  // no model yet: remembered
  stage->LoadPlayer(0, 1);
  auto* player = static_cast<Player*>(stage->GetFighter(true, 0));
  ASSERT_EQ(player->Weapons().size(), 1u);  // the entries without exactly one ";" are skipped
  engine::GameObject* weapon = player->Weapons()[0].Get();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(player->gameObject()->GetComponent<engine::Animator>()->runtimeAnimatorController(), sword);
  EXPECT_EQ(player->SkinMgr().Adornings().size(), 1u);

  // Hiding destroys the weapon's place in the list and takes its controller off the animator;
  // showing it again builds both from the remembered weapon.
  player->ShowWeapon(false);  // what the weapon event does for the act
  EXPECT_TRUE(player->Weapons().empty());
  EXPECT_EQ(player->gameObject()->GetComponent<engine::Animator>()->runtimeAnimatorController(), nullptr);
  player->ShowWeapon(true);
  EXPECT_EQ(player->Weapons().size(), 1u);
  stage->UnloadPlayer(0);
  EXPECT_TRUE(player->Weapons().empty());
}

TEST_F(ActDebuggerTest, APlayersBodyPartsComeFromTheHostAtOnceAndAPartItLacksKeepsTheOneWorn) {
  // Both rows fill the same part, but the host has a model for "Coat" and none for "Lost".
  Rows<ConfBodyPart>(
      R"([{"sn": 41, "type": 4, "modelSn": "Coat"}, {"sn": 42, "type": 4, "modelSn": "Lost"}])");
  Rows<ConfPlayer>(R"([{"sn": 2, "modelSn": "Fighter", "bodyParts": [41], "dieAct": ["Die"]}])");
  auto& host = ActDebuggerUtils::host();
  // The new function captures a copy of the old one before replacing it, so other models still
  // come from there.
  host.loadGameObject = [model = host.loadGameObject](const std::string& modelSn) -> engine::GameObject* {
    if (modelSn != "Coat") return model(modelSn);
    engine::GameObject* coat = engine::GameObject::Create("Coat");
    engine::GameObject::Create("CoatMesh", coat->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    return coat;
  };
  const auto worn = [](Fighter& fighter) {
    std::vector<std::string> names;
    for (auto* renderer : fighter.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
      names.push_back(renderer->gameObject()->name());
    return names;
  };
  stage->LoadPlayer(0, 2);
  Fighter* player = stage->GetFighter(true, 0);
  ASSERT_NE(player, nullptr);
  EXPECT_THAT(worn(*player), ::testing::ElementsAre("CoatMesh"));
  EXPECT_TRUE(player->SkinMgr().IsAllAssetLoaded());

  player->ChangeSkin(EntitySkinType::Body, 42, nullptr);
  EXPECT_THAT(worn(*player), ::testing::ElementsAre("CoatMesh"));
  // A part that cannot be loaded has to count as finished, or the fighter would wait for it for
  // ever.
  EXPECT_TRUE(player->SkinMgr().IsAllAssetLoaded());
}

// Starting a play sets the clock going even when no act could be loaded, and the first frame that
// finds nothing active stops it. A run counts as active by itself, without a model, until StopRun.
TEST_F(ActDebuggerTest, WithoutAHostNothingLoadsNothingPlaysAndOnlyARunKeepsThePlayGoing) {
  ActDebuggerUtils::host() = {};
  LoadAll();
  EXPECT_EQ(stage->GetFighter(true, 0)->gameObject(), nullptr);
  stage->PlaySingleAct("Long", nullptr);
  EXPECT_TRUE(stage->IsActPlaying());
  Frames(1);
  EXPECT_FALSE(stage->IsActPlaying());
  stage->StartRun(true, 0);
  Frames(3);
  EXPECT_TRUE(stage->IsActPlaying());
  stage->StopRun(true, 0);
  Frames(1);
  EXPECT_FALSE(stage->IsActPlaying());
}

}  // namespace
}  // namespace game::ActDebugger
