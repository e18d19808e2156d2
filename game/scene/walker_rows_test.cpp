/*
 * Feeds small JSON tables to the look-ups and checks both the value returned and the exact errors
 * logged. The log gathers messages across calls within a test, so expected counts add up unless it
 * is cleared. The spawn test also needs a shown scene, because its heights come from the ground.
 */
#include "game/scene/walker_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/config/conf_act_npc.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/scene/scene_utils.h"
#include "game/scene/testing/scene_test.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/stage.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WalkerRowsTest : public testing::SceneTest {};

TEST_F(WalkerRowsTest, TheHorseIsTheSexsEntryAndNoneUnlessBothSexesHaveOne) {
  // The bar separates the list's entries, the male horse first. Each later Rows call puts its rows
  // in place of these.
  Rows<ConfParam>(R"([{"sn": "horseModelSn", "value": "Stallion|Mare"}])");
  EXPECT_EQ(WalkerRows::HorseModelSn(true), "Stallion");
  EXPECT_EQ(WalkerRows::HorseModelSn(false), "Mare");
  EXPECT_THAT(m_log.Messages(LogLevel::Error), IsEmpty());

  Rows<ConfParam>(R"([{"sn": "horseModelSn", "value": "Stallion"}])");
  EXPECT_EQ(WalkerRows::HorseModelSn(true), std::nullopt);
  Rows<ConfParam>(R"([])");
  EXPECT_EQ(WalkerRows::HorseModelSn(false), std::nullopt);
  // One error for the single entry and one for the empty table; the successful calls before them
  // logged nothing.
  EXPECT_EQ(m_log.Messages(LogLevel::Error).size(), 2u);
}

TEST_F(WalkerRowsTest, AnNpcSpawnsInMetresOnTheGroundUnderItsEntryWithOrWithoutAHeight) {
  LoadScene("Stage");
  SceneModule::Instance().ShowScene("Stage", true);
  SceneUtils::FillSeams(ShellSeams::Get());
  struct Case {
    const char* entry;
    engine::Vector3 position;
  };
  // The ground is 1 high at (3, 3) and 0 at the other two points. The 999 in the first entry would
  // be 9.99 if the row's height were kept.
  for (const Case& c :
       {Case{"300;999;300", {3, 1, 3}},  // on the step, whatever height the row says
        Case{"300;300", {3, 1, 3}}, Case{"-150;0;250", {-1.5f, 0, 2.5f}}, Case{"900;0;900", {9, 0, 9}}}) {
    SCOPED_TRACE(c.entry);
    const engine::Vector3 position = WalkerRows::NpcSpawnPosition(c.entry);
    EXPECT_NEAR(position.x, c.position.x, 1e-4);
    EXPECT_NEAR(position.y, c.position.y, 1e-4);
    EXPECT_NEAR(position.z, c.position.z, 1e-4);
  }
}

TEST_F(WalkerRowsTest, AYawTurnsTheForwardAxisClockwiseSeenFromAbove) {
  struct Case {
    float degrees;
    engine::Vector3 forward;
  };
  for (const Case& c :
       {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, -1}}, Case{-90, {-1, 0, 0}}}) {
    SCOPED_TRACE(c.degrees);
    const engine::Vector3 forward = WalkerRows::YawForward(c.degrees);
    // Compared with a tolerance, because the sine and cosine of a rounded pi do not land exactly
    // on 0.
    EXPECT_NEAR(forward.x, c.forward.x, 1e-5);
    EXPECT_NEAR(forward.y, 0, 1e-5);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-5);
  }
}

TEST_F(WalkerRowsTest, AnNpcsLookTakesOnePartOfEachKindTheLaterWinningAndSkipsUnknownParts) {
  Rows<ConfBodyPart>(R"([{"sn": 31, "type": 3, "modelSn": "Face"}, {"sn": 41, "type": 4, "modelSn": "Shirt"},
    {"sn": 42, "type": 4, "modelSn": "Shirt"}, {"sn": 11, "type": 1, "modelSn": "Cap"}])");
  // Parts 41 and 42 are both of type 4, so 42 replaces 41 as the body. Sn 99 has no row and sits
  // in the middle, which shows that the parts after it are still read.
  Rows<ConfNpc>(R"([{"sn": 1, "bodyParts": [41, 31, 99, 42, 11]}, {"sn": 2, "bodyParts": []}])");
  const auto look = WalkerRows::NpcLook(*ConfNpc::Get(1));
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->capSn(), 11);
  EXPECT_EQ(look->headSn(), 31);
  EXPECT_EQ(look->bodySn(), 42);
  // Kinds that no part names keep the record's default of 0.
  EXPECT_EQ(look->hairSn(), 0);
  EXPECT_EQ(look->handSn(), 0);
  EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre("Npc 1: no BodyPart row 99"));
  EXPECT_EQ(WalkerRows::NpcLook(*ConfNpc::Get(2)), nullptr);
}

TEST_F(WalkerRowsTest, AServerNpcNeedsItsActivityRowAndTheNpcRowItNames) {
  Rows<ConfNpc>(R"([{"sn": 5, "name": "Guard"}])");
  Rows<ConfActNpc>(R"([{"sn": 50, "npcSn": 5}, {"sn": 51, "npcSn": 6}])");
  struct Case {
    int actNpcSn;
    bool found;
    const char* logged;
  };
  // Activity row 50 names Npc 5, which exists; 51 names the absent 6; 52 is itself absent, so the
  // search ends there with one message.
  for (const Case& c : {Case{50, true, nullptr}, Case{51, false, "Stage NPC n1: no Npc row 6"},
                        Case{52, false, "Stage NPC n1: no ActNpc row 52"}}) {
    SCOPED_TRACE(c.actNpcSn);
    // Cleared for each case, as ElementsAre accepts exactly one message and an earlier case's
    // error would break it.
    m_log.Clear();
    pb::DStageNPC record;
    record.setId("n1");
    record.setActNpcSn(c.actNpcSn);
    const auto rows = WalkerRows::FindStageNpcRows(record);
    // An ASSERT, so that the rows are not dereferenced below when the look-up unexpectedly found
    // none.
    ASSERT_EQ(rows.has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(rows->actNpc->sn(), 50);
      EXPECT_EQ(rows->npc->sn(), 5);
      EXPECT_THAT(m_log.Messages(LogLevel::Error), IsEmpty());
    } else {
      EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(c.logged));
    }
  }
}

}  // namespace
}  // namespace game
