/*
 * Keeps playback as an end time on the scaled game clock: Play sets it, Pause turns it into time
 * left, UnPause sets it again from now, and isPlaying compares it with the clock.
 */
#include "engine/media/audio.h"

#include <algorithm>

#include "engine/time.h"

namespace engine {

double AudioSource::Now() {
  Time* time = Time::Current();
  return time ? time->scaledTime() : 0;
}

void AudioSource::setVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!m_clip) return;
  m_paused = false;
  // Latched here, so a later setLoop counts only from the next Play.
  m_looping = m_loop;
  m_playingUntil = Now() + m_clip->length;
  m_played.push_back({m_clip->name, m_volume, false});
}

void AudioSource::Stop() {
  m_looping = false;
  m_paused = false;
  m_playingUntil = -1;
}

void AudioSource::Pause() {
  if (m_paused || !isPlaying()) return;
  m_paused = true;
  m_pausedLeft = m_playingUntil - Now();
}

void AudioSource::UnPause() {
  if (!m_paused) return;
  m_paused = false;
  m_playingUntil = Now() + m_pausedLeft;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  // A 2 s one-shot at time 10 leaves an end of 15 alone but moves an end of 11 to 12.
  m_playingUntil = std::max(m_playingUntil, Now() + clip->length);
  m_played.push_back({clip->name, m_volume * volumeScale, true});
}

bool AudioSource::isPlaying() const { return !m_paused && (m_looping || Now() < m_playingUntil); }

}  // namespace engine
