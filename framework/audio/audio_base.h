// A sound to play (clip, kind, own volume) and what plays it: a click of the control on its object, its own
// enabling or disabling, or a click on the object's collider; a cooldown in real time between plays.
#pragma once

#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/media/audio.h"

namespace Quillon {

enum class AudioType { audio_BGM = 0, audio_UI = 1, audio_Scene = 2, audio_Effet = 3 };
enum class Trigger { OnClick = 0, OnEnable = 1, OnDisable = 2, None = 3 };

// A user-interface click sound wires itself, when it starts, to the button, toggle or slider on its object
// (turning on a toggle, any change of a slider); without a control it adds a button. It destroys only a
// control it added.
class AudioBase : public engine::Cloneable<AudioBase> {
 public:
  AudioType audioType = AudioType::audio_UI;
  std::shared_ptr<engine::AudioClip> audioClip;
  Trigger trigger = Trigger::OnClick;
  float volume = 1;
  float CD = 0;        // seconds of real time between plays
  float playTime = 0;  // real time of the last play

  AudioBase() = default;
  AudioBase(const AudioBase& other);

  // Plays through the manager at once, without the cooldown or trigger test.
  engine::AudioSource* PlaySound() const;
  // The control it listens to, or none.
  engine::Component* eventTrigger() const { return m_eventTrigger.Get(); }
  // The engine's call when the object is released over the collider it was pressed on.
  void OnMouseUpAsButton();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CheckCD();
  void PlayIfAllowed();
  void OnClick() { PlayIfAllowed(); }
  void OnToggle(bool isOn);
  void OnSlider(float) { PlayIfAllowed(); }

  engine::WeakRef<engine::Component> m_eventTrigger;
  bool m_addedTrigger = false;
  engine::ScopedConnection m_listening;
};

}  // namespace Quillon
