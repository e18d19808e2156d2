// Audio as recorded state: clips with a name and a length, sources that play a clip (looped, or as one-shots)
// until its length has passed in game time, and listeners. Nothing sounds; a source keeps what it played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds of game time
};

class AudioSource : public Cloneable<AudioSource> {
 public:
  struct Played {
    std::string clip;
    float volume = 0;  // the source's volume times the one-shot's scale
    bool oneShot = false;
  };

  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  void setClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
  // 0 to 1.
  float volume() const { return m_volume; }
  void setVolume(float volume);
  float pitch() const { return m_pitch; }
  void setPitch(float pitch) { m_pitch = pitch; }
  bool mute() const { return m_mute; }
  void setMute(bool mute) { m_mute = mute; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  // 0 is the highest, 256 the lowest.
  int priority() const { return m_priority; }
  void setPriority(int priority) { m_priority = priority; }
  // 0 is flat, 1 fully positional.
  float spatialBlend() const { return m_spatialBlend; }
  void setSpatialBlend(float blend) { m_spatialBlend = blend; }

  // Plays the clip from its start: until it has lasted its length, or on and on while looping.
  void Play();
  void Stop();
  // Holds a playing clip where it is, and plays it on from there.
  void Pause();
  void UnPause();
  bool paused() const { return m_paused; }
  // Plays a clip over whatever plays; the source plays until the longest of them ends.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;
  const std::vector<Played>& played() const { return m_played; }

 private:
  static double Now();

  std::shared_ptr<AudioClip> m_clip;
  bool m_paused = false;
  double m_pausedLeft = 0;  // play time left when paused
  float m_volume = 1;
  float m_pitch = 1;
  bool m_mute = false;
  bool m_loop = false;
  int m_priority = 128;
  float m_spatialBlend = 0;
  bool m_looping = false;
  double m_playingUntil = -1;  // game time
  std::vector<Played> m_played;
};

// Where the player hears from.
class AudioListener : public Cloneable<AudioListener> {};

}  // namespace engine
