// The typed options store addressed by Option: the table of option types and defaults, and change listeners.
// It keeps no values: every read answers the default the caller gives.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/singleton.h"
#include "framework/core/enum_utils.h"
#include "framework/core/event_listener.h"

namespace Quillon {

enum class Option : std::int32_t {
  CLIENT_OPTIONS_VERSION = 0,
  SERVER_OPTIONS_VERSION = 1,
  HUD = 2,
  LOCALE = 3,
  ERROR_SCREEN = 4,
  TOUCH_MODE = 5,
  CURSOR = 6,
  SOUND = 7,
  MUSIC = 8,
  SOUND_VOLUME = 9,
  MUSIC_VOLUME = 10,
  BACKGROUND_SOUND = 11,
  GFX_WIDTH = 12,
  GFX_HEIGHT = 13,
  GFX_FULLSCREEN = 14,
  GFX_QUALITY = 15,
  GFX_WIN_CAMERA_CLEAR = 16,
  GFX_TARGET_FRAME_RATE = 17,
  GFX_MSAA = 18,
  GFX_FXAA = 19,
  GFX_VSYNC = 20,
  GFX_WIN_POSX = 21,
  GFX_WIN_POSY = 22,
  RECONNECT = 23,
  RECONNECT_TIMEOUT = 24,
  RECONNECT_RETRY_TIME = 25,
  PREFERRED_CDN_INDEX = 26,
  LAST_SCENE_MODE = 27,
  LOCAL_TUTORIAL_PROGRESS = 28,
  LAST_FAILED_DOP_VERSION = 29,
  TUTORIAL_LOST_PROGRESS = 30,
};

template <>
struct EnumTable<Option> {
  static constexpr std::string_view FullName = "Quillon.Option";
  static constexpr EnumEntry<Option> Entries[] = {
      {Option::CLIENT_OPTIONS_VERSION, "CLIENT_OPTIONS_VERSION"},
      {Option::SERVER_OPTIONS_VERSION, "SERVER_OPTIONS_VERSION"},
      {Option::HUD, "HUD"},
      {Option::LOCALE, "LOCALE"},
      {Option::ERROR_SCREEN, "ERROR_SCREEN"},
      {Option::TOUCH_MODE, "TOUCH_MODE"},
      {Option::CURSOR, "CURSOR"},
      {Option::SOUND, "SOUND"},
      {Option::MUSIC, "MUSIC"},
      {Option::SOUND_VOLUME, "SOUND_VOLUME"},
      {Option::MUSIC_VOLUME, "MUSIC_VOLUME"},
      {Option::BACKGROUND_SOUND, "BACKGROUND_SOUND"},
      {Option::GFX_WIDTH, "GFX_WIDTH"},
      {Option::GFX_HEIGHT, "GFX_HEIGHT"},
      {Option::GFX_FULLSCREEN, "GFX_FULLSCREEN"},
      {Option::GFX_QUALITY, "GFX_QUALITY"},
      {Option::GFX_WIN_CAMERA_CLEAR, "GFX_WIN_CAMERA_CLEAR"},
      {Option::GFX_TARGET_FRAME_RATE, "GFX_TARGET_FRAME_RATE"},
      {Option::GFX_MSAA, "GFX_MSAA"},
      {Option::GFX_FXAA, "GFX_FXAA"},
      {Option::GFX_VSYNC, "GFX_VSYNC"},
      {Option::GFX_WIN_POSX, "GFX_WIN_POSX"},
      {Option::GFX_WIN_POSY, "GFX_WIN_POSY"},
      {Option::RECONNECT, "RECONNECT"},
      {Option::RECONNECT_TIMEOUT, "RECONNECT_TIMEOUT"},
      {Option::RECONNECT_RETRY_TIME, "RECONNECT_RETRY_TIME"},
      {Option::PREFERRED_CDN_INDEX, "PREFERRED_CDN_INDEX"},
      {Option::LAST_SCENE_MODE, "LAST_SCENE_MODE"},
      {Option::LOCAL_TUTORIAL_PROGRESS, "LOCAL_TUTORIAL_PROGRESS"},
      {Option::LAST_FAILED_DOP_VERSION, "LAST_FAILED_DOP_VERSION"},
      {Option::TUTORIAL_LOST_PROGRESS, "TUTORIAL_LOST_PROGRESS"},
  };
};

enum class OptionType { Bool, Int32, Int64, UInt64, Float, String };

// A value of an option or of the local options file.
using OptionValue = std::variant<bool, std::int32_t, std::int64_t, std::uint64_t, float, std::string>;

// The declared description of an option: its data type and its default, none where it has no default.
class OptionDescriptionAttribute {
 public:
  explicit OptionDescriptionAttribute(OptionType dataType, std::optional<OptionValue> value = std::nullopt)
      : m_dataType(dataType), m_value(std::move(value)) {}

