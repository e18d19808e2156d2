/*
 * Builds the option tables and does the bookkeeping for change listeners. Types and defaults are
 * both derived from the one description table on first use, so they cannot drift apart. Listeners
 * are kept in one list per option key plus a global list, and a change runs through the option's
 * own list before the global one.
 */
#include "framework/settings/options.h"

#include <algorithm>
#include <memory>

#include "framework/core/log.h"

namespace Quillon {

const std::map<Option, OptionDescriptionAttribute>& OptionDataTables::Descriptions() {
  using enum Option;
  using T = OptionType;
  using D = OptionDescriptionAttribute;
  // The constructor does not compare the default with the declared type, so each literal has to
  // select the right variant alternative: 0.85f for Float, std::int64_t{0} for Int64. Having no
  // default differs from false or zero: TOUCH_MODE defaults to false, GFX_FULLSCREEN has none.
  static const std::map<Option, OptionDescriptionAttribute> descriptions = {
      {CLIENT_OPTIONS_VERSION, D(T::Int32)},
      {SERVER_OPTIONS_VERSION, D(T::Int32)},
      {HUD, D(T::Bool, true)},
      {LOCALE, D(T::String)},
      {ERROR_SCREEN, D(T::Bool, true)},
      {TOUCH_MODE, D(T::Bool, false)},
      {CURSOR, D(T::Bool, true)},
      {SOUND, D(T::Bool, true)},
      {MUSIC, D(T::Bool, true)},
      {SOUND_VOLUME, D(T::Float, 0.85f)},
      {MUSIC_VOLUME, D(T::Float, 0.5f)},
      {BACKGROUND_SOUND, D(T::Bool, true)},
      {GFX_WIDTH, D(T::Int32)},
      {GFX_HEIGHT, D(T::Int32)},
      {GFX_FULLSCREEN, D(T::Bool)},
      {GFX_QUALITY, D(T::Int32, std::int32_t{1})},
      {GFX_WIN_CAMERA_CLEAR, D(T::Bool)},
      {GFX_TARGET_FRAME_RATE, D(T::Int32)},
      {GFX_MSAA, D(T::Int32)},
      {GFX_FXAA, D(T::Bool)},
      {GFX_VSYNC, D(T::Int32)},
      {GFX_WIN_POSX, D(T::Int32)},
      {GFX_WIN_POSY, D(T::Int32)},
      {RECONNECT, D(T::Bool, true)},
      {RECONNECT_TIMEOUT, D(T::Float, 60.0f)},
      {RECONNECT_RETRY_TIME, D(T::Float, 5.0f)},
      {PREFERRED_CDN_INDEX, D(T::Int32)},
      {LAST_SCENE_MODE, D(T::Int32)},
      {LOCAL_TUTORIAL_PROGRESS, D(T::Int64, std::int64_t{0})},
      {LAST_FAILED_DOP_VERSION, D(T::Int32)},
      {TUTORIAL_LOST_PROGRESS, D(T::Int32, std::int32_t{0})},
  };
  return descriptions;
}

const std::map<Option, OptionType>& OptionDataTables::TypeMap() {
  // The lambda runs once, on the first call; later calls return the same map.
  static const std::map<Option, OptionType> types = [] {
    std::map<Option, OptionType> made;
    for (const auto& [option, description] : Descriptions()) made.emplace(option, description.DataType());
    return made;
  }();
  return types;
}

const std::map<Option, OptionValue>& OptionDataTables::DefaultsMap() {
  static const std::map<Option, OptionValue> defaults = [] {
    std::map<Option, OptionValue> made;
    for (const auto& [option, description] : Descriptions()) {
      // Options without a default get no entry, so a lookup of LOCALE here finds nothing.
      if (description.Value()) made.emplace(option, *description.Value());
    }
    return made;
  }();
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
  // Indexing creates the option's list on its first registration; AddUnique then turns away an
  // equal listener.
  return m_changedListeners[option].AddUnique(ChangedListener(std::move(callback), std::move(userData)));
}

bool Options::UnregisterChangedListener(OptionKey option, const ChangedCallback& callback,
                                        const UserData& userData) {
  auto found = m_changedListeners.find(option);
  // The end check must come first, since Remove goes through the iterator.
  if (found == m_changedListeners.end() || !found->second.Remove(ChangedListener(callback, userData)))
    return false;
  // Erasing invalidates found, so this has to be its last use.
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
  // Uses find, not indexing: the method is const, and firing for an unwatched option must not
  // create a list.
  if (auto found = m_changedListeners.find(option); found != m_changedListeners.end()) {
    found->second.ForEach(fire);
  }
  m_globalChangedListeners.ForEach(fire);
}

void Options::RemoveListeners(OptionKey option, const std::optional<OptionValue>& prevVal) {
  // Firing comes first so that the option's listeners still hear of the removal. The erase goes by
  // key afterwards, so it also drops listeners registered for this option during the call, and
  // does nothing if the list has already gone. Global listeners stay registered.
  FireChangedEvent(option, prevVal, true);
  m_changedListeners.erase(option);
}

}  // namespace Quillon
