#include "game/ui/panels/ui_services.h"

#include "engine/singleton.h"
#include "framework/core/locale.h"
#include "framework/l10n/localization.h"
#include "game/shell/core/game_log.h"

namespace game {

UiServices& Services() { return engine::Singleton<UiServices>::Instance(); }

namespace Ui {

bool IsGaming() { return Services().isGaming && Services().isGaming(); }

engine::Routine LoadScene(const std::string& sceneName) {
  if (Services().loadScene) co_await Services().loadScene(sceneName);
}

void ShowScene(const std::string& sceneName, bool visible) {
  if (Services().showScene) Services().showScene(sceneName, visible);
}

void UnloadScene(const std::string& sceneName) {
  if (Services().unloadScene) Services().unloadScene(sceneName);
}

std::string MainSceneName() { return Services().mainSceneName ? Services().mainSceneName() : std::string(); }
bool LoadingVisible() { return Services().loadingVisible && Services().loadingVisible(); }
bool IsInGuide() { return Services().isInGuide && Services().isInGuide(); }

std::optional<std::string> FindLocString(std::string_view key) {
  if (!Services().findLanguage) return std::nullopt;
  std::optional<LanguageRow> row = Services().findLanguage(key);
  if (!row) return std::nullopt;
  switch (Quillon::Localization::GetLocale()) {
    case Quillon::Locale::zhCN:
      return row->zhCN;
    case Quillon::Locale::zhTW:
      return row->zhTW;
    default:
      return row->enUS;
  }
}

std::string GetLocString(std::string_view key) { return FindLocString(key).value_or(std::string(key)); }

std::string GetLocString(std::string_view key, const std::vector<std::string>& args) {
  std::optional<std::string> text = FindLocString(key);
  return text ? FormatText(*text, args) : std::string(key);
}

std::string GetMsg(int msgSn) {
  if (Services().findSysMsg) {
    if (std::optional<SysMsgRow> row = Services().findSysMsg(msgSn)) return row->data;
  }
  GameLog::Dev().Error("No system message {0}", msgSn);
  return "[str_" + std::to_string(msgSn) + "]";
}

std::string FormatText(std::string_view text, const std::vector<std::string>& args) {
  std::string formatted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '0');
      if (index < args.size()) {
        formatted += args[index];
        i += 2;
        continue;
      }
    }
    formatted += text[i];
  }
  return formatted;
}

std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace Ui

}  // namespace game
