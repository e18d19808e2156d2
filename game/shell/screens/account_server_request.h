// The account centre's "server" request: it signs an account in and answers with the account and its roles
// (retGetAccount). The sign-in screen and the password sign-in send it, and so does the binding of a guest
// account, which asks whether the other account has roles before it binds.
//
//   ForDevice(code)  the code with this device's and platform's values: mac, source (the platform), channel,
//                    ver, the push token and the device's name
//   Keys()/Vals()    code, mac, source, channel, ver, pwd (only with a password), token, deviceName (only
//                    with one), isLogin (1 for the password sign-in, else 0)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/core/network_utils.h"

namespace game {

struct AccountServerRequest {
  static constexpr std::string_view kPath = "server";

  std::string code;
  std::string mac;
  std::int64_t source = 0;
  std::int64_t channel = 0;
  std::string version;
  std::optional<std::string> pwd;
  std::string token;
  std::optional<std::string> deviceName;
  bool isLogin = false;

  static AccountServerRequest ForDevice(std::string code);
  std::vector<std::optional<std::string>> Keys() const;
  std::vector<PostData::Value> Vals() const;
};

}  // namespace game
