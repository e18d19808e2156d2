// What the session module asks of the pop-ups, the screens, the player's data and the friend and chat
// features; their rooms fill it from the composition root. An entry left empty does nothing, or answers
// false, 0 or none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/hook_inventory.h"
#include "game/shell/core/http_records.h"

namespace game {

struct SessionServices {
  using Action = std::function<void()>;

  static SessionServices& Get();

  // Pop-ups.
  std::function<void(bool visible)> showWait;
  std::function<void(int msgSn)> showTips;
  // The dialog of a system message: confirm, cancel (empty: nothing on cancel), arguments.
  std::function<void(int msgSn, Action ok, Action cancel, std::vector<std::string> pars)> showMsgDialog;
  // A one-button dialog from texts; an empty button text is the default one.
  std::function<void(std::string title, std::string message, std::string ok, Action okFunc)> showDialog;
  std::function<std::string(int msgSn)> sysMsg;  // a system message's text

  // Screens and the device.
  Action openLoginPanel;
  std::function<void(int arg)> openAccountLoginPanel;
  Action openMigratingDataPanel;
  Action closeMigratingDataPanel;
  std::function<void(const std::string& url)> openURL;  // the device's browser
  Action platformLogOut;                                // signs out of the outside sign-in provider

  // The player's data.
  std::function<bool()> hasHumanInfo;
  std::function<std::int64_t()> humanId;
  std::function<std::int32_t()> level;
  std::function<std::int32_t()> combat;
  std::function<std::optional<std::int64_t>()> broHumanId;  // none without a partner record
  std::function<void(bool)> setIsLogin;
  std::function<void(const retServerInfo&)> setCurServerInfo;
  std::function<std::optional<retServerInfo>()> curServerInfo;
  std::function<void(std::int32_t seconds)> setPreGetRewardTime;

  // Friends and chat.
  Action friendRefreshData;
  Action chatLoadData;
  Action chatRefreshFriendChat;
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(showWait);
    CLIENT_HOOK(showTips);
    CLIENT_HOOK(showMsgDialog);
    CLIENT_HOOK(showDialog);
    CLIENT_HOOK(sysMsg);
    CLIENT_HOOK(openLoginPanel);
    CLIENT_HOOK(openAccountLoginPanel);
    CLIENT_HOOK(openMigratingDataPanel);
    CLIENT_HOOK(closeMigratingDataPanel);
    CLIENT_HOOK(openURL);
    CLIENT_HOOK(platformLogOut);
    CLIENT_HOOK(hasHumanInfo);
    CLIENT_HOOK(humanId);
    CLIENT_HOOK(level);
    CLIENT_HOOK(combat);
    CLIENT_HOOK(broHumanId);
    CLIENT_HOOK(setIsLogin);
    CLIENT_HOOK(setCurServerInfo);
    CLIENT_HOOK(curServerInfo);
    CLIENT_HOOK(setPreGetRewardTime);
    CLIENT_HOOK(friendRefreshData);
    CLIENT_HOOK(chatLoadData);
    CLIENT_HOOK(chatRefreshFriendChat);
  }
};

}  // namespace game
