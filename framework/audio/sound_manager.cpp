/*
 * Plays described sounds on audio sources that it adds to its own object. PlaySound sets the
 * manager up if needed, works out the volume, makes sure of an active listener, then picks a
 * source and starts it. The setters store a setting and push it to the live sources. The current
 * manager and the listener are kept in one process-wide state, while pools and settings belong to
 * each manager.
 */
#include "framework/audio/sound_manager.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/singleton.h"

namespace Quillon {

namespace {

// Weak references, so a destroyed manager or listener reads as none. Nothing here turns gameMode
// off again once a manager has woken.
struct SoundManagerState {
  engine::WeakRef<SoundManager> instance;
  engine::WeakRef<engine::AudioListener> listener;
  bool gameMode = false;
};

SoundManagerState& State() { return engine::Singleton<SoundManagerState>::Instance(); }

constexpr int kSourcePriority = 50;
constexpr float kAudibleVolume = 0.01f;

}  // namespace

SoundManager* SoundManager::Get() { return State().instance.Get(); }
engine::AudioListener* SoundManager::mListener() { return State().listener.Get(); }
bool SoundManager::GameMode() { return State().gameMode; }

bool SoundManager::GetActive(const engine::Component* component) {
  return component && !component->destroyPending() && component->enabled() &&
         component->gameObject()->activeInHierarchy();
}

void SoundManager::Awake() {
  // A later manager takes the place of an earlier one.
  State().instance = this;
  State().gameMode = true;
  Init();
}

void SoundManager::OnDestroy() {
  // Only the current manager clears the reference, so destroying a replaced one leaves its
  // successor in place.
  if (State().instance.Get() == this) State().instance = nullptr;
}

bool SoundManager::Init() {
  if (m_inited) return true;
  // Leaves everything untouched without a listener, so that the next call can start afresh.
  if (!FindListener()) return false;
  m_inited = true;
  m_fxSetting = AudioSetting{};
  m_bgmSetting = AudioSetting{};
  MakeSource(AudioType::audio_BGM);
  m_effect.clear();
  m_UI.clear();
  m_scene.clear();
  return true;
}

engine::AudioListener* SoundManager::FindListener() {
  auto& listener = State().listener;
  // The remembered listener is used while it is active; only otherwise are the others searched.
  if (GetActive(listener.Get())) return listener.Get();
  for (engine::AudioListener* found : engine::GameObject::FindObjectsOfType<engine::AudioListener>()) {
    if (GetActive(found)) {
      listener = found;
      return found;
    }
  }
  // One that exists but is inactive is kept while no other is active.
  if (!listener.Get()) {
    // The main camera is preferred, then the first camera found; without a camera the result is
    // null.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      const auto cameras = engine::GameObject::FindObjectsOfType<engine::Camera>();
      if (!cameras.empty()) camera = cameras.front();
    }
    if (camera) listener = camera->gameObject()->AddComponent<engine::AudioListener>();
  }
  return listener.Get();
}

SoundManager::SourceList& SoundManager::ListOf(AudioType type) {
  switch (type) {
    case AudioType::audio_UI:
      return m_UI;
    case AudioType::audio_Scene:
      return m_scene;
    // Music would land here too, but callers handle audio_BGM before they ask for a list.
    default:
      return m_effect;
  }
}

const SoundManager::SourceList& SoundManager::ListOf(AudioType type) const {
  return const_cast<SoundManager*>(this)->ListOf(type);
}

std::vector<engine::AudioSource*> SoundManager::Sources(AudioType type) const {
  if (type == AudioType::audio_BGM)
    return m_music ? std::vector{m_music.Get()} : std::vector<engine::AudioSource*>{};
  std::vector<engine::AudioSource*> sources;
  for (const auto& source : ListOf(type)) {
    // Sources destroyed elsewhere stay in the list as empty references and are skipped.
    if (source) sources.push_back(source.Get());
  }
  return sources;
}

engine::AudioSource* SoundManager::MakeSource(AudioType type) {
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->setPriority(kSourcePriority);
  if (type == AudioType::audio_BGM) {
    source->setLoop(true);
    source->setSpatialBlend(0);
    m_music = source;
    return source;
  }
  if (type == AudioType::audio_UI) source->setSpatialBlend(0);
  // The volume is not set here; PlaySound sets it for each sound.
  source->setPitch(m_fxSetting.patch);
  source->setMute(m_fxSetting.mute);
  ListOf(type).push_back(source);
  return source;
}