  OptionType DataType() const { return m_dataType; }
  const std::optional<OptionValue>& Value() const { return m_value; }

 private:
  OptionType m_dataType;
  std::optional<OptionValue> m_value;
};

// The reference tables of option types and defaults, both made from the one table of descriptions.
class OptionDataTables {
 public:
  // Every option with its description.
  static const std::map<Option, OptionDescriptionAttribute>& Descriptions();
  static const std::map<Option, OptionType>& TypeMap();
  // The options that have a default.
  static const std::map<Option, OptionValue>& DefaultsMap();
};

// An option of any enumeration, so that listeners can watch options of other enumerations too.
struct OptionKey {
  std::type_index type;
  std::int64_t value;

  template <typename E>
  requires std::is_enum_v<E> OptionKey(E option)  // NOLINT: any option converts
      : type(typeid(E)), value(static_cast<std::int64_t>(option)) {}
  friend bool operator==(const OptionKey&, const OptionKey&) = default;
  friend auto operator<=>(const OptionKey& a, const OptionKey& b) {
    if (a.type != b.type) return a.type < b.type ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.value <=> b.value;
  }
};

class Options {
 public:
  // (option, previous value or none, whether it existed, user data).
  using ChangedCallback = Callback<void(OptionKey, const std::optional<OptionValue>&, bool, const UserData&)>;

  class ChangedListener : public EventListener<ChangedCallback> {
   public:
    using EventListener::EventListener;
    void Fire(OptionKey option, const std::optional<OptionValue>& prevValue, bool didExist) const {
      m_callback(option, prevValue, didExist, m_userData);
    }
  };

  static Options& Get();
  // Drops the listeners.
  void Reset();

  // The option's type; none, logged on the System channel, for an option the table does not type.
  std::optional<OptionType> GetOptionType(Option option) const;
  bool HasOption(Option) const { return true; }
  std::optional<OptionValue> GetOption(Option) const { return std::nullopt; }
  template <typename T>
  T GetValue(Option) const {
    return T{};
  }
  template <typename T>
  T GetValue(Option, T defValue) const {
    return defValue;
  }
  // Stores nothing and fires nothing. Typed, so that a caller builds no option value only to drop it.
  template <typename T>
  requires std::constructible_from<OptionValue, const T&>
  void SetValue(Option, const T&) {}

  // False when an equal listener (same callback, same user data) is registered already.
  bool RegisterChangedListener(OptionKey option, ChangedCallback callback, UserData userData = {});
  // False when there is none; an option left without listeners loses its list.
  bool UnregisterChangedListener(OptionKey option, const ChangedCallback& callback,
                                 const UserData& userData = {});
  bool RegisterGlobalChangedListener(ChangedCallback callback, UserData userData = {});
  bool UnregisterGlobalChangedListener(const ChangedCallback& callback, const UserData& userData = {});

  // Calls the option's listeners, then the global ones, each over a copy of its list.
  void FireChangedEvent(OptionKey option, const std::optional<OptionValue>& prevVal, bool existed) const;
  // Fires with existed true, then drops the option's listeners.
  void RemoveListeners(OptionKey option, const std::optional<OptionValue>& prevVal);

 private:
  std::map<OptionKey, engine::ListenerList<ChangedListener>> m_changedListeners;
  engine::ListenerList<ChangedListener> m_globalChangedListeners;
};

}  // namespace Quillon
