#include "apps/client/presentation.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/audio.h"
#include "framework/audio/sound_manager.h"
#include "game/shell/shell_seams.h"
#include "game/testing/game_test.h"

namespace client {
namespace {

class PresentationTest : public game::testing::GameTest {};

TEST_F(PresentationTest, PreloadAttachesTheSoundManagerOnceAndTheScenesClearIt) {
  InstallPresentation();
  engine::GameObject* root = engine::GameObject::Create("Main");
  root->AddComponent<engine::AudioListener>();
  game::ShellSeams& seams = game::ShellSeams::Get();
  seams.soundManager.attach(*root);
  seams.soundManager.attach(*root);
  ASSERT_EQ(root->GetComponents<Quillon::SoundManager>().size(), 1u);
  Quillon::SoundManager* manager = Quillon::SoundManager::Get();
  ASSERT_NE(manager, nullptr);

  Quillon::AudioBase* sound = root->AddComponent<Quillon::AudioBase>();
  sound->trigger = Quillon::Trigger::None;
  sound->audioType = Quillon::AudioType::audio_Effet;
  sound->audioClip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 1});
  ASSERT_NE(sound->PlaySound(), nullptr);
  seams.soundManager.clear();
  RunFrames(1);
  EXPECT_TRUE(manager->Sources(Quillon::AudioType::audio_Effet).empty());
}

}  // namespace
}  // namespace client