engine::AudioSource* SoundManager::ChooseSource(AudioType type) {
  if (type == AudioType::audio_BGM) return m_music ? m_music.Get() : MakeSource(type);
  for (const auto& source : ListOf(type)) {
    if (source && !source->isPlaying()) return source.Get();
  }
  return MakeSource(type);
}

engine::AudioSource* SoundManager::PlaySound(const AudioBase* audio) {
  if (!audio || !Init()) return nullptr;
  float volume = audio->volume;
  const bool music = audio->audioType == AudioType::audio_BGM;
  if (music) {
    // Clips are compared by name, so another clip object of the same name also counts as the music
    // already playing. Music that has stopped may start again.
    if (engine::AudioSource* current = m_music.Get(); current && current->isPlaying() && current->clip() &&
                                                      audio->audioClip &&
                                                      current->clip()->name == audio->audioClip->name)
      return nullptr;
    volume *= m_bgmSetting.volume;
  } else {
    volume *= m_fxSetting.volume;
  }
  // Written as a negated comparison so that a volume that is not a number is refused as well. Own
  // volume 0.5 times setting 0.02 gives 0.01, which is not above the limit.
  if (!(volume > kAudibleVolume) || !audio->audioClip) return nullptr;
  // Looked up again because Init searches only once, and the listener may have been disabled or
  // destroyed since. FindListener can also return an inactive one, hence the test.
  engine::AudioListener* listener = FindListener();
  if (!GetActive(listener)) return nullptr;
  engine::AudioSource* source = ChooseSource(audio->audioType);
  source->setClip(audio->audioClip);
  source->setVolume(volume);
  if (music) {
    source->Play();
  } else {
    // Stores the sound's own volume, not the product, so that SetFXVolume can scale it afresh.
    // Reusing the source overwrites the entry.
    m_soundVolume[source->GetInstanceID()] = audio->volume;
    source->PlayOneShot(audio->audioClip);
  }
  return source;
}

template <class F>
void SoundManager::ForEachPooled(F&& apply) {
  for (SourceList* list : {&m_effect, &m_UI, &m_scene}) {
    for (const auto& source : *list) {
      if (engine::AudioSource* live = source.Get()) apply(*live);
    }
  }
}

void SoundManager::SetFXMute(bool mute) {
  // An equal setting returns early, so a source whose mute was changed directly is not brought
  // back in line.
  if (!Init() || m_fxSetting.mute == mute) return;
  m_fxSetting.mute = mute;
  ForEachPooled([mute](engine::AudioSource& source) { source.setMute(mute); });
}

void SoundManager::SetBGMMute(bool mute) {
  if (!Init() || m_bgmSetting.mute == mute) return;
  m_bgmSetting.mute = mute;
  if (engine::AudioSource* music = m_music.Get()) music->setMute(mute);
}

void SoundManager::SetFXVolume(float volume) {
  if (!m_inited || m_fxSetting.volume == volume) return;
  m_fxSetting.volume = volume;
  ForEachPooled([&](engine::AudioSource& source) {
    auto own = m_soundVolume.find(source.GetInstanceID());
    // A sound of own volume 0.5 under a new setting of 0.4 plays at 0.2; a source without a record
    // counts as 1.
    source.setVolume((own == m_soundVolume.end() ? 1.0f : own->second) * volume);
  });
}

void SoundManager::SetBGMVolume(float volume) {
  if (!m_inited || m_bgmSetting.volume == volume) return;
  m_bgmSetting.volume = volume;
  // The music's own volume is not kept: started at 0.5, it plays at 0.3 after a change to 0.3, not
  // at 0.15.
  if (engine::AudioSource* music = m_music.Get()) music->setVolume(volume);
}

void SoundManager::SetPitch(float pitch) {
  ForEachPooled([pitch](engine::AudioSource& source) { source.setPitch(pitch); });
  if (engine::AudioSource* music = m_music.Get()) music->setPitch(pitch);
}

void SoundManager::Clear() {
  ForEachPooled([](engine::AudioSource& source) { engine::Object::Destroy(&source); });
  // Emptying the lists at once keeps ChooseSource from handing out a source that is about to go.
  m_effect.clear();
  m_UI.clear();
  m_scene.clear();
  m_soundVolume.clear();
}

}  // namespace Quillon
