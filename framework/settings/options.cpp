#include "framework/settings/options.h"

#include <algorithm>
#include <memory>

#include "framework/core/log.h"

namespace Quillon {

namespace {}  // namespace

const std::map<Option, OptionType>& OptionDataTables::TypeMap() {
  using enum Option;
  using T = OptionType;
  static const std::map<Option, OptionType> types = {
      {CLIENT_OPTIONS_VERSION, T::Int32},
      {SERVER_OPTIONS_VERSION, T::Int32},
      {HUD, T::Bool},
      {LOCALE, T::String},
      {ERROR_SCREEN, T::Bool},
      {TOUCH_MODE, T::Bool},
      {CURSOR, T::Bool},
      {SOUND, T::Bool},
      {MUSIC, T::Bool},
      {SOUND_VOLUME, T::Float},
      {MUSIC_VOLUME, T::Float},
      {BACKGROUND_SOUND, T::Bool},
      {GFX_WIDTH, T::Int32},
      {GFX_HEIGHT, T::Int32},
      {GFX_FULLSCREEN, T::Bool},
      {GFX_QUALITY, T::Int32},
      {GFX_WIN_CAMERA_CLEAR, T::Bool},
      {GFX_TARGET_FRAME_RATE, T::Int32},
      {GFX_MSAA, T::Int32},
      {GFX_FXAA, T::Bool},
      {GFX_VSYNC, T::Int32},
      {GFX_WIN_POSX, T::Int32},
      {GFX_WIN_POSY, T::Int32},
      {RECONNECT, T::Bool},
      {RECONNECT_TIMEOUT, T::Float},
      {RECONNECT_RETRY_TIME, T::Float},
      {PREFERRED_CDN_INDEX, T::Int32},
      {LAST_SCENE_MODE, T::Int32},
      {LOCAL_TUTORIAL_PROGRESS, T::Int64},
      {LAST_FAILED_DOP_VERSION, T::Int32},
      {TUTORIAL_LOST_PROGRESS, T::Int32},
  };
  return types;
}

const std::map<Option, OptionValue>& OptionDataTables::DefaultsMap() {
  using enum Option;
  static const std::map<Option, OptionValue> defaults = {
      {HUD, true},
      {ERROR_SCREEN, true},
      {TOUCH_MODE, false},
      {CURSOR, true},
      {SOUND, true},
      {MUSIC, true},
      {SOUND_VOLUME, 0.85f},
      {MUSIC_VOLUME, 0.5f},
      {BACKGROUND_SOUND, true},
      {GFX_QUALITY, std::int32_t{1}},
      {RECONNECT, true},
      {RECONNECT_TIMEOUT, 60.0f},
      {RECONNECT_RETRY_TIME, 5.0f},
      {LOCAL_TUTORIAL_PROGRESS, std::int64_t{0}},
      {TUTORIAL_LOST_PROGRESS, std::int32_t{0}},
  };
  return defaults;
}

Options& Options::Get() { return engine::Singleton<Options>::Instance(); }

void Options::Reset() {
  m_changedListeners.clear();
  m_globalChangedListeners.Clear();
}

std::optional<OptionType> Options::GetOptionType(Option option) const {
  const auto& types = OptionDataTables::TypeMap();
  auto found = types.find(option);
  if (found == types.end()) {
    Log::System().Error("Options.GetOptionType() - {0} does not have an option type!", option);
    return std::nullopt;
  }
  return found->second;
}

bool Options::RegisterChangedListener(OptionKey option, ChangedCallback callback, UserData userData) {
  return m_changedListeners[option].AddUnique(ChangedListener(std::move(callback), std::move(userData)));
}

bool Options::UnregisterChangedListener(OptionKey option, const ChangedCallback& callback,
                                        const UserData& userData) {
  auto found = m_changedListeners.find(option);
  if (found == m_changedListeners.end() || !found->second.Remove(ChangedListener(callback, userData)))
    return false;
  if (found->second.empty()) m_changedListeners.erase(found);
  return true;
}

bool Options::RegisterGlobalChangedListener(ChangedCallback callback, UserData userData) {
  return m_globalChangedListeners.AddUnique(ChangedListener(std::move(callback), std::move(userData)));
}

bool Options::UnregisterGlobalChangedListener(const ChangedCallback& callback, const UserData& userData) {
  return m_globalChangedListeners.Remove(ChangedListener(callback, userData));
}

void Options::FireChangedEvent(OptionKey option, const std::optional<OptionValue>& prevVal,
                               bool existed) const {
  // Each list as it was when its pass began, so that listeners may register and unregister while called.
  const auto fire = [&](const ChangedListener& listener) { listener.Fire(option, prevVal, existed); };
  if (auto found = m_changedListeners.find(option); found != m_changedListeners.end()) {
    found->second.ForEach(fire);
  }
  m_globalChangedListeners.ForEach(fire);
}

void Options::RemoveListeners(OptionKey option, const std::optional<OptionValue>& prevVal) {
  FireChangedEvent(option, prevVal, true);
  m_changedListeners.erase(option);
}

}  // namespace Quillon
