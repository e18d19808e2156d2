#include "game/gear/screens/fashion_upgerad_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/testing/fashion_screens_test.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/core/clothing.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;
using Kind = pb::EClothingCritType;

constexpr float kFrame = 1.0f / 60;

std::shared_ptr<pb::DClothingCrit> Crit(Kind kind, std::int32_t addExp, std::int32_t addLv) {
  auto crit = std::make_shared<pb::DClothingCrit>();
  crit->setEClothingCritType(kind);
  crit->setAddExp(addExp);
  crit->setAddLv(addLv);
  return crit;
}

std::shared_ptr<pb::SCClothingAddLv> Crits(std::int32_t sn,
                                           std::vector<std::shared_ptr<pb::DClothingCrit>> list,
                                           std::int32_t sysMsg = 0) {
  auto reply = std::make_shared<pb::SCClothingAddLv>();
  reply->setSn(sn);
  reply->setSysMsg(sysMsg);
  reply->dClothingCrit() = std::move(list);
  return reply;
}

// The star-up show stands in, so that the record it is opened with can be read.
class UpgradeTest : public t::FashionScreensTest {
 protected:
  UpgradeTest() : FashionScreensTest(std::vector<std::string>{"ClothesStarUpShowPanel"}) {}

  FashionUpgeradPanel* Open(std::int32_t sn) {
    OpenAndShow("FashionUpgeradPanel", sn);
    return Shown<FashionUpgeradPanel>();
  }
  static FashionUpgeradCtrl* Ctrl() { return CtrlOf<FashionUpgeradCtrl, FashionUpgeradPanel>(); }
  // The seconds of clock time until the condition holds (at most 3 s).
  float Until(const std::function<bool()>& condition) {
    int frames = 0;
    while (!condition() && frames < 180) {
      Frames(1, kFrame);
      ++frames;
    }
    EXPECT_TRUE(condition());
    return static_cast<float>(frames) * kFrame;
  }
  static std::string Count(const FashionUpgeradPanel* view) {
    return view->nsExp->GetComponent<engine::ui::Text>()->text();
  }
  static float Bar(const FashionUpgeradPanel* view) { return view->imgExpPro[1]->fillAmount(); }  // the cap's
  static bool On(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  void PressUp(FashionUpgeradPanel* view) {
    ASSERT_TRUE(engine::ui::UiInput::Click(view->btnUp->gameObject()));
    Frames(1);
  }
};

TEST_F(UpgradeTest, DrawsThePieceItsCostCardsAndTheTextOfItsStar) {
  Hold({t::Clothing(t::kCap, true, 1, 0, 50, true)});
  FashionUpgeradPanel* view = Open(t::kCap);
  ASSERT_NE(view, nullptr) << m_log.Text();
  // Still new: told the server it was seen.
  const auto seen = Sent<pb::CSClothingSetNew>();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_THAT(seen[0]->sn(), ElementsAre(t::kCap));

  EXPECT_EQ(view->txtStar->text(), "0");
  EXPECT_EQ(view->txtLv->text(), "1/3");
  EXPECT_EQ(Count(view), "50");
  EXPECT_EQ(view->txtMaxExp->text(), "/100");
  EXPECT_EQ(view->txtAddAttr->text(), "+50");  // 40 and the level's 10
  EXPECT_EQ(view->txtCost->text(), "30");
  EXPECT_EQ(view->imgCost->sprite(), "icon_gold");
  EXPECT_FLOAT_EQ(Bar(view), 0.5f);
  EXPECT_FLOAT_EQ(view->imgLvPro->fillAmount(), 0.5f);  // level 1 of 2
  for (std::size_t part = 0; part < view->goPros.size(); ++part) EXPECT_EQ(On(view->goPros[part]), part == 1);
  EXPECT_TRUE(On(view->goCanUp));
  EXPECT_FALSE(On(view->txtLimit->gameObject()));
  EXPECT_FALSE(On(view->goMax));
  EXPECT_FALSE(On(view->item->goInfo));
  EXPECT_EQ(view->txtSkillAdd->text(), "Star one" + LocText::GetLocString("Code_Clothing_StarUnlock"));
  EXPECT_EQ(view->lstAllCards->Count(), 2);  // previews of cards 1 and 2
  // The level-up effect lasts as its tweens not on "Show" say.
  EXPECT_FLOAT_EQ(Ctrl()->hideLvUpTime(), 0.8f);
  Picture("fashion_screens", "level_up");

  // A star above 0 shows the text of the star reached, in its colour, alone.
  Hold({t::Clothing(t::kCap, true, 0, 2)});
  Ctrl()->Refresh();
  EXPECT_EQ(view->txtSkillAdd->text(), "Star two");
  EXPECT_EQ(view->txtSkillAdd->color(), (engine::Color{1, 0, 0, 1}));
  // At the top star: full, without a level row to read (a top level of 0 and no row's exp: full bars).
  EXPECT_TRUE(On(view->goMax));
  EXPECT_TRUE(On(view->goMaxStar));
  EXPECT_FALSE(On(view->txtLv->gameObject()));
  EXPECT_FALSE(On(view->goCanUp));
  EXPECT_FLOAT_EQ(Bar(view), 1.0f);
  EXPECT_FLOAT_EQ(view->imgLvPro->fillAmount(), 1.0f);
}

TEST_F(UpgradeTest, ACritChainFillsTheBarCrossesALevelAndFreesTheButtonAtTheEnd) {
  Hold({t::Clothing(t::kCap, true, 0, 0, 50)});
  FashionUpgeradPanel* view = Open(t::kCap);
  ASSERT_NE(view, nullptr) << m_log.Text();
  PressUp(view);
  const auto asked = Sent<pb::CSClothingAddLv>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->sn(), t::kCap);
  EXPECT_FALSE(view->btnUp->interactable());

