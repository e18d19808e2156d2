/*
 * Exercises the sound manager together with the AudioBase components that feed it. The fixture
 * builds a tagged camera and then a manager, which sets itself up while it is being added. Tests
 * either pass sounds straight to PlaySound or let a control, a trigger or a collider click play
 * them, then inspect the sources and their record of plays. Frames moves time on and lets Start
 * calls and pending destruction happen.
 */
#include "framework/audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

std::shared_ptr<AudioClip> Clip(std::string name, float length = 1) {
  return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
}

class SoundManagerTest : public ::testing::Test, public FrameworkFixture {
 protected:
  SoundManagerTest() {
    // The camera must exist before the manager, whose Awake looks for a listener at once and,
    // finding none, adds one to this camera.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    m_manager = GameObject::Create("Root")->AddComponent<SoundManager>();
  }

  // A sound that no control plays.
  AudioBase* Sound(AudioType type, std::shared_ptr<AudioClip> clip, float volume = 1) {
    auto* sound = GameObject::Create("Sound")->AddComponent<AudioBase>();
    // Without a trigger neither a click nor enabling plays the sound, so the plays counted are
    // those a test asks for. It is set before any frame runs, so Start adds no button.
    sound->trigger = Trigger::None;
    sound->audioType = type;
    sound->audioClip = std::move(clip);
    sound->volume = volume;
    return sound;
  }

  // Belongs to the Root object; the fixture does not delete it.
  SoundManager* m_manager;
};

TEST_F(SoundManagerTest, SetsItselfUpOnTheMainCamerasNewListener) {
  ASSERT_TRUE(m_manager->inited());
  EXPECT_EQ(SoundManager::Get(), m_manager);
  EXPECT_TRUE(SoundManager::GameMode());
  ASSERT_NE(SoundManager::mListener(), nullptr);
  EXPECT_EQ(SoundManager::mListener()->gameObject()->name(), "Main Camera");
  ASSERT_NE(m_manager->m_BGM(), nullptr);
  EXPECT_TRUE(m_manager->m_BGM()->loop());
  EXPECT_EQ(m_manager->m_BGM()->priority(), 50);
}

TEST_F(SoundManagerTest, WithoutAnyListenerNothingPlaysAndSetUpIsTriedAgain) {
  // Takes the camera and the listener on it away at once, so the second manager's Awake finds
  // neither a listener nor a camera to put one on.
  loop.world().DestroyImmediate(GameObject::Find("Main Camera"));
  auto* manager = GameObject::Create("Other")->AddComponent<SoundManager>();
  EXPECT_FALSE(manager->inited());
  EXPECT_EQ(manager->PlaySound(Sound(AudioType::audio_UI, Clip("click"))), nullptr);

  GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  // The same kind of call now succeeds, because PlaySound runs the set-up again and finds the new
  // listener.
  EXPECT_NE(manager->PlaySound(Sound(AudioType::audio_UI, Clip("click"))), nullptr);
  EXPECT_TRUE(manager->inited());
}

TEST_F(SoundManagerTest, ShortSoundsReuseTheFirstIdleSourceOfTheirKind) {
  AudioSource* first = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("hit", 1)));
  AudioSource* second = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("slash", 3)));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // the first still plays
  EXPECT_EQ(m_manager->Sources(AudioType::audio_Effet).size(), 2u);

  // Three frames of 0.6 seconds make 1.8, which lies between the clip lengths of 1 and 3.
  Frames(3, 0.6);  // the hit has ended, the slash has not
  AudioSource* third = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("hit", 1)));
  EXPECT_EQ(third, first);
  EXPECT_EQ(m_manager->Sources(AudioType::audio_Effet).size(), 2u);
  // Kinds have pools of their own.
  EXPECT_NE(m_manager->PlaySound(Sound(AudioType::audio_UI, Clip("click"))), first);
  EXPECT_EQ(m_manager->Sources(AudioType::audio_UI).size(), 1u);
  // Both plays of the hit were made on this source; the click went to a source in the other pool.
  EXPECT_THAT(first->played(), ::testing::SizeIs(2));
  EXPECT_TRUE(first->played().back().oneShot);
}

TEST_F(SoundManagerTest, TheSameMusicGoesOnAndAnotherReplacesItOnTheOneSource) {
  AudioSource* music = m_manager->PlaySound(Sound(AudioType::audio_BGM, Clip("town", 60)));
  ASSERT_EQ(music, m_manager->m_BGM());
  EXPECT_TRUE(music->isPlaying());
  // The different own volume shows whether a refused call touches the source: 0.2 would appear if
  // it did.
  EXPECT_EQ(m_manager->PlaySound(Sound(AudioType::audio_BGM, Clip("town", 60), 0.2f)), nullptr);
  EXPECT_FLOAT_EQ(music->volume(), 1);  // not reapplied

  EXPECT_EQ(m_manager->PlaySound(Sound(AudioType::audio_BGM, Clip("battle", 60))), music);
  EXPECT_EQ(music->clip()->name, "battle");
  // Town and battle; the refused second request for town left no record.
  EXPECT_THAT(music->played(), ::testing::SizeIs(2));
}

