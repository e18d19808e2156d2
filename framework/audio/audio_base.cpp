/*
 * Connects a sound's description to the events that play it. Start wires an interface click sound
 * to a control, while the enable, disable and mouse hooks test the trigger themselves. These paths
 * meet in PlayIfAllowed, which applies the cooldown and hands the sound to the current
 * SoundManager; OnDestroy undoes the wiring.
 */
#include "framework/audio/audio_base.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "framework/audio/sound_manager.h"

namespace Quillon {

namespace {

// The selectable control on the object, of whatever kind.
engine::Component* FindSelectable(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    engine::Component* c = component.get();
    if (dynamic_cast<engine::ui::Button*>(c) || dynamic_cast<engine::ui::Toggle*>(c) ||
        dynamic_cast<engine::ui::Slider*>(c) || dynamic_cast<engine::ui::InputField*>(c))
      return c;
  }
  return nullptr;
}

}  // namespace

// Copies the description and the last play time, but not the wiring: the copy connects to a
// control in its own Start.
AudioBase::AudioBase(const AudioBase& other)
    : Cloneable(other),
      audioType(other.audioType),
      audioClip(other.audioClip),
      trigger(other.trigger),
      volume(other.volume),
      CD(other.CD),
      playTime(other.playTime) {}

engine::AudioSource* AudioBase::PlaySound() const {
  SoundManager* manager = SoundManager::Get();
  return manager ? manager->PlaySound(this) : nullptr;
}

void AudioBase::Start() {
  if (trigger != Trigger::OnClick || audioType != AudioType::audio_UI) return;
  engine::Component* control = FindSelectable(*gameObject());
  if (!control) {
    control = gameObject()->AddComponent<engine::ui::Button>();
    m_addedTrigger = true;
  }
  // An input field counts as a control, so no button is added beside it, but none of its events is
  // connected.
  if (auto* button = dynamic_cast<engine::ui::Button*>(control)) {
    m_listening = button->onClick.Add(engine::Callback<void()>(this, &AudioBase::OnClick));
  } else if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control)) {
    m_listening = toggle->onValueChanged.Add(engine::Callback<void(bool)>(this, &AudioBase::OnToggle));
  } else if (auto* slider = dynamic_cast<engine::ui::Slider*>(control)) {
    m_listening = slider->onValueChanged.Add(engine::Callback<void(float)>(this, &AudioBase::OnSlider));
  }
  m_eventTrigger = control;
}

void AudioBase::OnEnable() {
  if (trigger == Trigger::OnEnable) PlayIfAllowed();
}

void AudioBase::OnDisable() {
  if (trigger == Trigger::OnDisable) PlayIfAllowed();
}

void AudioBase::OnDestroy() {
  m_listening.Disconnect();
  // A control found on the object belongs to whoever put it there.
  if (m_addedTrigger) {
    if (engine::Component* control = m_eventTrigger.Get()) engine::Object::Destroy(control);
  }
}

void AudioBase::OnMouseUpAsButton() {
  if (trigger == Trigger::OnClick && audioType == AudioType::audio_Scene) PlayIfAllowed();
}

void AudioBase::OnToggle(bool isOn) {
  if (isOn) PlayIfAllowed();
}

void AudioBase::PlayIfAllowed() {
  // CheckCD records the time before the manager is asked, so an attempt that the manager declines
  // still starts the cooldown.
  if (CheckCD()) PlaySound();
}

bool AudioBase::CheckCD() {
  const float now = engine::Time::realtimeSinceStartup();
  // With CD 1 and a last play at 2.0, a call at 2.5 is refused (1 > 0.5) and one at 3.0 passes.
  if (CD > now - playTime) return false;
  playTime = now;
  return true;
}

}  // namespace Quillon
