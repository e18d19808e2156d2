#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/push_messaging.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class MessagingManagerThreadsTest : public testing::GameTest {
 protected:
  MessagingManagerThreadsTest() { engine::PushMessaging::Reset(); }
  ~MessagingManagerThreadsTest() override {
    MessagingManager::Instance().ResetSingleton();
    engine::PushMessaging::Reset();
  }
};

// The push service renews the token on its own thread while the main thread builds sign-in requests.
TEST_F(MessagingManagerThreadsTest, TheTokenIsHandedFromTheServicesThreadToTheMainThread) {
  engine::PushMessaging::SetProvider({true, "Available", "token-0"});
  MessagingManager& manager = MessagingManager::Instance();
  EXPECT_EQ(manager.FCMToken(), "");  // a sign-in before the service reported one sends it empty

  std::atomic<bool> otherThread{false};
  const std::thread::id main = std::this_thread::get_id();
  auto watch = engine::PushMessaging::AddTokenListener(
      engine::PushMessaging::TokenListener::Bind(&otherThread, [&otherThread, main](const std::string&) {
        if (std::this_thread::get_id() != main) otherThread = true;
      }));
  manager.Init();
  engine::PushMessaging::Flush();
  EXPECT_EQ(manager.FCMToken(), "token-0");
  EXPECT_TRUE(otherThread);

  constexpr int kRenewals = 2000;
  for (int i = 1; i <= kRenewals; ++i) engine::PushMessaging::DeliverToken("token-" + std::to_string(i));
  int seen = 0;
  while (seen < kRenewals) {
    const std::string token = manager.FCMToken();
    ASSERT_EQ(token.rfind("token-", 0), 0u) << token;  // always a whole token, never a torn one
    seen = std::stoi(token.substr(6));
    std::this_thread::yield();
  }
  EXPECT_EQ(manager.FCMToken(), "token-" + std::to_string(kRenewals));
  // The token is the device's secret: only its arrival is logged.
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "Received a push registration token"));
  EXPECT_FALSE(log().Contains(Quillon::LogLevel::Info, "token-1"));
}

// The attribution service subscribes through the start-up's entry and hears every token too.
TEST_F(MessagingManagerThreadsTest, OtherSubscribersHearTheTokensOnTheServicesThread) {
  engine::PushMessaging::SetProvider({true, "Available", "token-a"});
  ShellSeams seams;
  MessagingManager::FillSeams(seams);
  std::mutex lock;
  std::vector<std::string> heard;
  seams.messagingManager.subscribeToken([&](const std::string& token) {
    std::lock_guard guard(lock);
    heard.push_back(token);
  });
  engine::PushMessaging::DeliverToken("token-b");
  engine::PushMessaging::Flush();
  std::lock_guard guard(lock);
  EXPECT_EQ(heard, (std::vector<std::string>{"token-a", "token-b"}));
}

TEST_F(MessagingManagerThreadsTest, AReceivedMessageIsLoggedWithItsSender) {
  MessagingManager::Instance().Init();
  engine::PushMessaging::DeliverMessage({"Alice"});
  engine::PushMessaging::Flush();
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "Received a new message from: Alice"));
}

}  // namespace
}  // namespace game
