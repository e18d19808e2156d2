/*
 * Plays acts made of one event and checks what the effect and hiding events leave in the scene,
 * the hooks and the log. Play creates the event, a template is then put behind its prefab where
 * one is needed, and the first Update triggers it. A later Update carries it past its duration, so
 * that its stop is checked too. The effect tests fix the random hook. The hiding tests fill the
 * battle hooks, and those that hide or show something append a text to one list, which pins the
 * order of the calls as well as their arguments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/media/light.h"
#include "engine/media/particle_system.h"
#include "game/act/act_param_key.h"
#include "game/act/events/act_event_hooks.h"
#include "game/act/events/effect_event.h"
#include "game/act/events/hiding_events.h"
#include "game/act/events/testing/act_events_fixture.h"
#include "game/config/conf_skill.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_transform_mgr.h"
#include "game/scene/scene_hooks.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compares by distance, with room for the rounding that rotated offsets bring; an exact comparison
// would fail on it.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_NEAR(glm::length(actual - expected), 0, 1e-4f)
      << actual.x << "," << actual.y << "," << actual.z << " for " << expected.x << "," << expected.y << ","
      << expected.z;
}

class EffectEventTest : public testing::ActEventsFixture {
 protected:
  EffectEventTest() {
    // The range asked for is ignored, and `turn` is read at each call, so a test can set it after
    // the fixture is built.
    ActEventHooks::Get().random = [this](float, float) { return turn; };
  }
  // An effect template with a particle system, an animator and a light.
  engine::GameObject* Spark() {
    // The template is tied to the prefab of the event now in the act, so Play has to come first
    // and the first Update after this call. A new Play needs a new call.
    engine::GameObject* spark = Template(Event0<EffectEvent>().m_prefab, "Spark");
    spark->AddComponent<engine::ParticleSystem>();
    spark->AddComponent<engine::Animator>();
    spark->AddComponent<engine::Light>();
    return spark;
  }
  float turn = 0;
};

// The expected place is mount plus offset: the first target at x 1 with its chest at height 1 and
// the offset 0.5 along z gives (1, 1, 0.5). The scale of 2 enlarges the effect but leaves the
// offset at 0.5.
TEST_F(EffectEventTest, TargetEffectsStandOnEachTargetsMountRunAtTheActSpeedAndGoBackAtTheStop) {
  std::vector<engine::GameObject*> targets;
  for (float x : {1.0f, 2.0f, 3.0f}) {
    targets.push_back(At("Target", {x, 0, 0}));
    engine::GameObject::Create("t_chest", targets.back()->transform())
        ->transform()
        ->setLocalPosition({0, 1, 0});
  }
  Play(One("EffectEvent", R"("m_prefab": {"assetPath": "fx.bundle,Spark"}, "m_birthType": "Target",
                              "m_mount": "t_chest", "m_position": "0,0,0.5", "m_scale": "2,2,2",
                              "m_duration": 1)"),
       targets, 1.5f);
  Spark();
  act.Update(0);
  // A copy of the list, because the stop empties the event's own. Its weak references are still
  // needed below to look at the effects after the stop.
  const auto spawned = Event0<EffectEvent>().Spawned();
  ASSERT_EQ(spawned.size(), 3u);
  for (std::size_t i = 0; i < spawned.size(); ++i) {
    engine::Transform* effect = spawned[i].Get();
    ASSERT_NE(effect, nullptr);
    ExpectNear(effect->position(), {1.0f + i, 1, 0.5f});
    EXPECT_EQ(effect->rotation(), engine::Quaternion(1, 0, 0, 0));  // no m_rotation: none
    EXPECT_EQ(effect->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(effect->gameObject()->GetComponent<engine::ParticleSystem>()->simulationSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(effect->gameObject()->GetComponent<engine::Animator>()->speed(), 1.5f);
    EXPECT_FALSE(effect->gameObject()->GetComponent<engine::Light>()->enabled());
  }
  act.Update(1);
  EXPECT_THAT(Event0<EffectEvent>().Spawned(), IsEmpty());
  RunFrames(1);
  // A pool may keep an effect inactive or destroy it; both count as gone from the scene.
  for (const auto& effect : spawned) EXPECT_TRUE(!effect || !effect->gameObject()->activeInHierarchy());
}

TEST_F(EffectEventTest, AnAttachedEffectFollowsItsAnchorAndARandomTurnTurnsItsOffset) {
  // A quarter turn about the vertical takes the offset (0, 0, 2) to (2, 0, 0). With 90.7 or a
  // rounded 91 degrees z would be off by more than 0.02, far above the tolerance, so this also
  // pins that the fraction is dropped.
  turn = 90.7f;  // whole degrees: 90
  Play(One("EffectEvent", R"("m_prefab": {"assetPath": "fx.bundle,Spark"}, "m_attach": true,
                              "m_randomOffset": true, "m_position": "0,0,2", "m_rotation": "0,0,0,1",
                              "m_duration": 1)"));
  Spark();
  act.Update(0);
  engine::Transform* effect = Event0<EffectEvent>().Spawned().at(0).Get();
  ASSERT_NE(effect, nullptr);
  ExpectNear(effect->position(), {2, 0, 0});
  // The effect was placed once, at the trigger; that it moves along by 5 shows that it hangs under
  // the owner.
  owner->transform()->setPosition({0, 0, 5});
  ExpectNear(effect->position(), {2, 0, 5});

  // A centre is a point and not an object, so the effect has nothing to follow and stays at (4, 0,
  // 4) when the owner moves away.
  Play(One("EffectEvent", R"("m_prefab": {"assetPath": "fx.bundle,Spark"}, "m_birthType": "EnemyCenter")"));
  Spark();
  act.setEnemyCenter({4, 0, 4});
  turn = 0;
  act.Update(0);
  effect = Event0<EffectEvent>().Spawned().at(0).Get();
  ASSERT_NE(effect, nullptr);
  owner->transform()->setPosition({9, 0, 9});
  ExpectNear(effect->position(), {4, 0, 4});
}

TEST_F(EffectEventTest, AnEffectWithoutAnAssetLogsAndNeverTriggers) {
  Play(One("EffectEvent", R"("m_duration": 0.2)"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "EffectEvent - Prefab is null.(Hero)"));
  // 0.3 is past the duration of 0.2: the act still finishes, and once, although its event never
  // ran.
  act.Update(0.3f);
  EXPECT_FALSE(Event0<EffectEvent>().HasTriggered());
  EXPECT_EQ(finishes, 1);
}

class HidingEventsTest : public testing::ActEventsFixture {
 protected:
  HidingEventsTest() {
    auto& battle = ActEventHooks::Get().battle;
    // The hero belongs to the local player, and the two players stand for themselves. Any other
    // entity, such as a monster, has no player.
    battle.playerOf = [this](BaseEntity& fighter) -> BaseEntity* {
      if (&fighter == hero.get()) return player.get();
      return &fighter == player.get() || &fighter == otherPlayer.get() ? &fighter : nullptr;
    };
    battle.isHero = [this](BaseEntity& fighter) { return &fighter == hero.get(); };
    battle.isMainPlayer = [this](const BaseEntity& fighter) { return &fighter == player.get(); };
    battle.hideAllFightersName = [this](bool hide) { calls.push_back(hide ? "names off" : "names on"); };
    battle.hideAllFightersSkillShow = [this](bool hide, const ActEventHooks::Fighters& except) {
      calls.push_back((hide ? "skills off but " : "skills on ") + Names(except));
    };
    battle.hideAllFightersInBattle = [this](bool hide, const ActEventHooks::Fighters& except) {
      calls.push_back((hide ? "fighters off but " : "fighters on ") + Names(except));
    };
    // The attacker position and skill number are written down for a hiding only; the call that
    // shows the numbers again is recorded without its arguments.
    battle.hideAllFightersHurtNum = [this](bool hide, const ActEventHooks::Fighters& except,
                                           pb::EPosType attacker, int skillSn) {
      calls.push_back(hide ? "numbers off but " + Names(except) + " for " +
                                 std::to_string(static_cast<int>(attacker)) + "/" + std::to_string(skillSn)
                           : "numbers on");
    };
    battle.setSkillSpecialMode = [this](BaseEntity& fighter, bool special) {
      calls.push_back(fighter.Name() + (special ? " special" : " normal"));
    };
  }

  // An entity's model root, for the owner or a target.
  engine::GameObject* Root(const std::shared_ptr<BaseEntity>& entity) {
    engine::GameObject* root = engine::GameObject::Create(entity->Name());
    // The proxy is what leads from a model root to its entity. It is handed a raw pointer, so the
    // caller has to keep the entity alive while the root is in use.
    root->AddComponent<EntityProxy>()->setOwner(entity.get());
    return root;
  }
  static std::shared_ptr<BaseEntity> Named(const std::string& name) {
    auto entity = std::make_shared<BaseEntity>();
    entity->setName(name);
    return entity;
  }
  static std::string Names(const ActEventHooks::Fighters& fighters) {
    std::vector<std::string> names;
    for (BaseEntity* fighter : fighters) names.push_back(fighter->Name());
    // Sorted, so that the text does not depend on the order in which the set holds its pointers.
    std::sort(names.begin(), names.end());
    std::string text = "{";
    // The text starts as "{" with size 1, so the first name gets no comma: Player and Hero become
    // "{Hero,Player}", an empty set "{}".
    for (const std::string& name : names) text += (text.size() > 1 ? "," : "") + name;
    return text + "}";
  }
  void PlayOn(ActObject& into, engine::GameObject* on, const std::string& type,
              std::vector<engine::GameObject*> targets = {}) {
    // The parameters are added after Play and before the first Update, in time for the hurt-number
    // event, which reads them at its trigger.
    Play(into, One(type, R"("m_duration": 1)"), std::move(targets), 1, on);
    into.AddParam(ActParamKey::AttackerPos, pb::EPosType::Pos12);
    auto skill = std::make_shared<ConfSkill>();
    // Stored under the exact type that the event asks for, a shared pointer to a const skill.
    into.AddParam(ActParamKey::Skill, std::shared_ptr<const ConfSkill>(skill));
  }

  std::shared_ptr<BaseEntity> player = Named("Player");
  std::shared_ptr<BaseEntity> hero = Named("Hero");
  std::shared_ptr<BaseEntity> otherPlayer = Named("Other");
  std::vector<std::string> calls;
};

TEST_F(HidingEventsTest, ALaterHurtNumberHidingStopsTheEarlierOneFirst) {
  ActObject first, second;
  PlayOn(first, Root(hero), "HideFighterHurtNumEvent");
  PlayOn(second, Root(player), "HideFighterHurtNumEvent");
  first.Update(0);
  // 12 is the position set by PlayOn and 0 the number of a default skill.
  EXPECT_THAT(calls, ElementsAre("numbers off but {Hero,Player} for 12/0"));
  // The second trigger makes two calls, first showing the numbers for the earlier event and then
  // hiding them anew. This owner is the player, so no hero is exempt.
  second.Update(0.5f);
  EXPECT_EQ(HideFighterHurtNumEvent::Active(), &Event0<HideFighterHurtNumEvent>(second));
  // 0.5 and 0.6 add up to 1.1, past the duration of 1, so the second event stops here.
  second.Update(0.6f);
  first.Update(1);  // stopped already: nothing to undo
  EXPECT_THAT(calls, ElementsAre("numbers off but {Hero,Player} for 12/0", "numbers on",
                                 "numbers off but {Player} for 12/0", "numbers on"));
  EXPECT_EQ(HideFighterHurtNumEvent::Active(), nullptr);
}

TEST_F(HidingEventsTest, AFighterHidingHoldsForTheLocalPlayersSkillAndALaterOneIsIgnoredUntilItEnds) {
  auto monster = Named("Monster");
  // Tells a fighter target from the plain entity `monster`; only the former may stay visible.
  struct FighterEntity final : BaseEntity {
    bool IsFighter() const override { return true; }
  };
  auto target = std::make_shared<FighterEntity>();
  target->setName("Target");
  ActObject first, second, other;
  // Three kinds of target: a fighter, an entity that is none, and an object without an entity. The
  // last two must be left out of the exempt set.
  PlayOn(first, Root(hero), "HideFighterEvent", {Root(target), Root(monster), At("Rock", {1, 0, 0})});
  PlayOn(second, Root(player), "HideFighterEvent");
  PlayOn(other, Root(otherPlayer), "HideFighterEvent");  // not the local player's skill
  // Run before any hiding holds, so the silence comes from the check for the local player and not
  // from an occupied slot.
  other.Update(0);
  EXPECT_THAT(calls, IsEmpty());
  first.Update(0);
  second.Update(0);
  second.Update(1);  // ignored, so its stop undoes nothing
  EXPECT_THAT(calls, ElementsAre("skills off but {Hero,Player}", "Player special",
                                 "fighters off but {Player,Target}"));
  calls.clear();
  first.Update(1);
  // The exempt set of the trigger is passed again for the fighters, while the skill displays come
  // back with an empty one.
  EXPECT_THAT(calls, ElementsAre("skills on {}", "fighters on {Player,Target}", "Player normal"));
  EXPECT_FALSE(HideFighterEvent::InEffect());
}

TEST_F(HidingEventsTest, NamesStayUpForOtherPlayersSkillsInABountyAndOutsideTheGame) {
  int stageType = static_cast<int>(pb::EStageType::STBounty);
  SceneHooks::Get().battle.stageType = [&] { return stageType; };
  ActObject names;
  PlayOn(names, Root(otherPlayer), "NameVisibleEvent");
  names.Update(1);
  EXPECT_THAT(calls, IsEmpty());
  // The stage is still a bounty; the local player's own skill hides the names there all the same.
  PlayOn(names, Root(player), "NameVisibleEvent");
  names.Update(0);
  EXPECT_TRUE(NameVisibleEvent::InEffect());
  names.Update(1);
  EXPECT_THAT(calls, ElementsAre("names off", "names on"));

  ActEventHooks::Get().battle = {};  // the act preview stage: no fighters to hide
  PlayOn(names, Root(player), "NameVisibleEvent");
  names.Update(0);
  EXPECT_FALSE(NameVisibleEvent::InEffect());
}

TEST_F(HidingEventsTest, VisibilityAndHiddenModelPartsComeBackAtTheStopWhenAsked) {
  engine::GameObject* mount = engine::GameObject::Create("t_back1", owner->transform());
  engine::GameObject* sword = engine::GameObject::Create("Sword", mount->transform());
  engine::GameObject* sheath = engine::GameObject::Create("Sheath", mount->transform());
  sheath->SetActive(false);
  Play(One("HideGameObjectEvent", R"("m_mount": "t_back1", "m_duration": 1)"));
  act.Update(0);
  EXPECT_FALSE(sword->activeSelf());
  act.Update(1);
  EXPECT_TRUE(sword->activeSelf());
  // The event restores what it hid itself, not every child of the mount.
  EXPECT_FALSE(sheath->activeSelf());                      // it was hidden before
  Play(One("HideGameObjectEvent", R"("m_duration": 0)"));  // no mount: it never triggers
  act.Update(0);
  EXPECT_FALSE(Event0<HideGameObjectEvent>().HasTriggered());

  for (bool revert : {true, false}) {
    // Names the failing pass of the loop in the test output.
    SCOPED_TRACE(revert);
    engine::GameObject* decoration = At("Decoration", {0, 0, 0});
    ActObject visible;
    Play(visible,
         One("VisibleEvent", std::string(R"("m_duration": 1, "m_revert": )") + (revert ? "true" : "false")),
         {}, 1, decoration);
    visible.Update(0);
    EXPECT_FALSE(decoration->activeSelf());
    visible.Update(1);
    EXPECT_EQ(decoration->activeSelf(), revert);
  }

  // A preview fighter's own visibility.
  bool previewVisible = true;
  // No value means that the object is no preview fighter; false means a preview fighter that is
  // hidden now.
  ActEventHooks::Get().preview.visible = [&](engine::GameObject& object) -> std::optional<bool> {
    if (&object != owner) return std::nullopt;
    return previewVisible;
  };
  ActEventHooks::Get().preview.setVisible = [&](engine::GameObject&, bool visible) {
    previewVisible = visible;
  };
  Play(One("VisibleEvent", R"("m_duration": 1)"));
  act.Update(0);
  EXPECT_FALSE(previewVisible);
  // The preview hook took the change, so the object itself must stay active.
  EXPECT_TRUE(owner->activeSelf());
  act.Update(1);
  EXPECT_TRUE(previewVisible);
}

}  // namespace
}  // namespace game
