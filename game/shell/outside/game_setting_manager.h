// The player's device settings (graphics level, rendering quality, resolution, frame rate, post-processing,
// music and sound mute), kept in the device preferences under seven "GameSetting_" keys and applied to the
// engine; the first start recommends a level from the hardware. It also records the screen size at load
// and the UI scale that follows from the chosen resolution. Main thread only.
#pragma once

#include <cstdint>

namespace game {

enum class GraphicsLevel : std::int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };

class GameSettingManager {
 public:
  // The preference keys; "Sount" is the spelling stored settings have.
  static constexpr const char* kGraphicsLevelKey = "GameSetting_GraphicsLevel";
  static constexpr const char* kQualityKey = "GameSetting_Quality";
  static constexpr const char* kResolutionKey = "GameSetting_Resolution";
  static constexpr const char* kTargetFrameRateKey = "GameSetting_TargetFrameRate";
  static constexpr const char* kPostProcessingKey = "GameSetting_PostProcessing";
  static constexpr const char* kBgmMuteKey = "GameSetting_BgmMute";
  static constexpr const char* kSoundEffectMuteKey = "GameSetting_SountEffectMute";

  static GameSettingManager& Instance();

  // Records the start-up screen; applies the stored settings, or on a first start recommends and saves.
  void Load();
  void Save() const;
  void RecommendConfig();
  static GraphicsLevel GetDeviceGraphicsLevel();

  std::int32_t GLevel() const { return m_graphicsLevel; }
  // Another level sets quality, resolution and post-processing with it.
  void SetGLevel(std::int32_t level);
  std::int32_t Quality() const { return m_quality; }
  void SetQuality(std::int32_t quality);
  std::int32_t Resolution() const { return m_resolution; }
  void SetResolution(std::int32_t resolution);
  std::int32_t TargetFrameRate() const { return m_targetFrameRate; }
  void SetTargetFrameRate(std::int32_t index);
  bool PostProcessing() const { return m_postProcessing; }
  void SetPostProcessing(bool on);
  bool BgmMute() const { return m_bgmMute; }
  void SetBgmMute(bool mute);
  bool SoundEffectMute() const { return m_soundEffectMute; }
  void SetSoundEffectMute(bool mute);

  // The render height for a resolution index at the start-up aspect; the width through `width`.
  std::int32_t GetResolutions(std::int32_t value, std::int32_t& width) const;
  std::int32_t OriginScreenHeight() const { return m_originScreenHeight; }
  float ScreenScale() const { return m_screenScale; }
  void SetScreenScale(float scale) { m_screenScale = scale; }

  void Reset() { *this = GameSettingManager(); }

 private:
  std::int32_t m_graphicsLevel = -1;
  std::int32_t m_quality = 0;
  std::int32_t m_resolution = 0;
  std::int32_t m_targetFrameRate = -1;
  bool m_postProcessing = false;
  bool m_bgmMute = false;
  bool m_soundEffectMute = false;
  std::int32_t m_originScreenWidth = 0;
  std::int32_t m_originScreenHeight = 0;
  float m_screenScale = 1;
};

}  // namespace game
