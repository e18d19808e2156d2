#include "game/shell/screens/account_server_request.h"

#include <utility>

#include "engine/device.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/messaging_manager.h"

namespace game {

AccountServerRequest AccountServerRequest::ForDevice(std::string code) {
  const PlatformModel& platform = PlatformModel::Instance();
  AccountServerRequest request;
  request.code = std::move(code);
  request.mac = platform.deviceUniqueIdentifier();
  request.source = platform.Platform();
  request.channel = platform.Channel();
  request.version = platform.version();
  request.token = MessagingManager::Instance().FCMToken();
  request.deviceName = engine::Device::Facts().deviceName;
  return request;
}

std::vector<std::optional<std::string>> AccountServerRequest::Keys() const {
  std::vector<std::optional<std::string>> keys = {"code", "mac", "source", "channel", "ver"};
  if (pwd) keys.emplace_back("pwd");
  keys.emplace_back("token");
  if (deviceName) keys.emplace_back("deviceName");
  keys.emplace_back("isLogin");
  return keys;
}

std::vector<PostData::Value> AccountServerRequest::Vals() const {
  std::vector<PostData::Value> vals = {code, mac, source, channel, version};
  if (pwd) vals.emplace_back(*pwd);
  vals.emplace_back(token);
  if (deviceName) vals.emplace_back(*deviceName);
  vals.emplace_back(std::int64_t{isLogin ? 1 : 0});
  return vals;
}

}  // namespace game
