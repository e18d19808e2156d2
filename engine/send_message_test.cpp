#include "engine/send_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_heard;

class Listener : public Component {
 public:
  void OnGreeting() { g_heard.push_back("listener"); }
};
class LoudListener : public Listener {};
class Other : public Component {
 public:
  void OnGreeting() { g_heard.push_back("other"); }
};
class Deaf : public Component {};

class SendMessageTest : public ::testing::Test, public testing::LoopFixture {
 protected:
  SendMessageTest() {
    g_heard.clear();
    MessageReceivers::Register<Listener>("Greeting", &Listener::OnGreeting);
    MessageReceivers::Register<Other>("Greeting", &Other::OnGreeting);
  }
  ~SendMessageTest() override { MessageReceivers::Clear(); }
};

TEST_F(SendMessageTest, ReachesTheComponentsRegisteredForTheMessage) {
  GameObject* object = GameObject::Create("Target");
  object->AddComponent<Deaf>();
  object->AddComponent<Other>();
  object->AddComponent<LoudListener>();  // through its base class's registration
  EXPECT_EQ(MessageReceivers::Send(*object, "Greeting"), 2);
  EXPECT_THAT(g_heard, ElementsAre("other", "listener"));

  EXPECT_EQ(MessageReceivers::Send(*object, "Farewell", SendMessageOptions::DontRequireReceiver), 0);
  EXPECT_THROW(MessageReceivers::Send(*object, "Farewell"), std::logic_error);
  object->SetActive(false);
  EXPECT_EQ(MessageReceivers::Send(*object, "Greeting", SendMessageOptions::DontRequireReceiver), 0);
  EXPECT_EQ(g_heard.size(), 2u);
}

}  // namespace
}  // namespace engine
