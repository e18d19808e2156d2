// The sound manager: one looping music source and pools of reusable sources for the three kinds of short
// sounds (user interface, scene, effects), with one setting (mute, volume, pitch) for the music and one for
// the short sounds. Sounds are described by AudioBase components.
//
//   caller                      what happens
//   PlaySound(audio)            the sound's own volume times its kind's volume; nothing plays at 0.01 or
//   less,
//                               without a clip, without an active listener, or for the music clip already
//                               playing; a short sound takes the first idle source of its kind, or a new one
//   SetFXVolume(v)              every pooled source plays at its sound's own volume times v
//   SetBGMVolume(v)             the music source plays at v
//   Clear()                     the pooled sources go; the music source stays
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/media/audio.h"
#include "framework/audio/audio_base.h"

namespace Quillon {

struct AudioSetting {
  bool mute = false;
  float volume = 1;
  float patch = 1;  // the pitch given to new short-sound sources
};

// A component and the process's one manager. It is not set up until a listener exists; the operations that
// need the set-up try again each time.
class SoundManager : public engine::Component {
 public:
  static SoundManager* Get();
  // The listener in use, or none.
  static engine::AudioListener* mListener();
  // Set once a manager was made: the act system's sound events play through the manager only then.
  static bool GameMode();
  // The component exists and is enabled, and its object is active in the hierarchy.
  static bool GetActive(const engine::Component* component);

  bool Init();
  bool inited() const { return m_inited; }
  // The source that plays the sound, or none when nothing plays.
  engine::AudioSource* PlaySound(const AudioBase* audio);
  void SetFXMute(bool mute);
  void SetBGMMute(bool mute);
  void SetFXVolume(float volume);
  void SetBGMVolume(float volume);
  // Of every existing source; sources made later take the setting's pitch.
  void SetPitch(float pitch);
  void Clear();

  engine::AudioSource* m_BGM() const { return m_music.Get(); }
  std::vector<engine::AudioSource*> Sources(AudioType type) const;
  const AudioSetting& m_FXSetting() const { return m_fxSetting; }
  const AudioSetting& m_BGMSetting() const { return m_bgmSetting; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using SourceList = std::vector<engine::WeakRef<engine::AudioSource>>;

  engine::AudioListener* FindListener();
  engine::AudioSource* MakeSource(AudioType type);
  engine::AudioSource* ChooseSource(AudioType type);
  SourceList& ListOf(AudioType type);
  const SourceList& ListOf(AudioType type) const;
  template <class F>
  void ForEachPooled(F&& apply);

  engine::WeakRef<engine::AudioSource> m_music;
  SourceList m_effect;
  SourceList m_UI;
  SourceList m_scene;
  AudioSetting m_fxSetting;
  AudioSetting m_bgmSetting;
  // The own volume of the sound each pooled source last played, by the source's instance id, so that a
  // change of the effects volume keeps each sound's own share.
  std::unordered_map<int, float> m_soundVolume;
  bool m_inited = false;
};

}  // namespace Quillon
