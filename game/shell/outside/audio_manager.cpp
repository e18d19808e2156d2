#include "game/shell/outside/audio_manager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/game_object.h"
#include "engine/media/audio.h"
#include "engine/singleton.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/instance_cache.h"
#include "framework/audio/sound_manager.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"

namespace game {
namespace {

Quillon::AudioBase* SourceOn(engine::GameObject& object, Quillon::AudioType kind) {
  Quillon::AudioBase* source = object.GetComponent<Quillon::AudioBase>();
  if (!source) {
    source = object.AddComponent<Quillon::AudioBase>();
    source->audioType = kind;
  }
  return source;
}

// The client's root, which also carries the sound manager; without a root (tools, tests), the sound
// manager's object.
engine::GameObject* RootObject() {
  if (Main* root = Main::Instance()) return root->gameObject();
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get()) return sound->gameObject();
  return nullptr;
}

}  // namespace

bool IsSoundClipAsset(const std::string& assetName) {
  static constexpr std::array<std::string_view, 4> kExtensions = {".ogg", ".wav", ".mp3", ".clip"};
  return std::any_of(kExtensions.begin(), kExtensions.end(),
                     [&](std::string_view extension) { return assetName.ends_with(extension); });
}

AudioManager& AudioManager::Instance() { return engine::Singleton<AudioManager>::Instance(); }

void AudioManager::Reset() {
  StopBgm();
  m_isPauseBGM = false;
}

void AudioManager::PlayMapBgm() {
  const auto& currentMapMusic = ShellSeams::Get().sceneModule.currentMapMusic;
  if (!currentMapMusic) return;
  if (const auto music = currentMapMusic()) PlayBgm(music->first, music->second);
}

void AudioManager::PlayBgm(const std::string& music, float volume) {
  if (music.empty() || music == m_curBgm) return;
  if (m_bgmAsset) Quillon::InstanceCache::Release(m_bgmAsset.get());
  m_bgmAsset.reset();
  m_bgmAc.reset();
  m_curBgm = music;
  engine::WeakRef<engine::GameObject> rootObject = RootObject();
  if (!rootObject) return;
  const int request = ++m_bgmRequest;
  LoadAudioClip(
      music,
      [this, rootObject, request, volume](std::shared_ptr<engine::AudioClip> clip, Quillon::AssetRef asset) {
        // A load overtaken by another PlayBgm or a StopBgm is not played.
        engine::GameObject* object = rootObject.Get();
        if (request != m_bgmRequest || !object) return;
        m_bgmAc = clip;
        m_bgmAsset = asset;
        Quillon::InstanceCache::Retain(asset.get());
        Quillon::AudioBase* source = SourceOn(*object, Quillon::AudioType::audio_BGM);
        source->audioClip = clip;
        Quillon::SoundManager* sound = Quillon::SoundManager::Get();
        if (!sound) return;
        sound->PlaySound(source);
        if (volume != -1) sound->SetBGMVolume(volume);
        if (m_isPauseBGM) PauseBgm();
      },
      true);
}

void AudioManager::PauseBgm() {
  m_isPauseBGM = true;
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get())
    if (engine::AudioSource* music = sound->m_BGM()) music->Pause();
}

void AudioManager::ContinueBgm() {
  m_isPauseBGM = false;
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get())
    if (engine::AudioSource* music = sound->m_BGM()) music->UnPause();
}

void AudioManager::StopBgm() {
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get())
    if (engine::AudioSource* music = sound->m_BGM()) music->Stop();
  if (m_bgmAsset) Quillon::InstanceCache::Release(m_bgmAsset.get());
  m_bgmAsset.reset();
  m_bgmAc.reset();
  m_curBgm.clear();
  ++m_bgmRequest;
}

void AudioManager::PlayAudio(const std::string& assetName, engine::GameObject* owner,
                             Quillon::AudioType type) {
  (void)type;  // the owner's sound is always an effect
  if (assetName.empty() || !owner) return;
  Quillon::AudioBase* source = SourceOn(*owner, Quillon::AudioType::audio_Effet);
  engine::WeakRef<Quillon::AudioBase> target = source;
  LoadAudioClip(
      assetName,
      [target](std::shared_ptr<engine::AudioClip> clip, Quillon::AssetRef) {
        Quillon::AudioBase* alive = target.Get();
        if (!alive) return;
        alive->audioClip = std::move(clip);
        if (Quillon::SoundManager* sound = Quillon::SoundManager::Get()) sound->PlaySound(alive);
      },
      false);
}

void AudioManager::LoadAudioClip(const std::string& assetName, ClipLoaded callback, bool persistent) {
  const auto& bundleOf = ShellSeams::Get().soundBundleOf;
  const std::string bundle = bundleOf ? bundleOf(assetName) : std::string();
  Quillon::AssetLoader::LoadAssetAsync(
      bundle, assetName,
      Quillon::ObjectCallback::Bind(
          this,
          [callback = std::move(callback)](const std::string& name, const Quillon::AssetRef& asset,
                                           const Quillon::CallbackData&) {
            if (!asset || !IsSoundClipAsset(asset->name())) return;
            callback(std::make_shared<engine::AudioClip>(engine::AudioClip{name, 0}), asset);
          }),
      std::make_shared<int>(0), persistent);  // a datum of its own: no load is taken for another's
}

}  // namespace game