TEST_F(SoundManagerTest, NothingPlaysAtOrBelowTheAudibleThreshold) {
  struct Case {
    float ownVolume;
    float effectsVolume;
    bool plays;
  };
  // The products are 0.01, 0.0105, 0.01, 0.011 and 0. Only 0.0105 and 0.011 are above the limit of
  // 0.01, whichever of the two factors makes the product small.
  for (const Case& c : {Case{0.5f, 0.02f, false}, Case{0.5f, 0.021f, true}, Case{0.01f, 1, false},
                        Case{0.011f, 1, true}, Case{1, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.ownVolume << " x " << c.effectsVolume);
    m_manager->SetFXVolume(c.effectsVolume);
    AudioSource* source = m_manager->PlaySound(Sound(AudioType::audio_UI, Clip("click", 0), c.ownVolume));
    EXPECT_EQ(source != nullptr, c.plays);
    if (source) {
      EXPECT_FLOAT_EQ(source->volume(), c.ownVolume * c.effectsVolume);
    }
  }
  EXPECT_EQ(m_manager->PlaySound(Sound(AudioType::audio_UI, nullptr)), nullptr);
}

TEST_F(SoundManagerTest, AnEffectsVolumeChangeKeepsEachSoundsOwnVolume) {
  AudioSource* loud = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("boom", 5), 1));
  AudioSource* soft = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("step", 5), 0.5f));
  // Changes the setting while both sounds are still playing, so their sources have to be rescaled:
  // 1 times 0.4 and 0.5 times 0.4.
  m_manager->SetFXVolume(0.4f);
  EXPECT_FLOAT_EQ(loud->volume(), 0.4f);
  EXPECT_FLOAT_EQ(soft->volume(), 0.2f);
  // The music plays at the music volume itself.
  m_manager->PlaySound(Sound(AudioType::audio_BGM, Clip("town", 60), 0.5f));
  m_manager->SetBGMVolume(0.3f);
  // Would be 0.15 if the music's own volume of 0.5 were kept as it is for short sounds.
  EXPECT_FLOAT_EQ(m_manager->m_BGM()->volume(), 0.3f);
}

TEST_F(SoundManagerTest, MuteAndPitchSettings) {
  AudioSource* effect = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("hit", 5)));
  m_manager->SetFXMute(true);
  EXPECT_TRUE(effect->mute());
  // Changed behind the manager's back, so that a second pass over the sources would be visible as
  // a muted source.
  effect->setMute(false);
  m_manager->SetFXMute(true);  // already set: nothing changes
  EXPECT_FALSE(effect->mute());
  m_manager->SetBGMMute(true);
  EXPECT_TRUE(m_manager->m_BGM()->mute());

  m_manager->SetPitch(2);
  EXPECT_FLOAT_EQ(effect->pitch(), 2);
  EXPECT_FLOAT_EQ(m_manager->m_BGM()->pitch(), 2);
  // The first effect lasts 5 seconds and no frame has run, so it is still busy and a new source
  // has to be made.
  AudioSource* fresh = m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("slash")));
  ASSERT_NE(fresh, effect);
  // SetPitch changes live sources but not the stored setting, which is still 1.
  EXPECT_FLOAT_EQ(fresh->pitch(), 1);  // the setting's pitch
  EXPECT_TRUE(fresh->mute());          // and its mute: muted sources play silently
}

TEST_F(SoundManagerTest, ClearDestroysThePooledSourcesAndKeepsTheMusic) {
  m_manager->PlaySound(Sound(AudioType::audio_Effet, Clip("hit")));
  m_manager->PlaySound(Sound(AudioType::audio_UI, Clip("click")));
  m_manager->Clear();
  // Destruction takes effect with the frame. The pool is already empty after Clear; it is the
  // component list of the object that needs the wait.
  Frames(1);
  EXPECT_THAT(m_manager->Sources(AudioType::audio_Effet), ::testing::IsEmpty());
  EXPECT_THAT(m_manager->gameObject()->GetComponents<AudioSource>(),
              ::testing::ElementsAre(m_manager->m_BGM()));
}

