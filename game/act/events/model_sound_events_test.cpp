/*
 * Plays single act events through the fixture and checks what they do to the owner, its animators
 * and its audio components, while they run and after their stop. A test starts an act with Play,
 * puts assets made in memory into the event's handles, triggers the event with Update(0) and then
 * updates by enough time to reach the stop. What the stop destroys is checked after a further
 * frame. Calls into battle, preview and shell code go to lambdas on the hook objects, which record
 * the call or give the answer the case needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "framework/assets/asset_object.h"
#include "framework/audio/audio_base.h"
#include "framework/audio/sound_manager.h"
#include "game/act/events/act_event_hooks.h"
#include "game/act/events/model_events.h"
#include "game/act/events/sound_speech_events.h"
#include "game/act/events/testing/act_events_fixture.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_transform_mgr.h"
#include "game/scene/talk_bubble.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;

// Points the handle at an asset in memory: a resource, or a plain asset (a sound clip) without one.
void MemoryAsset(Quillon::ABObject& handle, const std::string& name,
                 std::shared_ptr<engine::Resource> resource = nullptr) {
  // The path is the bundle and the asset name joined by a comma, the same form as in the act JSON:
  // "Hit" gives "memory.bundle,Hit".
  handle.assetPath = "memory.bundle," + name;
  auto asset = std::make_shared<engine::Asset>(name, "memory.bundle", std::vector<std::uint8_t>());
  handle.SetObject(resource ? std::make_shared<Quillon::AssetObject>(asset, resource)
                            : std::make_shared<Quillon::AssetObject>(asset));
}

// Shares one animator on the owner between the model tests. The act, the owner and the Play
// helpers come from the fixture.
class ModelEventsTest : public testing::ActEventsFixture {
 protected:
  using Controller = std::shared_ptr<engine::AnimatorController>;

  // Plays a one-second event of that kind whose controller asset is `swap`: the owner's controllers while
  // it runs and after its stop.
  template <class Event>
  std::pair<Controller, Controller> AroundSwap(const std::string& kind, const std::string& name,
                                               const Controller& swap) {
    // The name is spliced between two raw strings, so "Swap" yields the path "memory.bundle,Swap".
    // The controller itself goes into the handle before the first update, because the event needs
    // it there to trigger.
    Play(One(kind, R"("m_animCtrlObj": {"assetPath": "memory.bundle,)" + name + R"("}, "m_duration": 1)"));
    MemoryAsset(Event0<Event>().m_animCtrlObj, name, swap);
    // Update(0) triggers the event at time 0 without moving the act on; Update(1) then reaches the
    // end of its one second, so the second controller read is the one left after the stop.
    act.Update(0);
    Controller during = animator->runtimeAnimatorController();
    act.Update(1);
    return {during, animator->runtimeAnimatorController()};
  }

  // The base fixture is constructed first, so its owner is already there for this initialiser.
  engine::Animator* animator = owner->AddComponent<engine::Animator>();
};

// Runs each row on a new animator and compares the full list of set bools and triggers, so a
// parameter switched on by mistake fails the row too. The names are shifted by one for deaths:
// "Die" sets the float "Die1" and "Die1" sets "Die2".
TEST_F(ModelEventsTest, AnAnimatorParameterEventDrivesItsRowOfParameters) {
  struct Case {
    std::string members;
    float speed;
    std::vector<std::string> on;  // the bools and triggers that are set afterwards
    std::vector<std::pair<std::string, float>> floats;
  };
  for (const Case& c : std::vector<Case>{
           {R"("m_animType": "Die1")", 1, {"Dead"}, {{"Die1", 0}, {"Die2", 1}, {"Die3", 0}}},
           {R"("m_animType": "Die")", 1, {"Dead"}, {{"Die1", 1}, {"Die2", 0}, {"Die3", 0}}},
           {R"("m_animType": "Skill3")", 1.5f, {"Attack", "Skill3"}, {{"AttackSpeedMultiplier", 1.5f}}},
           {R"("m_animType": "Hit")", 1, {"Hit"}, {}},
           {R"("m_animType": "Custom", "m_paramName": "Speed", "m_floatParam": 2.5)",
            1,
            {},
            {{"Speed", 2.5f}}},
           {R"("m_animType": "Custom", "m_paramType": "Trigger", "m_paramName": "Wave")", 1, {"Wave"}, {}},
       }) {
    SCOPED_TRACE(c.members);
    // Parameters set by the previous row would otherwise show up in this one. The old animator has
    // to go at once, since the event drives the first animator it finds under the owner.
    engine::Object::DestroyImmediate(animator);
    animator = owner->AddComponent<engine::Animator>();
    Play(One("AnimatorParamEvent", c.members), {}, c.speed);
    act.Update(0);
    std::vector<std::string> on;
    for (const auto& parameter : animator->parameters()) {
      // Floats are compared separately below. Triggers are read through GetBool like bools, so a
      // fired trigger that is still pending counts as on.
      if (parameter.type != engine::AnimatorControllerParameterType::Float &&
          animator->GetBool(parameter.name))
        on.push_back(parameter.name);
    }
    // The comparison depends on order: "Attack" has to come before "Skill3" in the animator's
    // parameters.
    EXPECT_EQ(on, c.on);
    for (const auto& [name, value] : c.floats) EXPECT_FLOAT_EQ(animator->GetFloat(name), value) << name;
  }
}

// Puts a second animator below the mount, so that the test can tell the mount's animator from the
// owner's. "Aim" goes from true at the trigger to false at the stop.
TEST_F(ModelEventsTest, ACustomBoolTakesTheOppositeAtTheStopWhenAsked) {
  engine::GameObject* mount = engine::GameObject::Create("t_rpalm", owner->transform());
  auto* held = engine::GameObject::Create("Gun", mount->transform())->AddComponent<engine::Animator>();
  Play(One("AnimatorParamEvent", R"("m_animType": "Custom", "m_paramType": "Bool", "m_paramName": "Aim",
                                     "m_boolParam": true, "m_invertValueOnStop": true, "m_mount": "t_rpalm",
                                     "m_duration": 1)"));
  act.Update(0);
  EXPECT_TRUE(held->GetBool("Aim"));
  EXPECT_FALSE(animator->GetBool("Aim"));  // the animator under the mount
  act.Update(1);
  EXPECT_FALSE(held->GetBool("Aim"));
}

// Runs the whole cycle of a weapon change on a hero: two weapons on two mounts, a controller swap
// and the return of all of it. The act plays at speed 2, which shows both in the animator's
// multiplier and in the time to the stop.
TEST_F(ModelEventsTest, AWeaponChangeHidesWhatHangsOnBothMountsForItsWeaponsAndPutsItAllBack) {
  auto hero = std::make_shared<BaseEntity>();
  owner->AddComponent<EntityProxy>()->setOwner(hero.get());
  std::vector<std::string> calls;
  auto& battle = ActEventHooks::Get().battle;
  // With no player behind the entity and isHero true for it, the event has to treat the owner as a
  // hero.
  battle.playerOf = [](BaseEntity&) -> BaseEntity* { return nullptr; };
  battle.isHero = [&](BaseEntity& fighter) { return &fighter == hero.get(); };
  battle.setHideWeaponInAct = [&](BaseEntity&, bool hide) { calls.push_back(hide ? "hide" : "show"); };

  auto own = std::make_shared<engine::AnimatorController>("Own");
  own->AddLayer("Base").AddState("stand");
  animator->setRuntimeAnimatorController(own);
  auto act2 = std::make_shared<engine::AnimatorController>("Twin");
  act2->AddLayer("Base").AddState("male").AddState("female");

  std::vector<engine::GameObject*> mounts, held;
  for (const char* name : {"t_lpalm", "t_rpalm"}) {
    mounts.push_back(engine::GameObject::Create(name, owner->transform()));
    // The third letter of the name picks the side: "t_lpalm" goes to x = -1 and "t_rpalm" to x =
    // 1. The weapon position checked later, (1, 1, 0), is that of the second mount.
    mounts.back()->transform()->setLocalPosition({name[2] == 'l' ? -1.0f : 1.0f, 1, 0});
    held.push_back(engine::GameObject::Create("Fist", mounts.back()->transform()));
  }
  Play(One("ChangeWeaponEvent", R"("m_weaponPrefab1": {"assetPath": "fx.bundle,Knife"}, "m_mount1": "t_lpalm",
                                    "m_weaponPrefab2": {"assetPath": "fx.bundle,Knife"}, "m_mount2": "t_rpalm",
                                    "m_animCtrlObj": {"assetPath": "memory.bundle,Twin"}, "m_duration": 1)"),
       {}, 2);
  // Each of the two handles needs its own template, although both name the same prefab.
  Template(Event0<ChangeWeaponEvent>().m_weaponPrefab1, "Knife");
  Template(Event0<ChangeWeaponEvent>().m_weaponPrefab2, "Knife");
  MemoryAsset(Event0<ChangeWeaponEvent>().m_animCtrlObj, "Twin", act2);
  act.Update(0);
  EXPECT_THAT(calls, ElementsAre("hide"));
  for (engine::GameObject* fist : held) EXPECT_FALSE(fist->activeSelf());
  const std::vector<engine::GameObject*> weapons = Event0<ChangeWeaponEvent>().Weapons();
  ASSERT_EQ(weapons.size(), 2u);
  EXPECT_EQ(weapons[0]->transform()->parent(), mounts[0]->transform());
  EXPECT_EQ(weapons[1]->transform()->position(), engine::Vector3(1, 1, 0));
  EXPECT_EQ(animator->runtimeAnimatorController(), act2);
  // The controller has both a "male" and a "female" state, so this checks the choice between them
  // for this hero.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("male"));
  EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeedMultiplier"), 2);

  // Half a second at speed 2 is one second of act time, the full duration of the event, so this
  // update brings the stop.
  act.Update(0.5f);
  EXPECT_THAT(calls, ElementsAre("hide", "show"));
  for (engine::GameObject* fist : held) EXPECT_TRUE(fist->activeSelf());
  EXPECT_TRUE(Event0<ChangeWeaponEvent>().Weapons().empty());
  // The weapon list is empty right after the stop, but the models leave their mounts with the next
  // frame. The one child then left on each mount is its "Fist".
  RunFrames(1);
  for (engine::GameObject* mount : mounts) EXPECT_EQ(mount->transform()->childCount(), 1);
  EXPECT_EQ(animator->runtimeAnimatorController(), own);  // a hero gets its own back
}

TEST_F(ModelEventsTest, AWeaponChangeGivesNoControllerBackToAMonsterOrAPlainObject) {
  auto& battle = ActEventHooks::Get().battle;
  battle.playerOf = [](BaseEntity&) -> BaseEntity* { return nullptr; };
  battle.isHero = [](BaseEntity&) { return false; };
  // The hook itself reports the failure, so hiding weapons for an owner that is no fighter is
  // caught at whatever point it happens.
  battle.setHideWeaponInAct = [](BaseEntity&, bool) { ADD_FAILURE() << "only fighters with weapons"; };
  auto own = std::make_shared<engine::AnimatorController>("Own");
  auto act2 = std::make_shared<engine::AnimatorController>("Twin");
  act2->AddLayer("Base").AddState("male");
  auto monster = std::make_shared<BaseEntity>();
  // The plain object has to come first: the proxy added in the second round stays on the owner.
  // The controller is set back to "Own" in each round because the round before has swapped it.
  for (const bool entity : {false, true}) {
    SCOPED_TRACE(entity);
    if (entity) owner->AddComponent<EntityProxy>()->setOwner(monster.get());
    animator->setRuntimeAnimatorController(own);
    EXPECT_EQ(AroundSwap<ChangeWeaponEvent>("ChangeWeaponEvent", "Twin", act2), std::make_pair(act2, act2));
  }
}

// Both animators share one controller, so a state of the upper one also exists on the knife.
// Nobody calls MatchToParent here: the component has to find the animator above it by itself
// within the two frames.
TEST_F(ModelEventsTest, AHeldModelPlaysTheStateOfTheAnimatorAboveIt) {
  auto shared = std::make_shared<engine::AnimatorController>("Shared");
  shared->AddLayer("Base").AddState("stand", 1, true).AddState("attack", 2);
  animator->setRuntimeAnimatorController(shared);
  engine::GameObject* knife = engine::GameObject::Create("Knife", owner->transform());
  knife->AddComponent<engine::Animator>()->setRuntimeAnimatorController(shared);
  knife->AddComponent<MatchAnimatorState>();
  animator->Play("attack", 0, 0.25f);
  RunFrames(2);
  const auto state = knife->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("attack"));
  EXPECT_NEAR(state.normalizedTime, animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);
}

TEST_F(ModelEventsTest, AnAnimatorChangeHoldsForTheEventAndNeedsItsController) {
  auto own = std::make_shared<engine::AnimatorController>("Own");
  animator->setRuntimeAnimatorController(own);
  auto swap = std::make_shared<engine::AnimatorController>("Swap");
  EXPECT_EQ(AroundSwap<ChangeAnimatorEvent>("ChangeAnimatorEvent", "Swap", swap), std::make_pair(swap, own));

  // No asset is named this time, so the event stays untriggered even after an update that reaches
  // its start.
  Play(One("ChangeAnimatorEvent", R"("m_duration": 0)"));
  act.Update(0);
  EXPECT_FALSE(Event0<ChangeAnimatorEvent>().HasTriggered());
}

// Covers sounds with and without a sound manager in the scene, and the talk bubble of a preview
// fighter.
class SoundEventsTest : public testing::ActEventsFixture {
 protected:
  // std::to_string writes 0.5 as "0.500000", which is still a valid JSON number. The clip is a
  // plain asset without a resource, which is enough for its name to be recorded as played.
  void PlaySound(float volume) {
    Play(One("AudioEvent",
             R"("m_audioClip": {"assetPath": "memory.bundle,Hit"}, "m_pitch": 1.2, "m_volume": )" +
                 std::to_string(volume) + R"(, "m_duration": 1)"));
    MemoryAsset(Event0<AudioEvent>().m_audioClip, "Hit");
    act.Update(0);
  }
};

TEST_F(SoundEventsTest, OutsideTheGameTheOwnerPlaysItsOwnSourceUntilTheStop) {
  PlaySound(0.5f);
  engine::AudioSource* source = Event0<AudioEvent>().Source();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject(), owner);
  ASSERT_EQ(source->played().size(), 1u);  // a clip of no known length: played, and over at once
  EXPECT_EQ(source->played()[0].clip, "Hit");
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
  EXPECT_EQ(source->clip()->name, "Hit");
  act.Update(1);
  RunFrames(1);
  EXPECT_EQ(owner->GetComponent<engine::AudioSource>(), nullptr);

  // The error is expected from Play itself, before an update. "Hero" in the text is the owner's
  // name.
  Play(One("AudioEvent", R"("m_duration": 0)"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "AudioEffect - AudioClip is null.(Hero)"));
}

// The first half plays at effects volume 0: no source is handed out, yet an AudioBase sits on the
// owner and has to be gone after the stop. The second half raises the volume to 1 and expects a
// source that plays the clip once.
TEST_F(SoundEventsTest, InTheGameASoundAtNoEffectsVolumePlaysNothingAndItsComponentStillGoes) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->setTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  auto* sounds = engine::GameObject::Create("Sounds")->AddComponent<Quillon::SoundManager>();
  RunFrames(1);
  sounds->SetFXVolume(0);
  PlaySound(1);
  EXPECT_EQ(Event0<AudioEvent>().Source(), nullptr);
  ASSERT_NE(owner->GetComponent<Quillon::AudioBase>(), nullptr);
  act.Update(1);
  RunFrames(1);
  EXPECT_EQ(owner->GetComponent<Quillon::AudioBase>(), nullptr);

  sounds->SetFXVolume(1);
  PlaySound(1);
  engine::AudioSource* source = Event0<AudioEvent>().Source();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->played().size(), 1u);
  EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
  // A weak reference is needed, because the source is destroyed below and a plain pointer could
  // not tell.
  engine::WeakRef<engine::AudioSource> pooled = source;
  act.Update(1);
  RunFrames(1);
  EXPECT_FALSE(pooled);  // the manager makes a new one when it needs one
}

TEST_F(SoundEventsTest, APreviewFightersBubbleShowsItsLineAndIsDestroyedAtTheStopInOrOutsideTheGame) {
  std::vector<std::string> lines;
  // The preview's bubble is made like the overlay's, so it carries a TalkBubble too.
  ActEventHooks::Get().preview.talkBubble = [&](engine::GameObject& on, const std::string& content) {
    lines.push_back(on.name() + ": " + content);
    engine::GameObject* made = engine::GameObject::Create("Bubble");
    made->AddComponent<TalkBubble>();
    return made;
  };
  ShellSeams::Get().updateManager.startCheck = [] {};  // the game's root stays at its start
  // The round outside the game comes first, since IsGaming turns true once the root is created and
  // the root is kept for the rest of the test.
  for (const bool gaming : {false, true}) {
    SCOPED_TRACE(gaming);
    if (gaming) Main::CreateRoot();
    ASSERT_EQ(Main::IsGaming(), gaming);
    // The hook writes to the same list in both rounds, so it is emptied before each play.
    lines.clear();
    Play(One("TalkBubbleEvent", R"("m_content": "attack_tip", "m_duration": 2)"));
    act.Update(0);
    EXPECT_THAT(lines, ElementsAre("Hero: attack_tip"));
    engine::WeakRef<engine::GameObject> bubble = Event0<TalkBubbleEvent>().Bubble();
    ASSERT_TRUE(bubble);
    // At 1.5 of 2 seconds the bubble still stands; the next 0.5 reaches the stop, and one more
    // frame lets its destruction take effect.
    act.Update(1.5f);
    EXPECT_TRUE(bubble);
    act.Update(0.5f);
    RunFrames(1);
    EXPECT_FALSE(bubble);
  }
}

}  // namespace
}  // namespace game
