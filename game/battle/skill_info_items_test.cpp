// The skill timeline's icons: whose card a card icon shows, what a press opens, and the clearing once the
// fight's time reaches the entry.
#include "game/battle/skill_info_items.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_stage.h"
#include "game/player/screens/card_cells.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/core/card_records.msg.h"

namespace game {
namespace {

// Star level 1 matters: with card 5 it selects the fixture's add-star row, whose headIcon "head_5"
// the card test expects to be requested.
std::shared_ptr<pb::DCardInfo> Card(std::int32_t cardSn) {
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(std::make_shared<pb::DCardBaseInfo>());
  card->dBaseInfo()->setCardSn(cardSn);
  card->dBaseInfo()->setCardStarLv(1);
  return card;
}

// Puts recorders in place of the shared battle hooks and sprite loader, so a test can read back
// which record source was asked, which panel was opened with what data, and which sprites were
// requested.
class SkillInfoItemsTest : public testing::BattleTest {
 protected:
  SkillInfoItemsTest() {
    // limitSec is 60 in each row, so elapsed time is 60 minus the left time a test sets. The type
    // decides where another player's card comes from: 101 asks the partner hook, 110 the arena
    // hook and 401 the activity hook.
    Rows<ConfStage>(R"([{"sn": 1, "type": 101, "limitSec": 60}, {"sn": 2, "type": 110, "limitSec": 60},
                        {"sn": 3, "type": 401, "limitSec": 60}])");
    Rows<ConfCard>(R"([{"sn": 5}])");
    Rows<ConfCardAddStar>(R"([{"sn": 5, "star": 1, "headIcon": "head_5"}])");
    Rows<ConfMonster>(R"([{"sn": 7, "modelSn": "Fighter", "specialSkillSn": 30}])");
    auto& cards = BattleHooks::Get().cards;
    cards.myCardInfo = [this](std::int32_t sn) { return Recorded("mine", sn); };
    cards.broCardInfo = [this](std::int32_t sn) { return Recorded("partner", sn); };
    cards.arenaNpcCardInfo = [this](std::int32_t sn) { return Recorded("arena", sn); };
    cards.activityBroCardInfo = [this](std::int32_t sn) { return Recorded("activity", sn); };
    BattleHooks::Get().openPanel = [this](std::string_view className, const std::any& data) {
      opened.push_back(std::string(className));
      openedData = data;
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = [this](const std::string& name, engine::ui::Image*) {
      sprites.push_back(name);
    };
    BattleModule::Instance().setStageSn(1);
    // Equal to the limit, so a test starts at 0 s elapsed with none of its entries due.
    BattleModule::Instance().setLeftTime(60);
  }
  ~SkillInfoItemsTest() override {
    // The hooks outlive the fixture and their lambdas capture it, so they must be dropped here; a
    // later call would reach a destroyed object.
    BattleHooks::Get() = {};
    ShellSeams::Get().imageLoader.loadSpriteAsync = nullptr;
  }

  std::shared_ptr<pb::DCardInfo> Recorded(const char* source, std::int32_t sn) {
    sources.emplace_back(source);
    return Card(sn);
  }
  template <class T>
  T* Icon(const char* kind) {
    // One template serves both kinds: a press on the card icon goes through m_cardItem's btnItem,
    // on the monster icon through btn. m_cpGo starts inactive, so finding it active proves that
    // showing the record switched it on.
    auto built = engine::ui::UiTemplate::Build(std::string("Icon ") + kind + R"( at=0,0,80,80
  btn button at=0,0,80,80
  icon image at=0,0,80,80
  m_cardItem at=0,0,80,80
    imgIcon image at=0,0,80,80
    m_cpGo image at=60,0,20,20 inactive
    btnItem button at=0,0,80,80
)",
                                               canvas->gameObject());
    EXPECT_TRUE(built) << built.error();
    built.value()->SetActive(true);
    return built.value()->GetComponent<T>();
  }
  static BattleModule::SkillInfo Entry(float time, std::int32_t cardSn, bool isCp, std::int32_t monsterSn) {
    return {time, cardSn, isCp, monsterSn, pb::EPosType::Pos11};
  }

