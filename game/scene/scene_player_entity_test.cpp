/*
 * Checks a scene player from creation to removal against small config tables. One test builds the
 * own player from a snapshot, one builds strangers from stage records, one goes through the
 * refused inputs, and the last follows a name plate through load, hiding, removal and reuse. Init
 * is checked apart from loading: identity and horse serial are there at once, while skins, move
 * agent and plate need Loaded to succeed first.
 */
#include "game/scene/scene_player_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_player.h"
#include "game/scene/player_name.h"
#include "game/scene/testing/scene_walker_test.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/ground_units.h"
#include "protocol/fight/stage.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;

// The rows are small on purpose: player 1 is male with a naked shirt, player 2 is female with no
// naked parts, and a serial such as 3 has no row. Both horses share one asset, so only their
// serials tell them apart.
class ScenePlayerTest : public testing::SceneWalkerTest {
 protected:
  ScenePlayerTest() {
    Rows<ConfModel>(
        R"([{"sn": "Hero", "assetName": "Hero", "sex": 1}, {"sn": "Heroine", "assetName": "Hero", "sex": 2},
      {"sn": "Horse", "assetName": "Horse"}, {"sn": "Mare", "assetName": "Horse"}, {"sn": "Face", "assetName": "Face"},
      {"sn": "Shirt", "assetName": "Shirt"}])");
    // Part 31 ends up in the head slot and part 41 in the body slot, so each slot shows which
    // source dressed it.
    Rows<ConfBodyPart>(
        R"([{"sn": 31, "type": 3, "modelSn": "Face"}, {"sn": 41, "type": 4, "modelSn": "Shirt"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": [41]},
      {"sn": 2, "modelSn": "Heroine", "nakedBodyParts": []}])");
  }

  // Sets a head and nothing else, so a body skin on the loaded model can only come from the row's
  // naked parts.
  static std::shared_ptr<pb::DModel> Look() {
    auto look = std::make_shared<pb::DModel>();
    look->setHeadSn(31);
    return look;
  }
  // The serial decides sex and acceptance: 1 is male, 2 is female, 3 is refused. Position and
  // direction go through GroundToWire, so the entity has to convert them back. Each call makes a
  // new record, which a test may change without touching the others.
  static std::shared_ptr<pb::DStageHuman> Stranger(std::int32_t playerSn) {
    auto human = std::make_shared<pb::DStageHuman>();
    human->setId(900);
    human->setName("Bea");
    human->setPlayerSn(playerSn);
    human->setPos(pb::GroundToWire({2.5f, -1.5f}));
    human->setDir(pb::GroundToWire({0, 1}));
    human->setDModel(Look());
    return human;
  }
  static std::shared_ptr<ScenePlayerEntity> NewPlayer() {
    return Register(std::make_shared<ScenePlayerEntity>());
  }
};