  // Exp 50 of 100: +30, then +60 that crosses the level.
  Deliver(Crits(t::kCap, {Crit(Kind::ClothingCritNot, 30, 0), Crit(Kind::ClothingCrit2, 60, 1)}));
  // The server's record comes after its answer; the chain plays on its own copy.
  Hold({t::Clothing(t::kCap, true, 1, 0, 40)});
  engine::GameObject* normal = view->goUpAni->transform()->GetChild(0)->gameObject();
  engine::GameObject* crit2 = view->goUpAni->transform()->GetChild(1)->gameObject();
  EXPECT_TRUE(On(normal));
  EXPECT_EQ(view->txtAddExp[0]->text(), "+30");
  EXPECT_NEAR(Until([&] { return Count(view) == "80"; }), 0.3f, 2 * kFrame);  // over the step time
  EXPECT_NEAR(Bar(view), 0.8f, 0.01f);
  EXPECT_FALSE(view->btnUp->interactable());

  // After the hide time the second crit: its effect, the first one hidden.
  EXPECT_NEAR(Until([] { return Ctrl()->aniIdx() == 2; }), 0.3f, 2 * kFrame);
  EXPECT_TRUE(On(crit2));
  EXPECT_FALSE(On(normal));
  EXPECT_EQ(view->txtAddExp[1]->text(), "+60");
  // t = 0.6 × (100 − 80) / 60: the bar fills up and the count reaches the row's exp.
  EXPECT_NEAR(Until([&] { return On(view->goLvUpAni); }), 0.2f, 2 * kFrame);
  EXPECT_EQ(Ctrl()->info()->level(), 1);
  EXPECT_EQ(Ctrl()->info()->exp(), 40);
  EXPECT_EQ(Ctrl()->info()->starLv(), 0);
  // Then from empty to the 40 left over, over the rest of the hide time.
  EXPECT_LT(Bar(view), 0.1f);
  EXPECT_NEAR(Until([&] { return Count(view) == "40"; }), 0.4f, 2 * kFrame);

  EXPECT_TRUE(Until([] { return !Ctrl()->playing(); }) < 2 * kFrame);
  EXPECT_TRUE(view->btnUp->interactable());
  EXPECT_EQ(view->txtLv->text(), "1/3");  // drawn again from the server's record
  EXPECT_EQ(Count(view), "40");
  EXPECT_FLOAT_EQ(Bar(view), 0.4f);
  // The level-up effect goes m_hideLvUpTime after it showed.
  EXPECT_NEAR(Until([&] { return !On(view->goLvUpAni); }), 0.4f, 2 * kFrame);
  EXPECT_THAT(ShownNames(), IsEmpty());
}

