// Hurt numbers as a fighter shows them: which fly-text row a hurt picks and what it writes, which entry
// each number takes, how numbers finish and how they are hidden selectively.
#include "game/battle/hurt_num_tips.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/widgets.h"
#include "framework/l10n/localization.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/fighter_widgets.h"
#include "game/battle/testing/battle_test.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {
namespace {

class HurtNumTipsTestFighter : public FighterEntity {};

class HurtNumTipsTest : public testing::BattleTest {
 protected:
  // The entry showing a text on any of the fighter's widgets, as "<widget>:<index> <text>".
  static std::string Showing(const FighterEntity& fighter) {
    // The order is fixed: normal, crit, top, and by entry index inside each, so an expected text
    // does not depend on the order in which the numbers appeared.
    std::string shown;
    const std::pair<const char*, HurtNumTips*> widgets[] = {{"normal", fighter.normalHurtNumTips()},
                                                            {"crit", fighter.critHurtNumTips()},
                                                            {"top", fighter.topHurtNumTips()}};
    for (const auto& [kind, tips] : widgets) {
      for (int index = 0; tips && index < tips->HurtNumCount(); ++index) {
        HurtNumInfo* entry = tips->Entry(index);
        if (!entry->gameObject()->activeSelf()) continue;
        if (!shown.empty()) shown += ", ";
        shown += std::string(kind) + ":" + std::to_string(index) + " " + entry->contentLb()->text();
      }
    }
    return shown;
  }
};

TEST_F(HurtNumTipsTest, AHurtPicksItsRowBySideSignAndShowTypeAndWritesItsNumber) {
  struct Case {
    const char* name;
    std::int64_t hurt;
    bool isCrit;
    bool isFriendly;
    int skillType;
    std::int32_t sn;    // 0: nothing shows
    const char* shown;  // the widget, entry and text
    int fontSize;
  };
  // The lowest 64-bit value marks a hurt without a number: it still picks row 1 as enemy damage
  // does, but the row's text is written in place of digits.
  constexpr std::int64_t kNoNumber = std::numeric_limits<std::int64_t>::min();
  // The sign helps pick the row and is not written: friendly -500 takes row 22 and 500 takes row
  // 42, yet both show 500. The critical case is shortened, 123456 / 1000 = 123.456, written as
  // 123.46K behind the word Crit.
  const Case cases[] = {
      {"friendly damage, small", -500, false, true, 1, 22, "normal:0 500", 24},
      {"friendly healing, small", 500, false, true, 1, 42, "normal:0 500", 24},
      {"enemy damage, normal", -40, false, false, 0, 1, "normal:0 40", 28},
      {"enemy damage, critical", -123456, true, false, 0, 1, "normal:0 Crit 123.46K", 28},
      {"enemy damage, medium: the top widget", -7, false, false, 2, 3, "top:0 7", 32},
      {"enemy damage, large: the critical widget", -7, false, false, 3, 4, "crit:0 7", 40},
      {"zero counts as damage", 0, false, false, 0, 1, "normal:0 0", 28},
      {"no number: the row's text", kNoNumber, false, false, 0, 1, "normal:0 Immune", 28},
      {"an unknown show type shows nothing", -7, false, false, 4, 0, "", 0},
  };
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos1, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FighterEntity::FlyTextSn(c.hurt, c.isFriendly, static_cast<SkillType>(c.skillType)), c.sn);
    // Skill 0 hides every number whoever caused it, so the next one starts again at entry 0;
    // without this the cases would move on to entries 1, 2 and so on, and the `:0` in the expected
    // texts would fail.
    fighter->ClearAllHurtInfo(pb::EPosType::Pos0, 0);
    fighter->AddHurtNumInfo(c.hurt, c.isCrit, c.isFriendly, static_cast<SkillType>(c.skillType),
                            pb::EPosType::Pos11, 9);
    EXPECT_EQ(Showing(*fighter), c.shown);
    if (c.sn == 0) continue;
    // Of the rows in the table only 3 goes to the top widget and 4 to the critical one; 1, 22 and
    // 42 share the normal widget. A critical hit alone does not choose the critical widget: row 1
    // with Crit stays on normal.
    HurtNumTips* tips = c.sn == 3   ? fighter->topHurtNumTips()
                        : c.sn == 4 ? fighter->critHurtNumTips()
                                    : fighter->normalHurtNumTips();
    EXPECT_EQ(tips->Entry(0)->contentLb()->fontSize(), c.fontSize);
    EXPECT_EQ(tips->Entry(0)->attackerPos(), pb::EPosType::Pos11);
    EXPECT_EQ(tips->Entry(0)->attackSkillSn(), 9);
  }
  // The row's colour as given, or transparent black when it does not read.
  EXPECT_EQ(fighter->normalHurtNumTips()->Entry(0)->contentLb()->color(), engine::Color::white());
  Rows<ConfBattleFlyText>(R"([{"sn": 1, "color": "red", "type": 1, "fontSize": 20, "text": ""}])");
  fighter->AddHurtNumInfo(1, 5, false, pb::EPosType::Pos11, 0);
  EXPECT_EQ(fighter->normalHurtNumTips()->Entry(fighter->HurtNumIndex())->contentLb()->color(),
            engine::Color::clear());
}

