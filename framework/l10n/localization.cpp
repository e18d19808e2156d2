/*
 * Holds one process-wide pair of locale and formatting culture in a singleton, which the static
 * methods read and SetLocale writes. Initialize settles the start-up locale from up to three
 * sources, falling back to a valid locale at each step, and ends in SetLocale, so the pair changes
 * together there as well. The foreign-locale lists are built once, on first use, and do not depend
 * on the current locale.
 */
#include "framework/l10n/localization.h"

#include <optional>
#include <stdexcept>

#include "engine/preferences.h"
#include "engine/singleton.h"
#include "framework/core/log.h"
#include "framework/core/platform_dependent_value.h"
#include "framework/settings/options.h"
#include "framework/settings/vars.h"

namespace Quillon {

namespace {

struct Current {
  Locale locale = Locale::zhCN;
  // Until the first SetLocale, the process's own culture: a headless process has the invariant one.
  const CultureInfo* culture = &CultureInfo::InvariantCulture();
};

Current& State() { return engine::Singleton<Current>::Instance(); }

}  // namespace

bool Localization::LOCALE_FROM_OPTIONS() {
  static PlatformDependentValue<bool> fromOptions = [] {
    PlatformDependentValue<bool> value(PlatformCategory::OS);
    value.setiOS(true);
    value.setAndroid(true);
    value.setPC(false);
    value.setMac(false);
    return value;
  }();
  return fromOptions.Value();
}

void Localization::Initialize() {
  std::optional<Locale> candidate;
  Locale found{};
  // The && keeps desktops from reading the option. The value in found counts only when
  // TryGetLocale returned true.
  if (LOCALE_FROM_OPTIONS() && TryGetLocale(Options::Get().GetValue<std::string>(Option::LOCALE), found)) {
    candidate = found;
  }
  if (!candidate) {
    const std::string name = Vars::Key("Localization.Locale").GetStr(DEFAULT_LOCALE_NAME);
    candidate = TryGetLocale(name, found) ? found : DEFAULT_LOCALE;
  }
  // The candidate's own name is the default, so with nothing stored it comes back unchanged; with
  // a candidate of koKR and a stored zhTW, zhTW wins.
  const std::string saved = engine::Preferences::Instance().GetString(SavedLanguage, LocaleName(*candidate));
  SetLocale(TryGetLocale(saved, found) ? found : Locale::zhCN);
}

Locale Localization::GetLocale() { return State().locale; }

std::string Localization::GetLocaleName() { return LocaleName(State().locale); }

void Localization::SetLocale(Locale locale) {
  State().locale = locale;
  // Keeps the address of what Get returns, so that culture object must live as long as it is
  // current.
  State().culture = &CultureInfo::Get(ConvertLocaleToCultureName(locale));
}

bool Localization::SetLocaleName(std::string_view name) {
  Locale locale{};
  if (!TryGetLocale(name, locale)) return false;
  SetLocale(locale);
  return true;
}

bool Localization::IsValidLocaleName(std::string_view name) {
  Locale locale{};
  return TryGetLocale(name, locale);
}

const CultureInfo& Localization::GetCultureInfo() { return *State().culture; }

bool Localization::IsIMELocale() {
  const Locale locale = State().locale;
  return locale == Locale::zhCN || locale == Locale::zhTW || locale == Locale::koKR;
}

bool Localization::IsForeignLocale(Locale locale) { return locale != DEFAULT_LOCALE; }

bool Localization::IsForeignLocaleName(std::string_view name) {
  try {
    // Uses the throwing lookup rather than TryGetLocale so that the exception's message can go
    // into the log.
    return IsForeignLocale(EnumUtils::GetEnum<Locale>(name));
  } catch (const std::invalid_argument& failure) {
    Log::System().Warning("Localization.IsForeignLocaleName() - {0}", failure.what());
    return false;
  }
}

const std::vector<Locale>& Localization::GetForeignLocales() {
  static const std::vector<Locale> locales = [] {
    std::vector<Locale> list;
    for (const auto& entry : EnumTable<Locale>::Entries) {
      if (IsForeignLocale(entry.value)) list.push_back(entry.value);
    }
    return list;
  }();
  return locales;
}

const std::vector<std::string>& Localization::GetForeignLocaleNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& entry : EnumTable<Locale>::Entries) {
      // Compares with zhCN by name, while GetForeignLocales leaves out zhTW, so the two lists must
      // not be paired index by index.
      if (entry.name != DEFAULT_LOCALE_NAME) list.emplace_back(entry.name);
    }
    return list;
  }();
  return names;
}

std::string Localization::ConvertLocaleToCultureName(Locale locale) {
  return Quillon::ConvertLocaleToCultureName(LocaleName(locale));
}

std::string LocValue::ToString() const {
  std::string value;
  // The pointer form of any_cast gives null instead of throwing when the type differs, and it
  // matches exact types: a double or a const char* is none of the four and leaves the value empty.
  if (const auto* text = std::any_cast<std::string>(&m_value)) {
    value = *text;
  } else if (const auto* number = std::any_cast<int>(&m_value)) {
    value = FormatArg(*number).Format({});
  } else if (const auto* real = std::any_cast<float>(&m_value)) {
    value = FormatArg(*real).Format({});
  } else if (const auto* flag = std::any_cast<bool>(&m_value)) {
    value = FormatArg(*flag).Format({});
  }
  return "locale=" + LocaleName(m_locale) + " value=" + value;
}

}  // namespace Quillon
