// The game's music and one-shot sounds over the framework's sound manager: the current map's music, exactly
// one music clip loaded and referenced, pause, resume and stop, and effects played on an object. Clips load
// in the background from the Sound bundles. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/assets/asset_object.h"
#include "framework/audio/audio_base.h"

namespace engine {
class GameObject;
struct AudioClip;
}  // namespace engine

namespace game {

class AudioManager {
 public:
  using ClipLoaded = std::function<void(std::shared_ptr<engine::AudioClip> clip, Quillon::AssetRef asset)>;

  static AudioManager& Instance();

  // The current map's music at its volume.
  void PlayMapBgm();
  // Nothing for an empty name or the music already playing or loading; a volume of -1 keeps the music volume.
  void PlayBgm(const std::string& music, float volume);
  void PauseBgm();
  void ContinueBgm();
  // Stops the music and gives its clip back.
  void StopBgm();
  // Plays a clip once on the owner's sound source (the kind is always an effect).
  void PlayAudio(const std::string& assetName, engine::GameObject* owner, Quillon::AudioType type);
  // Loads the asset from the Sound bundle that holds it; the callback hears only a sound clip.
  void LoadAudioClip(const std::string& assetName, ClipLoaded callback, bool persistent);

  const std::string& curBgm() const { return m_curBgm; }
  bool isPauseBgm() const { return m_isPauseBGM; }
  const std::shared_ptr<engine::AudioClip>& bgmClip() const { return m_bgmAc; }

  void Reset();

 private:
  std::string m_curBgm;
  std::shared_ptr<engine::AudioClip> m_bgmAc;
  Quillon::AssetRef m_bgmAsset;  // holds the clip's reference in the cache
  bool m_isPauseBGM = false;
  int m_bgmRequest = 0;  // a music load that is not the latest is given back, never played
};

// Whether a loaded asset is a sound clip: its name ends in a sound file's extension.
bool IsSoundClipAsset(const std::string& assetName);

}  // namespace game