TEST_F(HurtNumTipsTest, ChineseShortensWithItsOwnUnitAndABuffTextShowsAsGiven) {
  Quillon::Localization::SetLocaleName("zhCN");
  Rows<ConfLanguages>(R"([{"sn": "UI_Common_8", "zhCN": "万", "zhTW": "萬", "enUS": "0k"},
                          {"sn": "UI_Battle_1", "zhCN": "暴击", "zhTW": "暴擊", "enUS": "Crit"}])");
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos1, 100);
  fighter->AddHurtNumInfo(-123456, true, false, SkillType::Normal, pb::EPosType::Pos11, 1);
  fighter->AddHurtNumInfo(41, std::string("Poisoned"), pb::EPosType::Pos11, 0);
  EXPECT_EQ(Showing(*fighter), "normal:0 暴击 12.35万, normal:1 Poisoned");
  // A row that does not exist takes no entry: the index stays at 1, where Poisoned went.
  fighter->AddHurtNumInfo(99, std::string("no such row"), pb::EPosType::Pos11, 0);
  EXPECT_EQ(fighter->HurtNumIndex(), 1);
}

// The entries are used in a ring: the index grows by one per number, wraps after the last of the
// five entries, and returns to 0 once nothing shows.
TEST_F(HurtNumTipsTest, ConsecutiveNumbersTakeConsecutiveEntriesAndStartOverOnceAllHaveFinished) {
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos1, 100);
  HurtNumTips* normal = fighter->normalHurtNumTips();
  ASSERT_EQ(normal->HurtNumCount(), 5);
  std::vector<int> indexes;
  for (int hit = 1; hit <= 6; ++hit) {
    fighter->AddHurtNumInfo(-hit, false, false, SkillType::Normal, pb::EPosType::Pos11, 1);
    indexes.push_back(fighter->HurtNumIndex());
    Frames(1);
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(normal->ActiveCount(), 5) << "the entry that starts over still counts once";
  // A number on another widget keeps the run of entries going.
  fighter->AddHurtNumInfo(-1, false, false, SkillType::Medium, pb::EPosType::Pos11, 1);
  // The index belongs to the fighter, not to a widget: after entry 0 on normal, the medium hit
  // takes entry 1 on top.
  EXPECT_EQ(fighter->HurtNumIndex(), 1);

  // Both widgets have to run empty, since one number still showing on either would keep the run
  // going; the next hit would then take entry 2 instead of 0.
  ASSERT_TRUE(FramesUntil(
      [&] { return !normal->HasActiveItem() && !fighter->topHurtNumTips()->HasActiveItem(); }, 120));
  EXPECT_EQ(Showing(*fighter), "");
  fighter->AddHurtNumInfo(-1, false, false, SkillType::Normal, pb::EPosType::Pos11, 1);
  EXPECT_EQ(fighter->HurtNumIndex(), 0);
}

// Four numbers take entries 0 to 3 across two widgets. Hiding for Pos11 and skill 5 keeps entry 0
// as its own and entry 3 as belonging to no skill, while 1 fails on the skill and 2 on the
// attacker.
TEST_F(HurtNumTipsTest, HidingForOneAttackKeepsItsOwnNumbersAndThoseOfNoSkill) {
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos1, 100);
  fighter->AddHurtNumInfo(-1, false, false, SkillType::Normal, pb::EPosType::Pos11, 5);  // the attack's
  fighter->AddHurtNumInfo(-2, false, false, SkillType::Normal, pb::EPosType::Pos11, 6);  // its other skill
  fighter->AddHurtNumInfo(-3, false, false, SkillType::Normal, pb::EPosType::Pos12, 5);  // another attacker
  fighter->AddHurtNumInfo(-4, false, false, SkillType::Large, pb::EPosType::Pos12, 0);   // a buff's
  fighter->ClearAllHurtInfo(pb::EPosType::Pos11, 5);
  EXPECT_EQ(Showing(*fighter), "normal:0 1, crit:3 4");
  // The count must fall with each hidden entry, here from 3 to 1; LateUpdate goes by it and would
  // otherwise go on placing an empty widget.
  EXPECT_EQ(fighter->normalHurtNumTips()->ActiveCount(), 1);
  EXPECT_EQ(fighter->critHurtNumTips()->ActiveCount(), 1);

  // Skill 0 drops the exception for numbers of no skill too, so the buff's entry goes as well.
  fighter->ClearAllHurtInfo(pb::EPosType::Pos11, 0);
  EXPECT_EQ(Showing(*fighter), "");
  EXPECT_FALSE(fighter->critHurtNumTips()->HasActiveItem());
}

