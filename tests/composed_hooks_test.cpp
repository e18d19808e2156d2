// What the composed client's cross-room hooks do: the battle's way back to the town, a scene plate's tutorial
// button, the card names of the UI's confirmation, the result's stage rank and its request, the chapter map
// held while the tutorial has an unlock to show, the hunt's dig drop bonus. Each fails on a client whose
// composition leaves it empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "apps/client/composition.h"
#include "engine/game_object.h"
#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/battle/battle_hooks.h"
#include "game/config/conf_card.h"
#include "game/config/conf_function.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class ComposedHooksTest : public testing::GameTest {
 protected:
  ComposedHooksTest() { EXPECT_TRUE(client::Compose({})); }
};

TEST_F(ComposedHooksTest, TheBattleGoesBackToTheTownThroughTheTownModule) {
  // A won town-thief fight and a given-up thief staging both end here.
  const auto& showTown = BattleHooks::Get().fightEnd.showTown;
  ASSERT_TRUE(showTown);
  showTown();
  EXPECT_TRUE(TownModule::Instance().IsEnter());
  EXPECT_EQ(TownModule::Instance().mapSn(), TownModule::kTownMapSn);
}

TEST_F(ComposedHooksTest, AScenePlatesButtonCarriesOneTutorialButtonWithThePlatesId) {
  const auto& guide = SceneHooks::Get().guide;
  ASSERT_TRUE(guide.addGuideId);
  ASSERT_TRUE(guide.removeGuideIds);
  engine::GameObject* button = engine::GameObject::Create("Plate");
  button->AddComponent<engine::ui::Button>();
  const auto ids = [button] {
    std::vector<std::vector<std::string>> all;
    for (GuideButton* held : button->GetComponents<GuideButton>()) all.push_back(held->lstAllGuideId);
    return all;
  };

  guide.removeGuideIds(button);  // none yet: nothing
  guide.addGuideId(button, "12");
  EXPECT_THAT(ids(), ElementsAre(ElementsAre("12")));
  // The plate is set up again for another kind: the old button goes, the new one has only the new id.
  guide.removeGuideIds(button);
  guide.addGuideId(button, "13");
  EXPECT_THAT(ids(), ElementsAre(ElementsAre("13")));
  guide.removeGuideIds(button);
  EXPECT_THAT(ids(), ::testing::IsEmpty());
  guide.addGuideId(nullptr, "14");  // no button: nothing
}

TEST_F(ComposedHooksTest, TheUisCardNamesComeFromTheCardTable) {
  testing::LoadTable<ConfCard>("Card", R"([{"sn": 7, "name": "Card_name_7"}])");
  const auto& findCardName = Services().findCardName;
  ASSERT_TRUE(findCardName);
  const auto row = ConfCard::Get(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(findCardName(7), std::optional<std::string>(row->name()));
  EXPECT_EQ(findCardName(8), std::nullopt);
}

TEST_F(ComposedHooksTest, TheResultsStageRankIsThePlayerModulesAndItsRequestGoesOut) {
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "rankStageSn", "value": "5"}])");
  PlayerModule& player = PlayerModule::Instance();
  player.Init();
  const auto& fightEnd = BattleHooks::Get().fightEnd;
  ASSERT_TRUE(fightEnd.isStageRankUnlock);
  ASSERT_TRUE(fightEnd.requestRankStageProgressRate);
  auto place = std::make_shared<pb::SCInstPlace>();
  for (const auto& [stage, unlocked] : {std::pair{4, false}, std::pair{5, true}, std::pair{6, true}}) {
    SCOPED_TRACE(stage);
    place->setStageSnPlace(stage);
    MsgHandler::Call(pb::MsgDef::SCInstPlace, place);
    EXPECT_EQ(fightEnd.isStageRankUnlock(), unlocked);
  }

  auto* api = engine::GameObject::Create("Net")->AddComponent<ConnectAPI>();
  std::vector<int> sent;
  const engine::ScopedConnection heard =
      api->OnSendMessage.Add(engine::Callback<void(int)>::Bind(this, [&](int id) { sent.push_back(id); }));
  fightEnd.requestRankStageProgressRate();
  EXPECT_THAT(sent, ElementsAre(static_cast<int>(pb::MsgDef::CSRankStageProgressRate)));
  player.DeInit();
}

TEST_F(ComposedHooksTest, TheBattleHoldsTheChapterMapWhileTheTutorialHasAnUnlockToShow) {
  testing::LoadTable<ConfFunction>("Function", R"([{"sn": 2, "order": 0, "showUnlock": true}])");
  PlayerModule& player = PlayerModule::Instance();
  player.Init();
  const auto& hasNewUnlockMod = BattleHooks::Get().modes.hasNewUnlockMod;
  ASSERT_TRUE(hasNewUnlockMod);
  EXPECT_FALSE(hasNewUnlockMod());

  MsgHandler::Call(pb::MsgDef::SCHumanData, testing::Snapshot(1001));
  auto unlock = std::make_shared<pb::SCModUnlock>();
  unlock->setHumanId(1001);
  unlock->snList() = {testing::Step(static_cast<pb::EMod>(2), 0)};
  MsgHandler::Call(pb::MsgDef::SCModUnlock, unlock);
  GuideManager::Instance().CheckUnlockMod(false);  // queued, not yet shown
  EXPECT_TRUE(hasNewUnlockMod());
  player.DeInit();
}

TEST_F(ComposedHooksTest, TheHuntsDigDropBonusIsWhatTheBonusEventsModuleHasLeft) {
  const auto& bonusLeft = TreasureHuntScreenHooks::Get().digDropBonusLeft;
  ASSERT_TRUE(bonusLeft);
  ActivityDailyModule& events = ActivityDailyModule::Instance();
  events.Init();
  EXPECT_EQ(bonusLeft(), 0);  // no event of the kind
  auto event = std::make_shared<pb::DActivityDaily>();
  event->setActivitySn(1);
  event->setEActivityDaily(pb::EActivityDaily::EAD_DigDropAdd);
  event->setNumLimit(5);
  event->setUseValue(2);
  auto msg = std::make_shared<pb::SCActivityDaily>();
  msg->dActivityDaily() = {event};
  MsgHandler::Call(pb::MsgDef::SCActivityDaily, msg);
  EXPECT_EQ(bonusLeft(), 3);
  events.DeInit();
}

}  // namespace
}  // namespace game
