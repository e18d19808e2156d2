// A staged wave as the overlay draws it: the players' and monsters' bars over their heads, and the numbers
// of a few hits rising from them; the picture goes to the test's build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/build_paths.h"
#include "engine/ui/canvas_snapshot.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_honour_promote.h"

namespace game {
namespace {

// Stages two players and three monsters on the fixture's canvas, starts their fight, sends each
// one hp change and steps some frames. A single capture of the canvas then feeds both the text
// checks and the PNG, so the picture holds the very items that were checked.
class StagedPlayer : public FighterEntity {
 public:
  bool IsMainPlayer() const override { return main; }
  bool ShowsNameOnHpBar() const override { return true; }
  std::optional<std::int32_t> HonourAdvLv() const override { return 1; }
  bool main = false;
};
class StagedMonster : public FighterEntity {};

class StagedWaveTest : public testing::BattleTest {};

TEST_F(StagedWaveTest, APictureOfAWavesBarsAndNumbers) {
  // The row's sn is the 1 that HonourAdvLv returns for both staged players.
  Rows<ConfHonourPromote>(R"([{"sn": 1, "color": "#FFD040"}])");
  // Built by hand because Spawn calls Init right after construction, which leaves no moment to set
  // main first.
  auto mainPlayer = std::make_shared<StagedPlayer>();
  mainPlayer->main = true;
  mainPlayer->Init();
  mainPlayer->setName("Alice");
  mainPlayer->setPosType(pb::EPosType::Pos11);
  mainPlayer->setHpMax(1000);
  mainPlayer->setHpCur(1000);
  WorldModule::Instance().AddEntity(mainPlayer);
  Load(*mainPlayer);
  // The false holds back the model load that Spawn would otherwise run, so the name can still be
  // set before it.
  auto partner = Spawn<StagedPlayer>(pb::EPosType::Pos12, 800, 1000, false);
  partner->setName("Bob");  // before the bar binds, which reads it
  Load(*partner);
  mainPlayer->setPosition({-1.7f, 0, 0});
  partner->setPosition({-2.8f, 0, 0});
  std::shared_ptr<StagedMonster> monsters[3];
  for (int slot = 0; slot < 3; ++slot) {
    // Slots 0 to 2 become Pos1 to Pos3, standing at x = -0.3, 0.8 and 1.9, to the right of both
    // players.
    monsters[slot] = Spawn<StagedMonster>(static_cast<pb::EPosType>(slot + 1), 1000);
    monsters[slot]->setPosition({-0.3f + 1.1f * static_cast<float>(slot), 0, 0});
  }
  for (FighterEntity* fighter :
       {static_cast<FighterEntity*>(mainPlayer.get()), static_cast<FighterEntity*>(partner.get()),
        static_cast<FighterEntity*>(monsters[0].get()), static_cast<FighterEntity*>(monsters[1].get()),
        static_cast<FighterEntity*>(monsters[2].get())})
    fighter->StartFight();

  monsters[0]->OnHurt(-1500, -1500, true, false, SkillType::Normal, true, pb::EPosType::Pos11, 5, false);
  monsters[1]->OnHurt(-320, -320, false, false, SkillType::Medium, true, pb::EPosType::Pos11, 5, false);
  monsters[2]->OnHurt(-90, -90, false, false, SkillType::Large, true, pb::EPosType::Pos12, 6, false);
  mainPlayer->OnHurt(-250, -250, false, true, SkillType::Normal, true, pb::EPosType::Pos1, 2, false);
  partner->OnHurt(120, 120, false, true, SkillType::Small, true, pb::EPosType::Pos11, 3, false);
  // 20 frames of 0.02 s make 0.4 s of game time; the hurt numbers must still be on the canvas
  // then, as the capture looks for them.
  Frames(20, 0.02);

  const auto items = engine::ui::CanvasSnapshot::Capture();
  const std::string drawn = engine::ui::CanvasSnapshot::Describe(items);
  // The escaped quotes make each text match whole, so "90" is not found inside "190"; amounts are
  // expected without their sign, -250 as "250".
  for (const char* shown :
       {"\"Alice\"", "\"Bob\"", "\"Crit 1500\"", "\"320\"", "\"90\"", "\"250\"", "\"120\"", "Pos11-HpBarSelf",
        "Pos12-HpBarFriend", "Pos1-HpBarEnemy", "Pos1-HurtNumTips"})
    EXPECT_NE(drawn.find(shown), std::string::npos) << shown << " in\n" << drawn;

  const std::filesystem::path into = std::filesystem::path(build_paths::kTestBinaryDir) / "staged_wave";
  std::filesystem::create_directories(into);
  const std::string path = (into / "wave.png").string();
  const auto written = engine::ui::CanvasSnapshot::WritePng(items, engine::ui::Canvas::kReferenceSize, path);
  // Stops here on a failed write, since file_size throws when the file does not exist.
  ASSERT_TRUE(written) << written.error();
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace game
