// The common pop-ups behind static operations: floating tips, one- and two-button dialogs from texts or
// system messages, the input dialog, the transition mask, and the waiting indicator. A new tip or dialog
// replaces the shown one (a dialog whose action must run waits for it instead).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/singleton.h"
#include "game/ui/popups/popup_panels.h"

namespace game {

class PopupManager {
 public:
  static PopupManager& Instance() { return engine::Singleton<PopupManager>::Instance(); }

  static void ShowWait(bool visible, const std::string& tips);

  static void ShowTips(const std::string& content);
  // The system message's text; -1 shows nothing and logs the text of -1 on Dev.
  static void ShowTips(int msgSn);
  // The system message's text with "{0}" placeholders filled (the arguments come from outside and are
  // escaped for rich text).
  static void ShowTips(int msgSn, const std::vector<std::string>& pars);
  static void ShowLocTips(const std::string& langueSn, const std::vector<std::string>& args);

  static void ShowDialog(const std::optional<std::string>& title, const std::string& message,
                         const std::optional<std::string>& ok, std::function<void()> okFunc);
  static void ShowDialog(int msgSn, const std::optional<std::string>& ok, std::function<void()> okFunc);
  static void ShowDialog(int msgSn, std::function<void()> okFunc, std::function<void()> cancelFunc,
                         const std::vector<std::string>& pars);
  static void ShowDialog(const std::optional<std::string>& title, const std::string& message,
                         const std::optional<std::string>& ok, const std::optional<std::string>& cancel,
                         std::function<void()> okFunc, std::function<void()> cancelFunc);
  static void ShowDialog(DialogCtrl::MsgInfo info);
  static void ShowInputDialog(InputDialogCtrl::MsgInfo info);

  // Raises or lowers the transition mask; always 0.6, the mask's animation time.
  static float ShowMask(bool visible, std::function<void()> callback);

  // Callbacks of ShowMask(true, ...) given before the mask's screen existed; the mask takes them when it
  // shows.
  std::vector<std::function<void()>> TakeMaskCallbacks() { return std::exchange(m_maskCallbacks, {}); }

 private:
  std::vector<std::function<void()>> m_maskCallbacks;
};

}  // namespace game