TEST_F(SoundManagerTest, AClickSoundWiresItselfToTheControlOnItsObject) {
  GameObject* plain = GameObject::Create("Plain");
  auto* sound = plain->AddComponent<AudioBase>();
  // The trigger and kind keep their defaults, an interface click, which is the combination that
  // Start wires.
  sound->audioClip = Clip("click", 0);
  GameObject* withToggle = GameObject::Create("Toggle");
  auto* toggle = withToggle->AddComponent<engine::ui::Toggle>();
  auto* toggleSound = withToggle->AddComponent<AudioBase>();
  toggleSound->audioClip = Clip("tick", 0);
  GameObject* withSlider = GameObject::Create("Slider");
  auto* slider = withSlider->AddComponent<engine::ui::Slider>();
  withSlider->AddComponent<AudioBase>()->audioClip = Clip("slide", 0);
  // Runs the Start calls, which find the toggle and the slider and add a button to the plain
  // object.
  Frames(1);

  auto* added = plain->GetComponent<engine::ui::Button>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(sound->eventTrigger(), added);
  added->OnPointerClick({});
  toggle->setIsOn(true);
  toggle->setIsOn(false);  // turning off plays nothing
  slider->setValue(0.5f);
  std::vector<std::string> played;
  // Collects the plays over the whole pool, because a source that is idle again may serve several
  // of the controls. The order is left open for the same reason.
  for (AudioSource* source : m_manager->Sources(AudioType::audio_UI)) {
    for (const auto& one : source->played()) played.push_back(one.clip);
  }
  EXPECT_THAT(played, ::testing::UnorderedElementsAre("click", "tick", "slide"));

  // A control it added goes with it; one it found stays with the object.
  engine::Object::Destroy(sound);
  engine::Object::Destroy(toggleSound);
  Frames(1);
  EXPECT_EQ(plain->GetComponent<engine::ui::Button>(), nullptr);
  EXPECT_EQ(withToggle->GetComponent<engine::ui::Toggle>(), toggle);
}

TEST_F(SoundManagerTest, TheCooldownCountsRealTime) {
  auto* sound = GameObject::Create("Button")->AddComponent<AudioBase>();
  sound->audioClip = Clip("click", 0);
  sound->CD = 1;
  // These frames also run Start, which adds the button fetched below. With a last play time of 0
  // and a cooldown of 1, a click in the first second would be refused.
  Frames(2, 1.0);  // the last play counts from start-up
  auto* button = sound->GetComponent<engine::ui::Button>();
  // Sums over all sources, so the count does not depend on whether the second click reuses the
  // first source.
  auto plays = [&] {
    std::size_t count = 0;
    for (AudioSource* source : m_manager->Sources(AudioType::audio_UI)) count += source->played().size();
    return count;
  };
  button->OnPointerClick({});
  Frames(1, 0.5);
  button->OnPointerClick({});  // within the second
  EXPECT_EQ(plays(), 1u);
  // Two more half seconds make 1.5 since the first click. The refused click did not move the last
  // play time, so the cooldown of 1 is over.
  Frames(2, 0.5);
  button->OnPointerClick({});
  EXPECT_EQ(plays(), 2u);
}

TEST_F(SoundManagerTest, EnableAndDisableTriggersAndSceneClicks) {
  GameObject* object = GameObject::Create("Chest");
  // Keeps OnEnable from running while the components still have their default triggers; it runs at
  // the activation below, when all three are filled in.
  object->SetActive(false);
  auto* onEnable = object->AddComponent<AudioBase>();
  onEnable->trigger = Trigger::OnEnable;
  onEnable->audioType = AudioType::audio_Scene;
  onEnable->audioClip = Clip("open", 0);
  auto* onDisable = object->AddComponent<AudioBase>();
  onDisable->trigger = Trigger::OnDisable;
  onDisable->audioType = AudioType::audio_Scene;
  onDisable->audioClip = Clip("close", 0);
  auto* onClick = object->AddComponent<AudioBase>();
  onClick->audioType = AudioType::audio_Scene;
  onClick->audioClip = Clip("knock", 0);

  object->SetActive(true);
  // Stands in for the engine's call; a scene sound of trigger OnClick plays here without any
  // control.
  onClick->OnMouseUpAsButton();
  object->SetActive(false);
  std::vector<std::string> played;
  for (AudioSource* source : m_manager->Sources(AudioType::audio_Scene)) {
    for (const auto& one : source->played()) played.push_back(one.clip);
  }
  // Each sound appears once, so every component reacted to its own trigger and ignored the other
  // two events.
  EXPECT_THAT(played, ::testing::ElementsAre("open", "knock", "close"));
  EXPECT_EQ(onClick->eventTrigger(), nullptr);  // only interface clicks wire a control
}

}  // namespace
}  // namespace Quillon
