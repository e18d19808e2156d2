#include "game/shell/screens/account_server_request.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace game {
namespace {

// What a form looks like on the wire, key=value in order, absent values left out.
std::string Form(const AccountServerRequest& request) {
  const auto keys = request.Keys();
  const auto vals = request.Vals();
  EXPECT_EQ(keys.size(), vals.size());
  std::string form;
  for (std::size_t i = 0; i < keys.size() && i < vals.size(); ++i) {
    form += (form.empty() ? "" : "&") + keys[i].value_or("?") + "=";
    if (const auto* text = std::get_if<std::string>(&vals[i])) form += *text;
    if (const auto* number = std::get_if<std::int64_t>(&vals[i])) form += std::to_string(*number);
  }
  return form;
}

TEST(AccountServerRequestTest, EachSignInSendsItsOwnFieldsInTheCentresOrder) {
  AccountServerRequest device;
  device.code = "guest-1";
  device.mac = "dev-9";
  device.source = 2;
  device.channel = 0;
  device.version = "1.0.3";
  device.token = "fcm";
  device.deviceName = "Pad";
  AccountServerRequest password = device;
  password.code = "ann";
  password.pwd = "s3cret";
  password.channel = 3;
  password.isLogin = true;
  AccountServerRequest binding = device;
  binding.deviceName.reset();

  EXPECT_EQ(Form(device),
            "code=guest-1&mac=dev-9&source=2&channel=0&ver=1.0.3&token=fcm&deviceName=Pad&isLogin=0");
  EXPECT_EQ(Form(password),
            "code=ann&mac=dev-9&source=2&channel=3&ver=1.0.3&pwd=s3cret&token=fcm&deviceName=Pad&isLogin=1");
  EXPECT_EQ(Form(binding), "code=guest-1&mac=dev-9&source=2&channel=0&ver=1.0.3&token=fcm&isLogin=0");
}

}  // namespace
}  // namespace game
