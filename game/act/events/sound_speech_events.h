// A sound and a line of speech on the act's owner, for the length of the event.
//
//   AudioEvent       in the game (the sound manager in game mode) an effects sound component on the owner,
//                    played by the manager at the effects volume (nothing at 0.01 or less) with m_pitch on
//                    the source it used; elsewhere an audio source of the owner's own. The stop removes the
//                    component and stops and removes the source. No clip: "AudioEffect - AudioClip is
//                    null.({0})" on "Act" and it never triggers.
//   TalkBubbleEvent  m_content as it stands in a bubble over the entity's head (the overlay's pool), or the
//                    preview fighter's; given back to the pool at the stop in the game, else destroyed
#pragma once

#include <string>

#include "engine/media/audio.h"
#include "engine/object.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_event.h"

namespace Quillon {
class AudioBase;
}

namespace game {

class AudioEvent final : public ActEvent {
 public:
  Quillon::ABObject m_audioClip;
  float m_volume = 1;
  float m_pitch = 1;

  void OnLoadRes() override;
  bool IsResReady() const override;
  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& visitor) override;

  engine::AudioSource* Source() const { return m_source.Get(); }

 private:
  engine::WeakRef<Quillon::AudioBase> m_sound;
  engine::WeakRef<engine::AudioSource> m_source;
};

class TalkBubbleEvent final : public ActEvent {
 public:
  std::string m_content;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

  engine::GameObject* Bubble() const { return m_bubble.Get(); }

 private:
  engine::WeakRef<engine::GameObject> m_bubble;
  // Only the overlay's bubbles go back to its pool; a preview fighter's is its own object.
  bool m_fromOverlay = false;
};

}  // namespace game
