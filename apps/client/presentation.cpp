/*
 * Connects the shell and the UI to the sound manager and the loading screen, and teaches the
 * template builder to turn nodes into framework components. The seam functions keep no pointers:
 * clearing, showing and asking for visibility look up the current instance on each call, and do
 * nothing or answer false while there is none. A registered kind receives the new object with its
 * template node, adds its component and copies over what the node sets.
 */
#include "apps/client/presentation.h"

#include <map>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "framework/audio/sound_manager.h"
#include "framework/graphics/graphics_manager.h"
#include "framework/render/screen_effects.h"
#include "framework/scene/mount_collect.h"
#include "framework/scene/scene_console.h"
#include "framework/scene/scene_debugger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/shell/updater/scene_loading.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/ui_services.h"

namespace client {

namespace {

using engine::GameObject;
using engine::ui::TemplateNode;
using engine::ui::UiTemplate;

// Turns a word of the node into an enum value by exact, case-sensitive match; a word outside the
// table gives the fallback instead of an error. With type=loud the lookup fails and the sound
// keeps the type it was created with.
template <class E>
E Named(const TemplateNode& node, const char* key, const std::map<std::string, E>& names, E fallback) {
  auto found = names.find(node.Get(key));
  return found == names.end() ? fallback : found->second;
}

void MakeSound(GameObject& object, const TemplateNode& node) {
  using Quillon::AudioType;
  using Quillon::Trigger;
  // Added before anything is read, because the component's own initial values are the fallbacks
  // for the attributes below.
  auto* sound = object.AddComponent<Quillon::AudioBase>();
  sound->audioType = Named<AudioType>(node, "type",
                                      {{"ui", AudioType::audio_UI},
                                       {"scene", AudioType::audio_Scene},
                                       {"effect", AudioType::audio_Effet},
                                       {"music", AudioType::audio_BGM}},
                                      sound->audioType);
  sound->trigger = Named<Trigger>(node, "trigger",
                                  {{"click", Trigger::OnClick},
                                   {"enable", Trigger::OnEnable},
                                   {"disable", Trigger::OnDisable},
                                   {"none", Trigger::None}},
                                  sound->trigger);
  // Without a clip the component's audioClip stays as it was; a clip without a length gets 0
  // seconds.
  if (node.Has("clip"))
    sound->audioClip =
        std::make_shared<engine::AudioClip>(engine::AudioClip{node.Get("clip"), node.GetFloat("length", 0)});
  sound->volume = node.GetFloat("volume", sound->volume);
  sound->CD = node.GetFloat("cd", sound->CD);
}

}  // namespace

void InstallLoadingScreen() {
  game::SceneLoading::CreateBuiltIn();
  game::ShellSeams& seams = game::ShellSeams::Get();
  seams.sceneLoading.loadNewLoading = [] {
    game::SceneLoading::LoadNewLoading(
        game::AssetLoaderEx::GetBundleName(game::SceneLoading::kAssetName, game::BundleType::Panel));
  };
  seams.sceneLoading.show = [](bool visible, float progressCeiling) {
    if (game::SceneLoading* screen = game::SceneLoading::Instance()) screen->Show(visible, progressCeiling);
  };
  game::Services().loadingVisible = [] {
    const game::SceneLoading* screen = game::SceneLoading::Instance();
    return screen && screen->Visible();
  };
}

void InstallPresentation() {
  game::ShellSeams& seams = game::ShellSeams::Get();
  // Attaching twice to one root leaves a single manager, but the mute settings are applied on both
  // calls.
  seams.soundManager.attach = [](GameObject& root) {
    if (!root.GetComponent<Quillon::SoundManager>()) root.AddComponent<Quillon::SoundManager>();
    // The stored mute settings reach the new manager.
    game::GameSettingManager& settings = game::GameSettingManager::Instance();
    // Storing a value over itself looks idle, yet the setter is what carries it to the manager, so
    // both calls must follow AddComponent.
    settings.SetBgmMute(settings.BgmMute());
    settings.SetSoundEffectMute(settings.SoundEffectMute());
  };
  seams.soundManager.clear = [] {
    if (Quillon::SoundManager* manager = Quillon::SoundManager::Get()) manager->Clear();
  };

  UiTemplate::RegisterKind("sound", &MakeSound);
  UiTemplate::RegisterKind("graphicsmanager", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<Quillon::GraphicsManager>();
  });
  UiTemplate::RegisterKind("screeneffects", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<Quillon::ScreenEffectsMgr>();
  });
  UiTemplate::RegisterKind("glow", [](GameObject& object, const TemplateNode& node) {
    // A bare word on the node: present gives true, absent gives false, whatever the component
    // started with.
    object.AddComponent<Quillon::ScreenEffectGlow>()->m_RenderGlowOnly = node.Has("glowonly");
  });
  UiTemplate::RegisterKind("sceneconsole", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<Quillon::SceneConsole>();
  });
  UiTemplate::RegisterKind("scenedebugger", [](GameObject& object, const TemplateNode& node) {
    auto* debugger = object.AddComponent<Quillon::SceneDebugger>();
    // Either bound may stand alone: with maxtimescale=8 the minimum keeps the component's value.
    debugger->m_MinTimeScale = node.GetFloat("mintimescale", debugger->m_MinTimeScale);
    debugger->m_MaxTimeScale = node.GetFloat("maxtimescale", debugger->m_MaxTimeScale);
  });
  UiTemplate::RegisterKind("mountcollect", [](GameObject& object, const TemplateNode&) {
    object.AddComponent<Quillon::MountCollect>();
  });
}

}  // namespace client