  std::vector<std::string> sources;
  std::vector<std::string> opened;
  std::any openedData;
  std::vector<std::string> sprites;
};

TEST_F(SkillInfoItemsTest, ACardIconShowsTheRightPlayersCardAndOpensItsDetail) {
  struct Case {
    const char* name;
    std::int32_t stageSn;
    bool isCp;
    const char* source;
  };
  // The first case uses the arena stage with isCp false: the player's own record is taken there
  // although the stage type has a source of its own.
  const Case cases[] = {
      {"the main player's own", 2, false, "mine"},
      {"another player's in the main line", 1, true, "partner"},
      {"another player's in the arena", 2, true, "arena"},
      {"another player's in a home challenge", 3, true, "activity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied per case, so the comparison after Init also fails if a second source is asked.
    sources.clear();
    BattleModule::Instance().setStageSn(c.stageSn);
    auto* icon = Icon<CardSkillInfo>("cardskillinfo");
    icon->Init(Entry(20, 5, c.isCp, 0));
    EXPECT_EQ(sources, (std::vector<std::string>{c.source}));
    // The card cell shows the record as a head icon, the partner's marked.
    ASSERT_NE(icon->cardItem(), nullptr);
    ASSERT_NE(icon->cardItem()->Data(), nullptr);
    // Compares pointers: the cell must show the very record the icon holds, not an equal copy.
    EXPECT_EQ(icon->cardItem()->Data()->info, icon->Card());
    EXPECT_TRUE(icon->cardItem()->Data()->isHeadIcon);
    EXPECT_EQ(FindDescendant(icon->transform(), "m_cpGo")->gameObject()->activeSelf(), c.isCp);
    // The list keeps growing over the cases, so the last request is the one that belongs to this
    // icon.
    EXPECT_EQ(sprites.back(), "head_5");
    EXPECT_EQ(icon->PosType(), pb::EPosType::Pos11);
    opened.clear();
    ASSERT_TRUE(engine::ui::UiInput::Click(FindDescendant(icon->transform(), "btnItem")->gameObject()));
    EXPECT_EQ(opened, (std::vector<std::string>{"CardDetailPanel"}));
    // The cast needs the exact stored type; a panel argument of another type would throw
    // std::bad_any_cast.
    EXPECT_EQ(std::any_cast<std::shared_ptr<pb::DCardInfo>>(openedData), icon->Card());
    icon->gameObject()->SetActive(false);
  }

  // Without a record a press opens nothing.
  BattleHooks::Get().cards.myCardInfo = nullptr;
  auto* bare = Icon<CardSkillInfo>("cardskillinfo");
  bare->Init(Entry(20, 5, false, 0));
  opened.clear();
  engine::ui::UiInput::Click(FindDescendant(bare->transform(), "btnItem")->gameObject());
  EXPECT_TRUE(opened.empty());
}

TEST_F(SkillInfoItemsTest, AMonsterIconOpensItsSpecialSkillAndBothClearWhenTheirTimeComes) {
  auto* monster = Icon<MonsterSkillInfo>("monsterskillinfo");
  monster->Init(Entry(15, 0, false, 7));
  ASSERT_TRUE(engine::ui::UiInput::Click(monster->btn()->gameObject()));
  EXPECT_EQ(opened, (std::vector<std::string>{"SkillTipsPanel"}));
  EXPECT_EQ(std::any_cast<std::int32_t>(openedData), 30);
  auto* card = Icon<CardSkillInfo>("cardskillinfo");
  card->Init(Entry(20, 5, false, 0));

  BattleModule::Instance().setLeftTime(46);  // 14 s of the fight gone
  Frames(1);
  EXPECT_TRUE(monster->gameObject()->activeSelf());
  // 60 - 45 = 15 is exactly the monster entry's time, so reaching it is enough; the 14 s above
  // were not.
  BattleModule::Instance().setLeftTime(45);
  Frames(1);
  EXPECT_FALSE(monster->gameObject()->activeSelf());
  EXPECT_FALSE(monster->Entry().has_value());
  // The card entry is due at 20 s and must outlive the monster's; 40 s left below brings it to its
  // time.
  EXPECT_TRUE(card->gameObject()->activeSelf());
  BattleModule::Instance().setLeftTime(40);
  Frames(1);
  EXPECT_FALSE(card->gameObject()->activeSelf());

  // An entry of a monster without a row: a press does nothing.
  auto* unknown = Icon<MonsterSkillInfo>("monsterskillinfo");
  // Time 50 lies beyond the 20 s elapsed by now, so the entry is still live and the missing row is
  // what stops the press.
  unknown->Init(Entry(50, 0, false, 99));
  opened.clear();
  engine::ui::UiInput::Click(unknown->btn()->gameObject());
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace game
