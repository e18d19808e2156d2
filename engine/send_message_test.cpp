/*
 * Registers small listener classes, sends messages by name and compares the returned count with
 * what the listeners wrote to g_heard. The registration table and g_heard are shared by the whole
 * program, so the fixture empties the first after each test and the second before it. Order
 * matters in the checks: components answer in the order they were added, ancestors from the object
 * up, descendants from the object down.
 */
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

class SendMessageListener : public Component {
 public:
  void OnGreeting() { g_heard.push_back("listener"); }
};
// Has no registration of its own: only the base class's reaches it.
class LoudListener : public SendMessageListener {};
class Other : public Component {
 public:
  void OnGreeting() { g_heard.push_back("other"); }
};
class Deaf : public Component {};
class Counter : public Component {
 public:
  void Add(int amount) { g_heard.push_back("add " + std::to_string(amount)); }
  void Name(const std::string& text) { g_heard.push_back("name " + text); }
  void Hold(Object* object) { g_heard.push_back(object ? "hold" : "hold none"); }
};

class SendMessageTest : public ::testing::Test, public testing::LoopFixture {
 protected:
  SendMessageTest() {
    g_heard.clear();
    MessageReceivers::Register<SendMessageListener>("Greeting", &SendMessageListener::OnGreeting);
    MessageReceivers::Register<Other>("Greeting", &Other::OnGreeting);
  }
  ~SendMessageTest() override { MessageReceivers::Clear(); }
};

TEST_F(SendMessageTest, ReachesTheComponentsRegisteredForTheMessage) {
  GameObject* object = GameObject::Create("Target");
  object->AddComponent<Deaf>();
  object->AddComponent<Other>();
  object->AddComponent<LoudListener>();  // through its base class's registration
  // Deaf is not counted. Other comes first because it was added first, although it was registered
  // second.
  EXPECT_EQ(MessageReceivers::Send(*object, "Greeting"), 2);
  EXPECT_THAT(g_heard, ElementsAre("other", "listener"));

  EXPECT_EQ(MessageReceivers::Send(*object, "Farewell", SendMessageOptions::DontRequireReceiver), 0);
  EXPECT_THROW(MessageReceivers::Send(*object, "Farewell"), std::logic_error);
  object->SetActive(false);
  EXPECT_EQ(MessageReceivers::Send(*object, "Greeting", SendMessageOptions::DontRequireReceiver), 0);
  EXPECT_EQ(g_heard.size(), 2u);
}

TEST_F(SendMessageTest, AnArgumentReachesMethodsOfItsKindOrWithoutAParameter) {
  MessageReceivers::Register<Counter>("Add", &Counter::Add);
  MessageReceivers::Register<Counter>("Name", &Counter::Name);
  MessageReceivers::Register<Counter>("Hold", &Counter::Hold);
  GameObject* object = GameObject::Create("Target");
  object->AddComponent<Counter>();
  object->AddComponent<SendMessageListener>();
  // Registering after the component was added still works, because the table is read on each send.
  MessageReceivers::Register<SendMessageListener>("Add", &SendMessageListener::OnGreeting);

  // The int 3 fits Add(int), and the listener's method takes no argument, so both count.
  EXPECT_EQ(MessageReceivers::Send(*object, "Add", 3), 2);
  EXPECT_EQ(MessageReceivers::Send(*object, "Add", 1.5f), 1);  // only the method without a parameter
  EXPECT_EQ(MessageReceivers::Send(*object, "Name", std::string("Kit")), 1);
  EXPECT_EQ(MessageReceivers::Send(*object, "Hold", object), 1);  // a scene object is an engine object
  // No argument was given, and Name needs a text.
  EXPECT_EQ(MessageReceivers::Send(*object, "Name", SendMessageOptions::DontRequireReceiver), 0);
  EXPECT_THAT(g_heard, ElementsAre("add 3", "listener", "listener", "name Kit", "hold"));

  const std::vector<MessageReceivers::Bound> bound = MessageReceivers::ReceiversOn(*object, "Add");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].parameter, MessageParameter::Int);
  EXPECT_EQ(bound[1].parameter, MessageParameter::None);
  g_heard.clear();
  // Calls the stored function directly, without the check of the argument's kind that Send makes,
  // so the argument has to be an int.
  bound[0].call(*bound[0].target.Get(), 7);
  EXPECT_THAT(g_heard, ElementsAre("add 7"));
}

TEST_F(SendMessageTest, UpwardsReachesTheAncestorsAndBroadcastTheActiveDescendants) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", middle->transform());
  GameObject* asleep = GameObject::Create("Asleep", middle->transform());
  root->AddComponent<Other>();
  middle->AddComponent<Deaf>();
  leaf->AddComponent<SendMessageListener>();
  asleep->AddComponent<SendMessageListener>();
  asleep->SetActive(false);

  // Leaf answers, Middle has only Deaf, and Root answers: 2.
  EXPECT_EQ(MessageReceivers::SendUpwards(*leaf, "Greeting"), 2);
  EXPECT_THAT(g_heard, ElementsAre("listener", "other"));
  g_heard.clear();
  // Asleep is inactive and left out, so only Root and Leaf count.
  EXPECT_EQ(MessageReceivers::Broadcast(*root, "Greeting"), 2);
  EXPECT_THAT(g_heard, ElementsAre("other", "listener"));
  EXPECT_EQ(MessageReceivers::Broadcast(*middle, "Farewell", {}, SendMessageOptions::DontRequireReceiver), 0);
  // Thrown once the whole chain, Middle and Root, has given no receiver.
  EXPECT_THROW(MessageReceivers::SendUpwards(*middle, "Farewell"), std::logic_error);
}

}  // namespace
}  // namespace engine