TEST_F(HurtNumTipsTest, AShowingNumberStandsOverTheFightersHeadAndFollowsIt) {
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos2, 100);
  engine::Transform* head = fighter->GetBindPointTransform(FighterEntity::kHeadBindPoint);
  // The canvas point of an element's pivot, and where the canvas puts an element over a world point.
  const auto pivot = [](engine::ui::RectTransform* rect) {
    const engine::Rect world = rect->WorldRect();
    return world.position() + world.size() * rect->pivot();
  };
  auto* probe =
      engine::ui::RectTransform::Of(engine::ui::RectTransform::CreateObject("Probe", canvas->gameObject()));
  // The probe goes through the canvas conversion itself, so the test checks which world point the
  // widget follows and when, not the projection's arithmetic.
  const auto over = [&](engine::Vector3 world) {
    SceneObjectUtils::TransformPositionToCanvas(probe, canvas, world);
    return pivot(probe);
  };
  auto* tips = engine::ui::RectTransform::Of(fighter->normalHurtNumTips()->gameObject());
  fighter->setPosition({1, 0, 5});
  fighter->AddHurtNumInfo(-40, false, false, SkillType::Normal, pb::EPosType::Pos11, 9);
  // The first place is where the number started; the second moves the fighter while it shows, so a
  // position kept from the first frame would fail here.
  for (const engine::Vector3& place : {engine::Vector3(1, 0, 5), engine::Vector3(-2, 0, 8)}) {
    SCOPED_TRACE(::testing::PrintToString(place.x) + ", " + ::testing::PrintToString(place.z));
    fighter->setPosition(place);
    // The widget is placed in LateUpdate, so the new position reaches it only after a frame.
    Frames(1);
    ASSERT_TRUE(fighter->normalHurtNumTips()->HasActiveItem());
    const engine::Vector2 expected = over(head->position());
    EXPECT_NEAR(pivot(tips).x, expected.x, 0.01f);
    EXPECT_NEAR(pivot(tips).y, expected.y, 0.01f);
  }
}

TEST_F(HurtNumTipsTest, AFighterBorrowsItsWidgetsFromThePoolsAndGivesThemBackWhenItsModelGoes) {
  auto fighter = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos3, 100);
  HurtNumTips* normal = fighter->normalHurtNumTips();
  HurtNumTips* crit = fighter->critHurtNumTips();
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(crit, nullptr);
  ASSERT_NE(fighter->topHurtNumTips(), nullptr);
  EXPECT_NE(normal, fighter->topHurtNumTips());
  UIStageModule& stage = UIStageModule::Instance();
  EXPECT_EQ(normal->transform()->parent(), stage.LayerTrans(UIStageModule::kHurt));
  EXPECT_EQ(fighter->topHurtNumTips()->transform()->parent(), stage.LayerTrans(UIStageModule::kHurt));
  EXPECT_EQ(crit->transform()->parent(), stage.LayerTrans(UIStageModule::kHurtCrit));
  EXPECT_EQ(normal->gameObject()->name(), "Pos3-HurtNumTips");
  EXPECT_EQ(fighter->hpBar()->gameObject()->name(), "Pos3-HpBarEnemy");

  fighter->AddHurtNumInfo(-1, false, false, SkillType::Normal, pb::EPosType::Pos11, 5);
  // A number is still showing when the widgets go back, which gives the reuse below something to
  // clear.
  fighter->DeInit();
  EXPECT_EQ(fighter->normalHurtNumTips(), nullptr);
  EXPECT_EQ(fighter->hpBar(), nullptr);
  EXPECT_FALSE(normal->gameObject()->activeSelf());
  EXPECT_FALSE(crit->gameObject()->activeSelf());

  // A reused widget comes back with nothing showing.
  auto next = Spawn<HurtNumTipsTestFighter>(pb::EPosType::Pos4, 100);
  // The pool hands the same widget to a fighter at another slot; its Init hides the entry left
  // from the hit on Pos3.
  EXPECT_EQ(next->normalHurtNumTips(), normal);
  EXPECT_FALSE(normal->HasActiveItem());
  EXPECT_EQ(Showing(*next), "");
  FighterWidgets::DestroyHurtNumTips(nullptr);
  FighterWidgets::DestroyHpBar(nullptr);
}

}  // namespace
}  // namespace game
