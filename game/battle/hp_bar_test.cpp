// The hp bar a fighter borrows: its pool and name by side, what it shows of each fighter kind, and how its
// sliders follow the hp.
#include "game/battle/hp_bar.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_install.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/match_camera_param.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_honour_promote.h"
#include "game/scene/scene_hooks.h"

namespace game {
namespace {

// A fighter of the player's kind, as far as the bar asks.
class PlayerLike : public FighterEntity {
 public:
  // The answers come from plain fields, so a test can choose them before the bar is made.
  bool IsMainPlayer() const override { return main; }
  bool ShowsNameOnHpBar() const override { return true; }
  std::optional<std::int32_t> HonourAdvLv() const override { return honour; }
  bool main = false;
  std::int32_t honour = 0;
};
// Shows its name like a player but keeps the base class's honour answer, which leads to the
// template colour.
class NamedFighter : public FighterEntity {
 public:
  bool ShowsNameOnHpBar() const override { return true; }
};
class PlainFighter : public FighterEntity {};

class HpBarTest : public testing::BattleTest {
 protected:
  // Only honour 3 has a row, pure red; any other number exercises the lookup without a row.
  HpBarTest() { Rows<ConfHonourPromote>(R"([{"sn": 3, "color": "#FF0000"}])"); }
  // Tells the pool by the layer the bar hangs under. The talk bubble row stands for no match, so a
  // bar found elsewhere fails the comparison with any hp bar row.
  static UIStageModule::Row PoolOf(const HpBar* bar) {
    for (auto row : {UIStageModule::kHpBarSelf, UIStageModule::kHpBarFriend, UIStageModule::kHpBarEnemy}) {
      if (bar->transform()->parent() == UIStageModule::Instance().LayerTrans(row)) return row;
    }
    return UIStageModule::kTalkBubble;
  }
};

// One fighter for each of the three pools; the names also show that the slot is written in front
// of the template's name.
TEST_F(HpBarTest, ABarComesFromThePoolOfItsSideAndTheMainPlayerHasItsOwn) {
  // Built by hand because the main flag must be set before loading picks the pool.
  auto mainPlayer = std::make_shared<PlayerLike>();
  mainPlayer->main = true;
  mainPlayer->Init();
  mainPlayer->setPosType(pb::EPosType::Pos11);
  WorldModule::Instance().AddEntity(mainPlayer);
  Load(*mainPlayer);
  auto partner = Spawn<PlayerLike>(pb::EPosType::Pos12, 500);
  auto monster = Spawn<PlainFighter>(pb::EPosType::Pos1, 500);

  EXPECT_EQ(PoolOf(mainPlayer->hpBar()), UIStageModule::kHpBarSelf);
  EXPECT_EQ(mainPlayer->hpBar()->gameObject()->name(), "Pos11-HpBarSelf");
  EXPECT_EQ(PoolOf(partner->hpBar()), UIStageModule::kHpBarFriend);
  EXPECT_EQ(partner->hpBar()->gameObject()->name(), "Pos12-HpBarFriend");
  EXPECT_EQ(PoolOf(monster->hpBar()), UIStageModule::kHpBarEnemy);
  EXPECT_EQ(monster->hpBar()->gameObject()->name(), "Pos1-HpBarEnemy");
  EXPECT_EQ(monster->hpBar()->entity(), monster.get());
  EXPECT_TRUE(mainPlayer->IsFriendly());
  EXPECT_FALSE(monster->IsFriendly());
}

// The cases run one after another in the same slot, each taken down before the next, so a colour
// left on a reused label would show up.
TEST_F(HpBarTest, PlayersShowTheirNameInTheHonourColourOtherNamedKindsInTheTemplateColour) {
  struct Case {
    const char* name;
    std::shared_ptr<FighterEntity> fighter;
    bool nameShown;
    std::optional<engine::Color> color;  // none: the template's
  };
  auto honoured = std::make_shared<PlayerLike>();
  honoured->honour = 3;
  auto unknownHonour = std::make_shared<PlayerLike>();
  // Honour 7 has no row, and the label is expected to turn white, not to fall back to the template
  // colour.
  unknownHonour->honour = 7;
  const Case cases[] = {
      {"a player of a known honour", honoured, true, engine::Color(1, 0, 0, 1)},
      {"a player of an honour without a row: white", unknownHonour, true, engine::Color::white()},
      {"a hero's kind: the template colour", std::make_shared<NamedFighter>(), true, std::nullopt},
      {"a monster's kind: no name", std::make_shared<PlainFighter>(), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fighter->Init();
    // Name and slot are set before Load, since the bar reads them once when it is bound.
    c.fighter->setName("Ann");
    c.fighter->setPosType(pb::EPosType::Pos13);
    WorldModule::Instance().AddEntity(c.fighter);
    Load(*c.fighter);
    engine::ui::Text* label = c.fighter->hpBar()->nameLb();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->activeSelf(), c.nameShown);
    EXPECT_EQ(label->text(), "Ann");
    EXPECT_EQ(label->color(), c.color.value_or(HpBar::OriginColor()));
    // None of these fighters is a MonsterEntity, so the boss mark stays off.
    EXPECT_FALSE(c.fighter->hpBar()->bossGo()->activeSelf());
    c.fighter->DeInit();
  }
  EXPECT_NE(HpBar::OriginColor(), engine::Color::black()) << "the template's colour, taken at the first wake";
}

// Follows one hit through the delay, the catch-up and the end, stepping 0.02 s a frame.
TEST_F(HpBarTest, TheRealSliderFollowsAtOnceTheTrailingOneAfterADelay) {
  auto fighter = Spawn<PlainFighter>(pb::EPosType::Pos1, 1000);
  HpBar* bar = fighter->hpBar();
  ASSERT_NE(bar->realSlider(), nullptr);
  ASSERT_NE(bar->animSlider(), nullptr);
  EXPECT_FLOAT_EQ(bar->realSlider()->value(), 1);
  EXPECT_FLOAT_EQ(bar->animSlider()->value(), 1);

  // 250 of 1000 puts the real slider at 0.25 within the same call, before any frame has run.
  fighter->setHpCur(250);
  EXPECT_FLOAT_EQ(bar->realSlider()->value(), 0.25f);
  Frames(15, 0.02);  // 0.3 s: the trailing slider has not moved yet
  EXPECT_FLOAT_EQ(bar->animSlider()->value(), 1);
  // 28 frames make 0.56 s, so progress is (0.56 - 0.3) / 0.5 = 0.52 and the slider stands near
  // 0.61, inside the two bounds.
  Frames(13, 0.02);  // about half way
  EXPECT_LT(bar->animSlider()->value(), 0.75f);
  EXPECT_GT(bar->animSlider()->value(), 0.25f);
  // 43 frames make 0.86 s, past the 0.8 s at which the tween ends.
  Frames(15, 0.02);
  EXPECT_FLOAT_EQ(bar->animSlider()->value(), 0.25f);

  // With a maximum of 0, UpdateHp returns before touching either slider, so both keep 0.25.
  fighter->setHpMax(0);  // nothing to show a ratio of
  bar->UpdateHp(false);
  EXPECT_FLOAT_EQ(bar->realSlider()->value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->animSlider()->value(), 0.25f);
}

// The trailing tween keeps its slider while other sliders come and go; once its slider is destroyed it moves
// nothing, not even a new slider in the freed slider's place, and a destroyed bar ends its tween.
TEST_F(HpBarTest, TheTrailingTweenMovesOnlyItsOwnSliderAndEndsWithItsBar) {
  auto fighter = Spawn<PlainFighter>(pb::EPosType::Pos1, 1000);
  HpBar* bar = fighter->hpBar();
  engine::ui::Slider* trailing = bar->animSlider();
  ASSERT_NE(trailing, nullptr);
  fighter->setHpCur(250);
  // 0.4 s is 0.1 s into the catch-up: progress 0.2, the slider near 0.85.
  Frames(20, 0.02);  // past the delay
  const float moving = trailing->value();
  EXPECT_LT(moving, 1);
  // Making and destroying a foreign slider changes the instance count, which forces the tween to
  // look its own slider up again; it must find it and go on moving.
  engine::GameObject* other = engine::ui::RectTransform::CreateObject("Other");
  other->AddComponent<engine::ui::Slider>();
  engine::Object::DestroyImmediate(other);
  Frames(3, 0.02);
  EXPECT_LT(trailing->value(), moving);
  Frames(30, 0.02);
  EXPECT_FLOAT_EQ(trailing->value(), 0.25f);

  fighter->setHpCur(750);  // the trailing slider rises to 0.75 after the delay
  Frames(20, 0.02);
  // Destroyed during the catch-up, so the tween is still running and has to notice the loss by
  // itself.
  engine::Object::DestroyImmediate(trailing->gameObject());
  engine::GameObject* after = engine::ui::RectTransform::CreateObject("After");
  auto* newcomer = after->AddComponent<engine::ui::Slider>();
  // 0.5 lies on the tween's way from 0.25 to 0.75 but is not its end, so a tween that took hold of
  // the newcomer would leave it at another value.
  newcomer->setValue(0.5f);
  // Runs past the tween's end, so the completion callback is also seen to meet a missing slider.
  Frames(30, 0.02);
  EXPECT_FLOAT_EQ(newcomer->value(), 0.5f);
  EXPECT_EQ(bar->animSlider(), nullptr);

  auto second = Spawn<PlainFighter>(pb::EPosType::Pos2, 1000);
  // Counted before the hit, so the checks below see only the one tween that it starts and that the
  // bar's destruction removes.
  const int before = engine::Tweens::Count();
  second->setHpCur(500);
  ASSERT_EQ(engine::Tweens::Count(), before + 1);
  Frames(20, 0.02);
  engine::Object::DestroyImmediate(second->hpBar()->gameObject());
  EXPECT_EQ(engine::Tweens::Count(), before);
  // Frames after the destruction would still run the callbacks of a tween that was left behind.
  Frames(30, 0.02);
  EXPECT_FLOAT_EQ(newcomer->value(), 0.5f);
  engine::Object::DestroyImmediate(after);
}

TEST_F(HpBarTest, TheBarFollowsTheHeadOnTheOverlayAndGoesOffScreenBehindTheCamera) {
  auto fighter = Spawn<PlainFighter>(pb::EPosType::Pos1, 1000);
  auto* rect = engine::ui::RectTransform::Of(fighter->hpBar()->gameObject());
  ASSERT_NE(rect, nullptr);
  // One frame lets LateUpdate place the bar, giving a position to compare with.
  Frames(1);
  const engine::Vector2 ahead = rect->anchoredPosition();
  fighter->setPosition({0, 0, -20});  // behind the camera
  Frames(1);
  // Behind the camera a plain projection could land on the screen again; the wide margin of 500
  // tells a bar moved aside from one merely shifted.
  EXPECT_LT(rect->anchoredPosition().x, ahead.x - 500);
}

// Two points under one root that moved last share its world version: the bar must not take the new point
// for the old one.
TEST_F(HpBarTest, ABarGivenAnotherPointStandsOverThatPoint) {
  auto fighter = Spawn<PlainFighter>(pb::EPosType::Pos1, 1000);
  HpBar* bar = fighter->hpBar();
  auto* rect = engine::ui::RectTransform::Of(bar->gameObject());
  ASSERT_NE(rect, nullptr);
  engine::Transform* low = engine::GameObject::Create("Low", fighter->transform())->transform();
  engine::Transform* high = engine::GameObject::Create("High", fighter->transform())->transform();
  low->setLocalPosition({0, 0.5f, 0});
  high->setLocalPosition({0, 2.5f, 0});
  bar->SetFollowTrans(low);
  // Moving the root after both points are laid out moves the two together, which gives them the
  // same world version.
  fighter->setPosition({0.5f, 0, 0});
  Frames(1);
  const engine::Vector2 overLow = rect->anchoredPosition();
  // Nothing moves between the two frames, so only the change of follow point can make the bar be
  // placed anew.
  bar->SetFollowTrans(high);
  Frames(1);
  EXPECT_LT(rect->anchoredPosition().y, overLow.y - 1);  // canvas y grows downwards
}

// First the component without a target, then the same component aimed through the scene hook.
TEST_F(HpBarTest, TheOverlayCameraTakesTheSceneCamerasFieldOfView) {
  engine::GameObject* eye = engine::GameObject::Create("UICamera3D");
  auto* own = eye->AddComponent<engine::Camera>();
  auto* match = eye->AddComponent<MatchCameraParam>();
  engine::Camera* scene = engine::Camera::main();
  // 42 differs from the overlay camera's 60, so a copied field of view can be told from an
  // untouched one.
  scene->setFieldOfView(42);
  Frames(1);  // no target: nothing changes
  EXPECT_EQ(match->camera(), own);
  EXPECT_FLOAT_EQ(own->fieldOfView(), 60);

  // The scene's set-up aims it through the hook the battle fills.
  InstallBattle();
  ASSERT_TRUE(SceneHooks::Get().battle.addMatchCameraParam);
  SceneHooks::Get().battle.addMatchCameraParam(*eye, *scene);
  // The object already carries the component, so the hook has to aim that one and not add a
  // second.
  EXPECT_EQ(eye->GetComponents<MatchCameraParam>().size(), 1u);
  Frames(1);
  EXPECT_FLOAT_EQ(own->fieldOfView(), 42);
  // The hooks are shared by the whole process, so this one is emptied again for the tests that
  // follow.
  SceneHooks::Get().battle.addMatchCameraParam = nullptr;
}

}  // namespace
}  // namespace game
