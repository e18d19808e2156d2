#include "game/shell/outside/game_setting_manager.h"

#include <algorithm>
#include <string>

#include "engine/device.h"
#include "engine/media/quality_settings.h"
#include "engine/media/screen.h"
#include "engine/preferences.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/audio/sound_manager.h"
#include "game/shell/core/shell_seams.h"

namespace game {
namespace {

constexpr int kFrameRates[] = {30, 60, 300};
constexpr int kRenderWidths[] = {480, 640, 720, 1080};
constexpr int kDefaultRenderWidth = 640;
constexpr int kPlatformDefaultFrameRate = -1;

bool Flag(std::string_view key) { return engine::Preferences::Instance().GetInt(key) == 1; }

}  // namespace

GameSettingManager& GameSettingManager::Instance() {
  return engine::Singleton<GameSettingManager>::Instance();
}

void GameSettingManager::Load() {
  m_originScreenWidth = engine::Screen::width();
  m_originScreenHeight = engine::Screen::height();
  engine::Preferences& preferences = engine::Preferences::Instance();
  if (!preferences.HasKey(kGraphicsLevelKey)) {
    RecommendConfig();
    Save();
    return;
  }
  m_graphicsLevel = preferences.GetInt(kGraphicsLevelKey);  // as stored, without the level's side effects
  SetQuality(preferences.GetInt(kQualityKey));
  SetResolution(preferences.GetInt(kResolutionKey));
  SetTargetFrameRate(preferences.GetInt(kTargetFrameRateKey));
  SetPostProcessing(Flag(kPostProcessingKey));
  SetBgmMute(Flag(kBgmMuteKey));
  SetSoundEffectMute(Flag(kSoundEffectMuteKey));
}

void GameSettingManager::Save() const {
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetInt(kGraphicsLevelKey, m_graphicsLevel);
  preferences.SetInt(kQualityKey, m_quality);
  preferences.SetInt(kResolutionKey, m_resolution);
  preferences.SetInt(kTargetFrameRateKey, m_targetFrameRate);
  preferences.SetInt(kPostProcessingKey, m_postProcessing ? 1 : 0);
  preferences.SetInt(kBgmMuteKey, m_bgmMute ? 1 : 0);
  preferences.SetInt(kSoundEffectMuteKey, m_soundEffectMute ? 1 : 0);
}

void GameSettingManager::RecommendConfig() {
  const GraphicsLevel level = GetDeviceGraphicsLevel();
  SetGLevel(static_cast<std::int32_t>(level));
  SetTargetFrameRate(level == GraphicsLevel::High || level == GraphicsLevel::Ultra ? 1 : 0);
}

GraphicsLevel GameSettingManager::GetDeviceGraphicsLevel() {
  const engine::DeviceFacts facts = engine::Device::Facts();
  const std::string& gpu = facts.graphicsDeviceName;
  const auto after_first = [&gpu](const char* word) {
    const std::size_t at = gpu.find(word);
    return at != std::string::npos && at > 0;
  };
  if (after_first("Emulator") || after_first("Translator") ||
      facts.platform == engine::RuntimePlatform::WindowsEditor ||
      facts.platform == engine::RuntimePlatform::OSXEditor)
    return GraphicsLevel::Ultra;
  const auto has = [&facts](int cores, int megahertz, int graphicsMemory, int systemMemory) {
    return facts.processorCount >= cores && facts.processorFrequency >= megahertz &&
           facts.graphicsMemorySize >= graphicsMemory && facts.systemMemorySize >= systemMemory;
  };
  if (has(8, 2500, 2048, 7700) || has(4, 2300, 1024, 3700)) return GraphicsLevel::High;
  // Every other device gets Medium: the recommendation never chooses Low.
  return GraphicsLevel::Medium;
}

void GameSettingManager::SetGLevel(std::int32_t level) {
  if (level == m_graphicsLevel) return;
  m_graphicsLevel = level;
  if (level < 0 || level > 3) return;
  SetQuality(level);
  SetResolution(level);
  SetPostProcessing(level >= static_cast<std::int32_t>(GraphicsLevel::High));
}

void GameSettingManager::SetQuality(std::int32_t quality) {
  m_quality = quality;
  engine::QualitySettings::SetQualityLevel(quality);
}

std::int32_t GameSettingManager::GetResolutions(std::int32_t value, std::int32_t& width) const {
  const int table = value >= 0 && value < static_cast<int>(std::size(kRenderWidths)) ? kRenderWidths[value]
                                                                                     : kDefaultRenderWidth;
  width = std::min(table, m_originScreenWidth);
  // A start-up width of 0 gives a height of 0 rather than a division by it.
  if (m_originScreenWidth == 0) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(width) * m_originScreenHeight /
                                   m_originScreenWidth);
}

void GameSettingManager::SetResolution(std::int32_t resolution) {
  m_resolution = resolution;
  std::int32_t width = 0;
  const std::int32_t height = GetResolutions(resolution, width);
  engine::Screen::SetResolution(width, height, true);
  if (width > 0) m_screenScale = 750.0f / static_cast<float>(width);
}

void GameSettingManager::SetTargetFrameRate(std::int32_t index) {
  if (index == m_targetFrameRate) return;
  m_targetFrameRate = index;
  engine::Time::setTargetFrameRate(index >= 0 && index < static_cast<int>(std::size(kFrameRates))
                                       ? kFrameRates[index]
                                       : kPlatformDefaultFrameRate);
}

void GameSettingManager::SetPostProcessing(bool on) {
  m_postProcessing = on;
  if (const auto& enable = ShellSeams::Get().sceneModule.enablePostProcessing) enable(on);
}

void GameSettingManager::SetBgmMute(bool mute) {
  m_bgmMute = mute;
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get()) sound->SetBGMMute(mute);
}

void GameSettingManager::SetSoundEffectMute(bool mute) {
  m_soundEffectMute = mute;
  if (Quillon::SoundManager* sound = Quillon::SoundManager::Get()) sound->SetFXMute(mute);
}

}  // namespace game
