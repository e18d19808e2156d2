/*
 * Checks that InstallPresentation wires the sound manager's seams and that the registered kinds
 * build their components from template text. The first test drives attach and clear through
 * ShellSeams; the second builds one tree with at least one node for each registered kind and reads
 * the components back by node name. Both call InstallPresentation first, since the seams and kinds
 * they use are set there.
 */
#include "apps/client/presentation.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/audio.h"
#include "engine/ui/ui_template.h"
#include "framework/audio/sound_manager.h"
#include "framework/graphics/graphics_manager.h"
#include "framework/render/screen_effects.h"
#include "framework/scene/mount_collect.h"
#include "framework/scene/scene_console.h"
#include "framework/scene/scene_debugger.h"
#include "game/shell/core/shell_seams.h"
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
  // The repeated call must find the manager already on the root and add no second one.
  seams.soundManager.attach(*root);
  ASSERT_EQ(root->GetComponents<Quillon::SoundManager>().size(), 1u);
  Quillon::SoundManager* manager = Quillon::SoundManager::Get();
  ASSERT_NE(manager, nullptr);

  Quillon::AudioBase* sound = root->AddComponent<Quillon::AudioBase>();
  // No trigger, so the explicit PlaySound below is what starts it.
  sound->trigger = Quillon::Trigger::None;
  sound->audioType = Quillon::AudioType::audio_Effet;
  sound->audioClip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 1});
  ASSERT_NE(sound->PlaySound(), nullptr);
  seams.soundManager.clear();
  // The sources are looked at one frame after the clear; nothing is claimed about the frame of the
  // call itself.
  RunFrames(1);
  EXPECT_TRUE(manager->Sources(Quillon::AudioType::audio_Effet).empty());
}

TEST_F(PresentationTest, TemplatesCarryThePresentationComponents) {
  InstallPresentation();
  // Indentation makes the lines below Town its children, and the word after the name picks the
  // registered kind.
  auto built = engine::ui::UiTemplate::Build(
      "Town\n"
      "  Settings graphicsmanager\n"
      "  Effects screeneffects\n"
      "  Crystal glow glowonly\n"
      "  Bell sound clip=bell length=2 type=scene trigger=enable volume=0.5 cd=3\n"
      "  Odd sound type=loud\n"
      "  Console sceneconsole\n"
      "  Debugger scenedebugger maxtimescale=8\n"
      "  Mounts mountcollect\n");
  // Stops the test here when the text does not build, before value() is asked of a failed result.
  ASSERT_TRUE(built) << built.error();
  engine::GameObject* town = built.value();
  EXPECT_NE(town->transform()->Find("Settings")->gameObject()->GetComponent<Quillon::GraphicsManager>(),
            nullptr);
  EXPECT_NE(town->transform()->Find("Effects")->gameObject()->GetComponent<Quillon::ScreenEffectsMgr>(),
            nullptr);
  EXPECT_TRUE(town->transform()
                  ->Find("Crystal")
                  ->gameObject()
                  ->GetComponent<Quillon::ScreenEffectGlow>()
                  ->m_RenderGlowOnly);
  auto* bell = town->transform()->Find("Bell")->gameObject()->GetComponent<Quillon::AudioBase>();
  EXPECT_EQ(bell->audioType, Quillon::AudioType::audio_Scene);
  EXPECT_EQ(bell->trigger, Quillon::Trigger::OnEnable);
  EXPECT_EQ(bell->audioClip->name, "bell");
  EXPECT_FLOAT_EQ(bell->audioClip->length, 2);
  EXPECT_FLOAT_EQ(bell->volume, 0.5f);
  EXPECT_FLOAT_EQ(bell->CD, 3);
  EXPECT_NE(town->transform()->Find("Console")->gameObject()->GetComponent<Quillon::SceneConsole>(), nullptr);
  EXPECT_FLOAT_EQ(town->transform()
                      ->Find("Debugger")
                      ->gameObject()
                      ->GetComponent<Quillon::SceneDebugger>()
                      ->m_MaxTimeScale,
                  8);
  EXPECT_NE(town->transform()->Find("Mounts")->gameObject()->GetComponent<Quillon::MountCollect>(), nullptr);
  // The word loud is not in the type table, so Named returns its fallback; this also pins audio_UI
  // as the type a new AudioBase starts with.
  EXPECT_EQ(town->transform()->Find("Odd")->gameObject()->GetComponent<Quillon::AudioBase>()->audioType,
            Quillon::AudioType::audio_UI);
}

}  // namespace
}  // namespace client