// Player 1 brings the naked shirt 41 and its record the head 31, so both sources must reach the
// model for the two skin checks to pass.
TEST_F(ScenePlayerTest, TheOwnPlayerComesFromItsSnapshotDressedOverItsNakedPartsWithAMaleHorse) {
  pb::DHuman human;
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(7);
  base->setName("Ann");
  base->setPlayerSn(1);
  human.setDHumanBase(base);
  human.setDModel(Look());
  auto player = NewPlayer();
  ASSERT_TRUE(player->Init(human, true, engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance));
  EXPECT_EQ(player->ID, 7);
  EXPECT_EQ(player->Name(), "Ann");
  EXPECT_EQ(player->layer(), "Player");
  // The serial is known before any model is loaded, since InitHorseSn runs inside Init.
  EXPECT_EQ(player->HorseModelSn(), "Horse");
  EXPECT_EQ(player->ObstacleAvoidanceType(), engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
  ASSERT_TRUE(Loaded(*player));
  EXPECT_NE(player->SkinMgr().GetSkin(EntitySkinType::Head), nullptr);  // the record's face
  EXPECT_NE(player->SkinMgr().GetSkin(EntitySkinType::Body), nullptr);  // the naked shirt
  // The type was given to the entity before the load; this checks that it also reaches the agent
  // the loaded player moves with.
  EXPECT_EQ(player->MoveAgent()->obstacleAvoidanceType,
            engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
}

// Player 2 is used so that the sex lookup has to give the other horse, Mare.
TEST_F(ScenePlayerTest, AnotherPlayerStandsOnTheGroundAtItsCentimetresFacingItsDirectionWithAFemaleHorse) {
  auto player = NewPlayer();
  ASSERT_TRUE(
      player->InitWithStageHuman(Stranger(2), true, engine::ObstacleAvoidanceType::NoObstacleAvoidance));
  EXPECT_EQ(player->ID, 900);
  EXPECT_EQ(player->Name(), "Bea");
  EXPECT_EQ(player->HorseModelSn(), "Mare");
  // The record carries x and z only: 2.5 and -1.5 come back from the wire, and y is what
  // GetGroundHeight answers here, 0.
  EXPECT_EQ(player->Position(), engine::Vector3(2.5f, 0, -1.5f));
  EXPECT_EQ(player->MoveDir(), engine::Vector3(0, 0, 1));
  ASSERT_NE(player->StageHuman(), nullptr);

  auto still = Stranger(1);
  still->setDir(nullptr);  // no direction: the facing stays
  auto other = NewPlayer();
  ASSERT_TRUE(other->InitWithStageHuman(still, false, engine::ObstacleAvoidanceType::NoObstacleAvoidance));
  // With no direction to read, setMoveDir is skipped and the zero facing of a new entity remains.
  EXPECT_EQ(other->MoveDir(), engine::Vector3(0, 0, 0));
  // Riding was false, so InitHorseSn was not called and no serial was set.
  EXPECT_EQ(other->HorseModelSn(), "");
}

// Covers the three refusals that log an error: an unknown row, a missing position, and a snapshot
// without a base, which is looked up as row 0.
TEST_F(ScenePlayerTest, APlayerWithoutItsRowOrPositionIsNotMade) {
  auto noPlace = Stranger(1);
  noPlace->setPos(nullptr);
  pb::DHuman noBase;
  // The init calls capture noPlace and noBase by reference, so both must outlive the table of
  // cases.
  struct Case {
    const char* name;
    std::function<bool(ScenePlayerEntity&)> init;
    const char* logged;
  };
  const Case cases[] = {
      {"a stranger of no row",
       [](ScenePlayerEntity& p) { return p.InitWithStageHuman(Stranger(3), false, {}); }, "No Player row 3"},
      {"a stranger of no place",
       [&](ScenePlayerEntity& p) { return p.InitWithStageHuman(noPlace, false, {}); },
       "Stage human 900: no position"},
      {"a snapshot of no base", [&](ScenePlayerEntity& p) { return p.Init(noBase, false, {}); },
       "No Player row 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the log for each case lets the match below demand exactly one error, the one of
    // this case.
    m_log.Clear();
    ScenePlayerEntity player;
    EXPECT_FALSE(c.init(player));
    // Holds because the checks run before MovableEntity::Init; moving that call above them would
    // fail here.
    EXPECT_FALSE(player.IsInit());
    EXPECT_EQ(player.BundleName(), "");
    EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(c.logged));
  }
}

// The plate's life is tied to the model and not to the entity: there is none after init, one after
// the load, and none after the unload, though the entity itself is still held.
TEST_F(ScenePlayerTest, TheNamePlateComesWithTheModelShowsWhileVisibleAndGoesBackWithIt) {
  auto player = NewPlayer();
  ASSERT_TRUE(player->InitWithStageHuman(Stranger(1), false, {}));
  EXPECT_EQ(player->playerName(), nullptr);
  ASSERT_TRUE(Loaded(*player));
  PlayerName* plate = player->playerName();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->entity(), player.get());
  EXPECT_EQ(plate->txtName()->text(), "Bea");
  EXPECT_TRUE(plate->txtName()->gameObject()->activeSelf());

  player->setVisible(false);
  EXPECT_FALSE(plate->txtName()->gameObject()->activeSelf());
  player->setVisible(true);
  EXPECT_TRUE(plate->txtName()->gameObject()->activeSelf());
  // Hidden once more on purpose: the plate then goes back with its label off, which the reuse
  // check at the end depends on.
  player->setVisible(false);

  WorldModule::Instance().RemoveEntity(player.get());
  Step(1);
  EXPECT_EQ(player->playerName(), nullptr);
  EXPECT_FALSE(plate->gameObject()->activeSelf());  // back in its pool, its label still hidden

  // The next player takes that plate and shows it, being visible.
  auto next = NewPlayer();
  ASSERT_TRUE(next->InitWithStageHuman(Stranger(1), false, {}));
  ASSERT_TRUE(Loaded(*next));
  // It must be the same plate, or the last check would prove nothing. Its label was left hidden,
  // so only the Show call in OnLoadedAsset can have turned it on again.
  ASSERT_EQ(next->playerName(), plate);
  EXPECT_TRUE(plate->txtName()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