TEST_F(UpgradeTest, AStarGainedShowsItsPopupBeforeTheNextCritPlays) {
  // The last level of star 0 (its row needs 20), at 10.
  Hold({t::Clothing(t::kCap, true, 2, 0, 10)});
  FashionUpgeradPanel* view = Open(t::kCap);
  ASSERT_NE(view, nullptr) << m_log.Text();
  PressUp(view);
  Deliver(Crits(t::kCap, {Crit(Kind::ClothingCritAddLv, 15, 1), Crit(Kind::ClothingCritNot, 5, 0)}));
  EXPECT_EQ(view->txtAddExp[3]->text(), "+15");

  // t = 0.6 × 10 / 15; the show opens once the level-up step is over.
  const PanelType starUp = PanelRegistry::Find("ClothesStarUpShowPanel");
  EXPECT_NEAR(Until([&] { return Manager().IsPanelOpen(starUp); }), 0.6f, 2 * kFrame);
  ASSERT_TRUE(Until([] { return !t::ShownScreens().empty(); }) < 0.1f);
  ASSERT_THAT(ShownNames(), ElementsAre("ClothesStarUpShowPanel"));
  const auto shown = std::any_cast<std::shared_ptr<pb::DClothingInfo>>(t::ShownScreens()[0].data);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->starLv(), 1);
  EXPECT_EQ(shown->level(), 0);
  EXPECT_EQ(shown->exp(), 5);  // the next crit's 5 not yet added
  EXPECT_EQ(Ctrl()->info()->exp(), 10);
  EXPECT_EQ(view->txtAddExp[0]->text(), "+5");
  EXPECT_FALSE(Until([] { return !Ctrl()->playing(); }) > 0.6f + 2 * kFrame);
}

TEST_F(UpgradeTest, ARefusalTipsAndFreesTheButtonAndALevelCritOfNoExpCrossesAtOnce) {
  Hold({t::Clothing(t::kCap, true, 0, 0, 50)});
  FashionUpgeradPanel* view = Open(t::kCap);
  ASSERT_NE(view, nullptr) << m_log.Text();
  PressUp(view);
  Deliver(Crits(t::kCap, {Crit(Kind::ClothingCritNot, 30, 0)}, 12));
  EXPECT_EQ(TakeTip(), Msg(12));
  EXPECT_TRUE(view->btnUp->interactable());
  EXPECT_FALSE(Ctrl()->playing());
  EXPECT_EQ(Count(view), "50");

  // A level crit that adds nothing: no division, the level crossed at once.
  PressUp(view);
  Deliver(Crits(t::kCap, {Crit(Kind::ClothingCrit5, 0, 1)}));
  EXPECT_TRUE(On(view->goLvUpAni) || Until([&] { return On(view->goLvUpAni); }) <= 2 * kFrame);
  EXPECT_EQ(Ctrl()->info()->level(), 1);
  EXPECT_EQ(Ctrl()->info()->exp(), 0);
  EXPECT_NEAR(Until([] { return !Ctrl()->playing(); }), 0.6f, 2 * kFrame);
  EXPECT_TRUE(view->btnUp->interactable());
}

TEST_F(UpgradeTest, HidingStopsTheChainAndAnAnswerWhileHiddenPlaysNothing) {
  // At the last level of star 0: a level crit would open the star-up show.
  Hold({t::Clothing(t::kCap, true, 2, 0, 10)});
  for (const bool answeredFirst : {true, false}) {
    SCOPED_TRACE(answeredFirst);
    FashionUpgeradPanel* view = Open(t::kCap);
    ASSERT_NE(view, nullptr) << m_log.Text();
    PressUp(view);
    if (answeredFirst) Deliver(Crits(t::kCap, {Crit(Kind::ClothingCritAddLv, 15, 1)}));
    Manager().Close(PanelRegistry::Of<FashionUpgeradPanel>(), false);
    Frames(2);
    if (!answeredFirst) Deliver(Crits(t::kCap, {Crit(Kind::ClothingCritAddLv, 15, 1)}));
    Frames(60);
    EXPECT_THAT(ShownNames(), IsEmpty());
    EXPECT_EQ(Shown<FashionUpgeradPanel>(), nullptr);
  }
  EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace game
