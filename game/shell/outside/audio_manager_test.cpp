#include "game/shell/outside/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_object.h"
#include "engine/media/audio.h"
#include "engine/testing/build_paths.h"
#include "framework/assets/asset_loader.h"
#include "framework/audio/sound_manager.h"
#include "game/shell/core/shell_seams.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

// The sample content's sound bundle, a root with the asset loader and the sound manager, and a listener.
class AudioManagerTest : public testing::GameTest {
 protected:
  AudioManagerTest() {
    std::filesystem::copy(build_paths::kSampleContentDir, m_folder.Shipped(),
                          std::filesystem::copy_options::recursive);
    ShellSeams::Get().soundBundleOf = [](const std::string&) { return std::string("sound.bundle"); };
    engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
    engine::GameObject* root = engine::GameObject::Create("Main");
    root->AddComponent<Quillon::AssetLoader>();
    m_sound = root->AddComponent<Quillon::SoundManager>();
    RunFrames(1);
  }
  ~AudioManagerTest() override { Quillon::AssetLoader::Clearup(); }

  AudioManager& audio() { return AudioManager::Instance(); }
  // Lets the background loads finish.
  void Settle() { RunFrames(5); }
  int MusicPlays() const {
    return m_sound->m_BGM() ? static_cast<int>(m_sound->m_BGM()->played().size()) : 0;
  }

  Quillon::SoundManager* m_sound;
};

TEST_F(AudioManagerTest, TheSameMusicDoesNotRestartAndAStopLetsItPlayAgain) {
  audio().PlayBgm("Town", 0.5f);
  Settle();
  ASSERT_NE(audio().bgmClip(), nullptr);
  EXPECT_EQ(MusicPlays(), 1);
  EXPECT_FLOAT_EQ(m_sound->m_BGMSetting().volume, 0.5f);
  audio().PlayBgm("Town", 0.5f);
  Settle();
  EXPECT_EQ(MusicPlays(), 1);
  audio().StopBgm();
  EXPECT_EQ(audio().curBgm(), "");
  EXPECT_EQ(audio().bgmClip(), nullptr);
  EXPECT_FALSE(m_sound->m_BGM()->isPlaying());
  audio().PlayBgm("Town", -1);
  Settle();
  EXPECT_EQ(MusicPlays(), 2);
  EXPECT_FLOAT_EQ(m_sound->m_BGMSetting().volume, 0.5f);  // -1 keeps the music volume
}

TEST_F(AudioManagerTest, MusicThatLoadsWhilePausedStartsPaused) {
  audio().PauseBgm();
  audio().PlayBgm("Town", -1);
  Settle();
  ASSERT_NE(m_sound->m_BGM(), nullptr);
  EXPECT_TRUE(m_sound->m_BGM()->paused());
  audio().ContinueBgm();
  EXPECT_TRUE(m_sound->m_BGM()->isPlaying());
}

TEST_F(AudioManagerTest, AMusicLoadOvertakenByAStopIsNotPlayed) {
  audio().PlayBgm("Town", -1);
  audio().StopBgm();
  Settle();
  EXPECT_EQ(MusicPlays(), 0);
  EXPECT_EQ(audio().bgmClip(), nullptr);
}

TEST_F(AudioManagerTest, EffectsPlayOnTheirOwnerAndOnlySoundClipsArePlayed) {
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  audio().PlayAudio("Click", hero, Quillon::AudioType::audio_UI);
  audio().PlayAudio("", hero, Quillon::AudioType::audio_UI);
  audio().PlayAudio("Click", nullptr, Quillon::AudioType::audio_UI);
  Settle();
  auto* source = hero->GetComponent<Quillon::AudioBase>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->audioType, Quillon::AudioType::audio_Effet);
  ASSERT_NE(source->audioClip, nullptr);
  EXPECT_EQ(source->audioClip->name, "Click");
  EXPECT_TRUE(IsSoundClipAsset("sound/Click.ogg"));
  EXPECT_FALSE(IsSoundClipAsset("ui/Login.txt"));
}

}  // namespace
}  // namespace game
