/*
 * Runs a sound or a speech bubble from an event's trigger to its stop. A trigger creates the
 * object and keeps a weak reference to it; the stop reads that reference, so an object destroyed
 * in between is simply skipped. For the sound, OnLoadRes has to start the clip's load first, and
 * IsResReady turns true once the handle holds its object. The route a trigger took, overlay or
 * preview, is remembered because it decides how the bubble is released.
 */
#include "game/act/events/sound_speech_events.h"

#include <memory>

#include "engine/game_object.h"
#include "framework/assets/asset_object.h"
#include "framework/audio/audio_base.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/log.h"
#include "game/act/act_object.h"
#include "game/act/events/act_event_hooks.h"
#include "game/scene/base_entity.h"
#include "game/scene/talk_bubble.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/core/main_component.h"

namespace game {
namespace {

// A sound clip is a plain asset: neither a template nor a resource.
std::shared_ptr<engine::AudioClip> ClipOf(const Quillon::ABObject& asset) {
  const Quillon::AssetRef& loaded = asset.GetObject();
  if (!loaded || loaded->gameObject() || loaded->resource()) return nullptr;
  return std::make_shared<engine::AudioClip>(engine::AudioClip{loaded->name(), 0});
}

}  // namespace

void AudioEvent::OnLoadRes() {
  if (m_audioClip.IsValid()) {
    m_audioClip.Load();
    return;
  }
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  Quillon::Log::Act().Error("AudioEffect - AudioClip is null.({0})",
                            owner ? owner->name() : std::string("null"));
}

bool AudioEvent::IsResReady() const {
  return m_audioClip.IsValid() && static_cast<bool>(m_audioClip.GetObject());
}

void AudioEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  std::shared_ptr<engine::AudioClip> clip = ClipOf(m_audioClip);
  Quillon::SoundManager* sounds = Quillon::SoundManager::GameMode() ? Quillon::SoundManager::Get() : nullptr;
  if (sounds) {
    // A component is added per trigger and filled in before PlaySound receives it.
    auto* sound = owner->AddComponent<Quillon::AudioBase>();
    sound->audioClip = std::move(clip);
    sound->volume = m_volume;
    sound->audioType = Quillon::AudioType::audio_Effet;
    sound->trigger = Quillon::Trigger::None;
    m_sound = sound;
    engine::AudioSource* source = sounds->PlaySound(sound);
    // PlaySound may give no source; m_source is then null and the stop has just the component to
    // remove.
    if (source) source->setPitch(m_pitch);
    m_source = source;
    return;
  }
  auto* source = owner->AddComponent<engine::AudioSource>();
  source->setClip(std::move(clip));
  source->setVolume(m_volume);
  source->setPitch(m_pitch);
  source->Play();
  m_source = source;
}

void AudioEvent::OnStop(bool) {
  if (Quillon::AudioBase* sound = m_sound.Get()) engine::Object::Destroy(sound);
  // The manager skips a destroyed source of its pool and makes a new one when it needs one.
  if (engine::AudioSource* source = m_source.Get()) {
    source->Stop();
    engine::Object::Destroy(source);
  }
  // Cleared so that a repeated stop finds nothing to destroy.
  m_sound = nullptr;
  m_source = nullptr;
}

void AudioEvent::OnDestroy() { m_audioClip.Destroy(); }

void AudioEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_audioClip", m_audioClip);
  visitor.Field("m_volume", m_volume);
  visitor.Field("m_pitch", m_pitch);
}

void TalkBubbleEvent::OnTrigger() {
  engine::GameObject* owner = ActEventHooks::Owner(*this);
  if (!owner) return;
  // An owner with an entity uses the overlay alone: when AddTalkBubble returns null there is no
  // bubble, and the preview hook is not tried.
  if (BaseEntity* entity = ActEventHooks::Entity(owner)) {
    if (TalkBubble* bubble = UIStageModule::Instance().AddTalkBubble(entity, m_content)) {
      m_bubble = bubble->gameObject();
      m_fromOverlay = true;
    }
    return;
  }
  if (const auto& preview = ActEventHooks::Get().preview.talkBubble) {
    m_bubble = preview(*owner, m_content);
    m_fromOverlay = false;
  }
}

void TalkBubbleEvent::OnStop(bool) {
  engine::GameObject* bubble = m_bubble.Get();
  m_bubble = nullptr;
  if (!bubble) return;
  // A preview bubble leaves pooled null, so it takes the destroy branch even while the game is
  // running.
  auto* pooled = m_fromOverlay ? bubble->GetComponent<TalkBubble>() : nullptr;
  if (Main::IsGaming() && pooled)
    UIStageModule::DestroyTalkBubble(pooled);
  else
    engine::Object::Destroy(bubble);
}

void TalkBubbleEvent::VisitFields(FieldVisitor& visitor) {
  ActEvent::VisitFields(visitor);
  visitor.Field("m_content", m_content);
}

}  // namespace game
