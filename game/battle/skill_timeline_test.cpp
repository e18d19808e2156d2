// The fight screen's clock and skill ruler against the battle's clock and schedule: the bands and texts, the
// entries taken once a whole second and staggered per group, the scroll, a death's clearing and the pool.
#include "game/battle/skill_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_module.h"
#include "game/battle/skill_info_items.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_stage.h"
#include "game/scene/scene_kinds.h"

namespace game {
namespace {

// Three clock bands only, so that the last band shows nothing; ten seconds span 1000.
constexpr const char* kTimeline = R"(Timeline skilltimeline at=0,0,1200,300
  m_leftTimeLb0 text at=0,0,200,40
  m_leftTimeLb1 text at=0,0,200,40
  m_leftTimeLb2 text at=0,0,200,40
  m_tenSecondTrans at=0,50,1000,10
  m_timelineTrans image at=0,60,1200,20
  m_skillTrans at=0,100,1200,200
    m_cardSkillRootTrans at=0,0,1200,80
      Card cardskillinfo at=0,0,80,80
        m_cardItem at=0,0,80,80
          btnItem button at=0,0,80,80
    m_monsterSkillRootTrans at=0,100,1200,80
      Monster monsterskillinfo at=0,0,80,80
        btn button at=0,0,80,80
)";

class SkillTimelineTest : public testing::BattleTest {
 protected:
  SkillTimelineTest() {
    Rows<ConfStage>(R"([{"sn": 1, "type": 101, "limitSec": 100}])");
    battle.setStageSn(1);
    Elapse(0);
    auto built = engine::ui::UiTemplate::Build(kTimeline, canvas->gameObject());
    EXPECT_TRUE(built) << built.error();
    built.value()->SetActive(true);
    timeline = built.value()->GetComponent<SkillTimeline>();
  }

  void Elapse(float seconds) { battle.setLeftTime(100 - seconds); }
  engine::Transform* Root(const char* name) const { return FindDescendant(timeline->transform(), name); }
  // The x of the active icons of a root, in sibling order, in seconds of the ruler.
  std::vector<float> ActiveIconSeconds(const char* root) const {
    std::vector<float> xs;
    engine::Transform* parent = Root(root);
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::GameObject* icon = parent->GetChild(i)->gameObject();
      if (icon->activeSelf())
        xs.push_back(engine::ui::RectTransform::Of(icon)->anchoredPosition().x / timeline->widthPerSec());
    }
    return xs;
  }
  std::vector<std::string> ShownLabels() const {
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      auto* label = FindDescendantComponent<engine::ui::Text>(timeline->transform(),
                                                              "m_leftTimeLb" + std::to_string(i));
      if (label->gameObject()->activeSelf()) shown.push_back(std::to_string(i) + " " + label->text());
    }
    return shown;
  }

  BattleModule& battle = BattleModule::Instance();
  SkillTimeline* timeline = nullptr;
};

TEST_F(SkillTimelineTest, TheClockShowsOneBandWithMinutesOrHundredths) {
  EXPECT_EQ(timeline->widthPerSec(), 100);
  struct Case {
    float left;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {75.2f, {"0 01:16"}},
      {60.0f, {"0 01:00"}},
      {59.996f, {"0 59<size=22>.99</size>"}},
      {21.0f, {"0 21<size=22>.00</size>"}},
      {20.5f, {"1 20<size=22>.50</size>"}},
      {11.0f, {"1 11<size=22>.00</size>"}},
      {4.0f, {"2 04<size=22>.00</size>"}},
      {3.5f, {}},  // the fourth band, which this template lacks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    battle.setLeftTime(c.left);
    Frames(1);
    EXPECT_EQ(ShownLabels(), c.shown);
  }
  EXPECT_EQ(SkillTimelineBand(3.5f), 3);
}

TEST_F(SkillTimelineTest, EntriesAreTakenOnceASecondAndStaggeredWithinTheirSecond) {
  using pb::EPosType;
  battle.AddSkillInfo(12.2f, 5, false, 0, EPosType::Pos11);
  battle.AddSkillInfo(12.5f, 6, false, 0, EPosType::Pos12);
  battle.AddSkillInfo(12.9f, 7, false, 0, EPosType::Pos11);
  battle.AddSkillInfo(11.0f, 0, false, 9, EPosType::Pos1);
  battle.AddSkillInfo(11.5f, 0, false, 9, EPosType::Pos2);

  Frames(1);  // elapsed 0: 11.0 is due by 0 + 11, 11.5 is not
  EXPECT_EQ(ActiveIconSeconds("m_monsterSkillRootTrans"), std::vector<float>{-(11 - 1.f / 2)});
  EXPECT_TRUE(ActiveIconSeconds("m_cardSkillRootTrans").empty());
  EXPECT_EQ(battle.SkillInfoList().size(), 4u);

  Elapse(0.9f);  // the same whole second adds nothing, but the ruler and the carrier scroll
  Frames(1);
  EXPECT_EQ(battle.SkillInfoList().size(), 4u);
  for (const char* moved : {"m_timelineTrans", "m_skillTrans"})
    EXPECT_NEAR(engine::ui::RectTransform::Of(Root(moved)->gameObject())->anchoredPosition().x, 90.f, 0.01f);

  Elapse(1.2f);  // due by 12: the monster's 11.5, not the cards' 12.2 to 12.9
  Frames(1);
  EXPECT_EQ(ActiveIconSeconds("m_monsterSkillRootTrans").size(), 2u);
  EXPECT_EQ(battle.SkillInfoList().size(), 3u);
  Elapse(2.2f);
  Frames(1);
  EXPECT_TRUE(battle.SkillInfoList().empty());
  // One group of three: each placed first, so the last placed (12.9, furthest along) stands first.
  const std::vector<float> cards = ActiveIconSeconds("m_cardSkillRootTrans");
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FLOAT_EQ(cards[0], -(13 - 1.f / 4));
  EXPECT_FLOAT_EQ(cards[1], -(13 - 2.f / 4));
  EXPECT_FLOAT_EQ(cards[2], -(13 - 3.f / 4));
  EXPECT_EQ(ActiveIconSeconds("m_monsterSkillRootTrans").size(), 2u);

  // A player's death clears its slot's card icons only; a monster's, its slot's monster icons.
  timeline->RemoveSkills(true, EPosType::Pos11);
  EXPECT_EQ(ActiveIconSeconds("m_cardSkillRootTrans"), std::vector<float>{-(13 - 2.f / 4)});
  EXPECT_EQ(ActiveIconSeconds("m_monsterSkillRootTrans").size(), 2u);
  timeline->RemoveSkills(false, EPosType::Pos1);
  EXPECT_EQ(ActiveIconSeconds("m_monsterSkillRootTrans"), std::vector<float>{-(12 - 1.f / 2)});

  // Icons go back to the pool: a clear hides all, and the next entries reuse them.
  const int pooled = Root("m_cardSkillRootTrans")->childCount();
  timeline->Clear();
  EXPECT_EQ(timeline->lastElapseTime(), 0);
  EXPECT_TRUE(ActiveIconSeconds("m_cardSkillRootTrans").empty());
  battle.AddSkillInfo(13.0f, 5, false, 0, EPosType::Pos11);
  battle.AddSkillInfo(13.0f, 6, false, 0, EPosType::Pos12);
  Frames(1);
  EXPECT_EQ(ActiveIconSeconds("m_cardSkillRootTrans").size(), 2u);
  EXPECT_EQ(Root("m_cardSkillRootTrans")->childCount(), pooled);
}

}  // namespace
}  // namespace game
