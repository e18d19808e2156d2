// The treasure hunt module's rules outside the maps: refunds shown one after another, each acknowledged
// once; the affordability check and the red dot on the player's state.
#include "game/activities/treasure_hunt/treasure_hunt_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_dig.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;

class TreasureHuntModuleTest : public t::PlayerScreensTest {
 protected:
  TreasureHuntModuleTest() : PlayerScreensTest({}) {
    // Each refund dialog's text names as many amounts as the dialog is given.
    t::SysMsgRows::Add({{41014, {"", "41014: {0}", 0, {}}},
                        {41015, {"", "41015: {0} {1}", 0, {}}},
                        {41016, {"", "41016: {0} {1}", 0, {}}},
                        {41017, {"", "41017: {0} {1} {2}", 0, {}}}});
    // The shell reads the player's money through the player module.
    PlayerModule::FillSeams();
    hunt.Init();
  }
  ~TreasureHuntModuleTest() override { hunt.DeInit(); }

  void Refund(std::int32_t digSn, std::int32_t coin, std::int32_t gold) {
    auto msg = std::make_shared<pb::SCTeamDigCostReturn>();
    msg->setDigSn(digSn);
    msg->setNum(2);
    msg->setCoin(coin);
    msg->setGold(gold);
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(10);
  }
  std::string DialogText() {
    BasePanel* dialog = Loaded("Dialog");
    auto* text = dialog && dialog->Visible() ? dialog->FindWidget<engine::ui::Text>("m_message") : nullptr;
    return text ? text->text() : "";
  }
  bool PressOk() {
    BasePanel* dialog = Loaded("Dialog");
    const bool pressed = dialog && engine::ui::UiInput::Click(dialog->FindObject("m_okBtn"));
    Frames(10);
    return pressed;
  }

  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
};

TEST_F(TreasureHuntModuleTest, RefundsAreShownOneAfterAnotherEachAcknowledgedOnce) {
  Refund(31, 30, 0);
  Refund(32, 30, 5);
  Refund(31, 30, 0);                       // the first again: shown once only
  EXPECT_EQ(DialogText(), "41015: 2 30");  // coins only: no zero gold
  EXPECT_THAT(sent, ElementsAre(pb::MsgDef::CSTeamDigCostReturn));
  // The second waits for the first to be answered; a second refund no longer hides the first.
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(DialogText(), "41017: 2 30 5");
  EXPECT_THAT(sent, ElementsAre(pb::MsgDef::CSTeamDigCostReturn, pb::MsgDef::CSTeamDigCostReturn));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(DialogText(), "");
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(TreasureHuntModuleTest, DigsAreAffordableByFreeDigsOrCoinsOnceTheFunctionIsOpenAndTheDotFollows) {
  t::LoadTable<ConfDig>("Dig", R"([{"sn": 1, "unlockStageSn": 0, "costCoinOnce": 10},
      {"sn": 2, "unlockStageSn": 99, "costCoinOnce": 1}])");
  struct Case {
    const char* name;
    bool unlocked;
    int freeLeft;
    int coins;
    int affordable;  // the most digs CanDigForTimes allows
    bool dot;
  };
  const Case cases[] = {
      {"free digs, no coins", true, 2, 0, 2, true},
      {"coins only: ten digs of the last unlocked hunt", true, 0, 100, 10, true},
      {"one coin short of ten digs", true, 0, 99, 9, false},
      // Locked, no dig is affordable; the dot still shows for ten digs' coins.
      {"function locked", false, 2, 1000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = t::Snapshot(7);
    data->dHuman()->money()->setCoin(c.coins);
    MsgHandler::Call(data->_msgid(), data);
    std::initializer_list<std::pair<pb::EMod, int>> open = {{pb::EMod::ModTeamDig, 0}};
    auto unlocks = t::UnlockAll(7, c.unlocked ? open : std::initializer_list<std::pair<pb::EMod, int>>{});
    MsgHandler::Call(unlocks->_msgid(), unlocks);
    auto daily = std::make_shared<pb::SCDailyResetInfo>();
    auto counter = std::make_shared<pb::DDailyResetInfo>();
    counter->setType(pb::EDailyResetType::DigFreeNum);
    counter->setUseValue(3 - c.freeLeft);
    counter->setMaxValue(3);
    daily->dDailyResetInfo().push_back(counter);
    MsgHandler::Call(daily->_msgid(), daily);
    Frames(1);
    EXPECT_EQ(hunt.CanDigForTimes(c.affordable), c.unlocked);
    EXPECT_FALSE(hunt.CanDigForTimes(c.affordable + 1));
    EXPECT_EQ(RedPointManager::Instance().IsShowRed(RedPointType::TreasureHunt), c.dot);
  }
}

}  // namespace
}  // namespace game
