#include "game/shell/core/base_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "game/shell/core/test_module.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;

// A module that subscribes to one message and one event and counts its once-a-second updates.
class CountingModule : public BaseModule {
 public:
  std::string_view Name() const override { return "CountingModule"; }
  void RegMsgAndEvents() override {
    EHandler().RegMsg(1002, {this, &CountingModule::OnLoginResult});
    EHandler().RegEvent(GameEvent::Player_LevelChange,
                        MessengerCallback<int>(this, &CountingModule::OnLevel));
  }
  void UpdatePerSec() override { ++perSecond; }
  void OnLoginResult(MsgHandler::Message) { heard.push_back("login"); }
  void OnLevel(int level) { heard.push_back("level " + std::to_string(level)); }
  void OnLevelAgain(int level) { heard.push_back("again " + std::to_string(level)); }

  int perSecond = 0;
  std::vector<std::string> heard;
};

class BaseModuleTest : public testing::GameTest {};

TEST_F(BaseModuleTest, InitSubscribesAndDeInitUnsubscribes) {
  Quillon::LogCapture logic("Logic");
  CountingModule module;
  module.Init();
  MsgHandler::Call(1002, nullptr);
  Messenger::Broadcast(GameEvent::Player_LevelChange, 3);
  module.DeInit();
  MsgHandler::Call(1002, nullptr);
  Messenger::Broadcast(GameEvent::Player_LevelChange, 4);
  EXPECT_THAT(module.heard, ElementsAre("login", "level 3"));
  EXPECT_FALSE(Messenger::HasKey(101002));

  module.Init();  // after Clear the same ids register again, without complaint
  EXPECT_TRUE(logic.Entries().empty()) << logic.Text();
  MsgHandler::Call(1002, nullptr);
  EXPECT_THAT(module.heard, ElementsAre("login", "level 3", "login"));
}

TEST_F(BaseModuleTest, ASecondHandlerForOneIdOnOneOwnerIsRefusedAndLogged) {
  Quillon::LogCapture logic("Logic");
  CountingModule module;
  module.Init();
  module.EHandler().RegMsg(1002, {&module, &CountingModule::OnLoginResult});
  module.EHandler().RegEvent(GameEvent::Player_LevelChange,
                             MessengerCallback<int>(&module, &CountingModule::OnLevelAgain));
  EXPECT_THAT(logic.Messages(LogLevel::Error),
              ElementsAre("MsgId:1002 重复处理", "GameEvent:Player_LevelChange 重复处理"));

  MsgHandler::Call(1002, nullptr);
  Messenger::Broadcast(GameEvent::Player_LevelChange, 5);
  EXPECT_THAT(module.heard, ElementsAre("login", "level 5"));  // the first handlers, once each
}

TEST_F(BaseModuleTest, TwoOwnersOfOneIdBothRunInRegistrationOrder) {
  CountingModule first, second;
  first.Init();
  second.Init();
  MsgHandler::Call(1002, nullptr);
  EXPECT_THAT(first.heard, ElementsAre("login"));
  EXPECT_THAT(second.heard, ElementsAre("login"));
  first.DeInit();  // takes only its own entry off the bus
  MsgHandler::Call(1002, nullptr);
  EXPECT_THAT(first.heard, ElementsAre("login"));
  EXPECT_THAT(second.heard, ElementsAre("login", "login"));
}

TEST_F(BaseModuleTest, AHandlerTheBusRefusesIsNotKeptSoClearLeavesNothingBehind) {
  Messenger::AddListener(GameEvent::Player_LevelChange, MessengerCallback<>::Bind(this, [] {}));
  CountingModule module;
  EXPECT_THROW(module.Init(), MessengerInternal::ListenerException);
  EXPECT_TRUE(module.EHandler().HasMsg(1002));
  EXPECT_FALSE(module.EHandler().HasEvent(GameEvent::Player_LevelChange));
  module.DeInit();
  EXPECT_FALSE(Messenger::HasKey(101002));
  EXPECT_EQ(Messenger::ListenerCount(static_cast<int>(GameEvent::Player_LevelChange)), 1u);
}

TEST_F(BaseModuleTest, UpdatePerSecAfterEachFullSecondOfUnscaledTimeDroppingTheExcess) {
  CountingModule module;
  struct Driver : engine::Component {
    CountingModule* module = nullptr;
    std::vector<int> perSecondAtFrame;
    void Update() override {
      module->Update();
      perSecondAtFrame.push_back(module->perSecond);
    }
  };
  loop().time().setScale(0.25f);  // scaled time does not count
  RunFrames(1, 0.016);
  auto* driver = engine::GameObject::Create("driver")->AddComponent<Driver>();
  driver->module = &module;

  RunFrames(63, 0.016);
  ASSERT_EQ(driver->perSecondAtFrame.size(), 63u);
  EXPECT_EQ(driver->perSecondAtFrame[61], 0);
  EXPECT_EQ(driver->perSecondAtFrame[62], 1);  // the 63rd frame: 1.008 s
  EXPECT_EQ(module.updateTimer(), 0.0f);       // the 8 ms over are dropped

  module.perSecond = 0;
  driver->perSecondAtFrame.clear();
  RunFrames(8, 0.3);
  EXPECT_THAT(driver->perSecondAtFrame, ElementsAre(0, 0, 0, 1, 1, 1, 1, 2));  // every fourth frame: 1.2 s
}

TEST_F(BaseModuleTest, ModulesAreSingletonsThatTheRegistryResetsWhole) {
  TestModule& module = TestModule::Instance();
  EXPECT_EQ(&module, &TestModule::Instance());
  EXPECT_EQ(module.Name(), "TestModule");
  module.EHandler().RegMsg(1001, MsgHandler::Callback::Bind(&module, [](MsgHandler::Message) {}));
  engine::ResetAllSingletons();
  EXPECT_EQ(&module, &TestModule::Instance());
  EXPECT_FALSE(module.EHandler().HasMsg(1001));
  EXPECT_FALSE(Messenger::HasKey(101001));
}

}  // namespace
}  // namespace game
