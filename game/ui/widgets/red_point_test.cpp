/*
 * Checks the dot tree through real widgets bound to the shared manager. A helper builds a widget
 * with a dot, a badge and a number, binds it, and logs each later update as the widget's name plus
 * \"+\" or \"-\". Tests then change states or locks through the manager and read either the
 * widgets' active flags and text or the order of the log. The table of links is checked directly
 * on the nodes.
 */
#include "game/ui/widgets/red_point.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/testing/game_test.h"
#include "game/ui/widgets/red_point_manager.h"

namespace game {
namespace {

using T = RedPointType;
using ::testing::ElementsAre;

class RedPointTest : public testing::GameTest {
 protected:
  RedPointManager& manager() { return RedPointManager::Instance(); }

  // A dot widget with a dot and a badge, bound to a type; every update it hears is logged under its name.
  RedPoint* Widget(const std::string& name, T type) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* widget = object->AddComponent<RedPoint>();
    widget->m_redGo = engine::GameObject::Create(name + "/dot", object->transform());
    widget->m_noticeGo = engine::GameObject::Create(name + "/badge", object->transform());
    widget->m_noticeNumLb = widget->m_noticeGo->AddComponent<engine::ui::Text>();
    widget->Init(type);
    // Added after Init, so the update that binding triggers is not in the log.
    widget->AddChangeListener([this, name](bool shows) { m_heard.push_back(name + (shows ? "+" : "-")); });
    return widget;
  }
  // Reads the object's own switch, the one the widget sets, whatever the state of its parents.
  static bool Dot(const RedPoint* widget) { return widget->m_redGo->activeSelf(); }
  static bool Badge(const RedPoint* widget) { return widget->m_noticeGo->activeSelf(); }
  static std::string Number(const RedPoint* widget) { return widget->m_noticeNumLb->text(); }

  std::vector<std::string> m_heard;
};

TEST_F(RedPointTest, TheTreeHoldsTheSixtySevenLinksWithElevenRoots) {
  int roots = 0, links = 0;
  for (int value = 0; value < kRedPointTypeCount; ++value) {
    const RedPointManager::Node* node = manager().Find(static_cast<T>(value));
    ASSERT_NE(node, nullptr);
    // A type that appears in no link counts as a root as well, None included, which is how 78
    // nodes and 67 links come to 11.
    if (!node->m_parent) ++roots;
    links += static_cast<int>(node->m_children.size());
  }
  EXPECT_EQ(roots, 11);
  EXPECT_EQ(links, 67);
  const auto children = [&](T type) {
    std::vector<T> found;
    for (const auto* child : manager().Find(type)->m_children) found.push_back(child->m_type);
    return found;
  };
  EXPECT_THAT(children(T::HomeSmallMap),
              ElementsAre(T::HomeShopRefresh, T::HomeAssistantOrder, T::MailUnread, T::HomeActivity,
                          T::HomeCommerceOrder, T::HomeProceedsOutdoorCanHarvest, T::CpDaily, T::HomeIndoor));
  EXPECT_THAT(children(T::RewardHall),
              ElementsAre(T::Bounty, T::CardLottery, T::Bank, T::TreasureHunt, T::Arena));
  // The chain climbs from HomeChallengeRewards through HomeChallenge, HomeActivity and
  // HomeSmallMap to Home.
  EXPECT_EQ(manager().Find(T::HomeChallengeRewards)->m_parent->m_parent->m_parent->m_parent->m_type, T::Home);
  // 78 is the first number past the enum, so it has no node.
  EXPECT_EQ(manager().Find(static_cast<T>(78)), nullptr);
}

TEST_F(RedPointTest, ADotLightsItsAncestorsTheChangedNodeFirst) {
  RedPoint* home = Widget("home", T::Home);
  RedPoint* map = Widget("map", T::HomeSmallMap);
  RedPoint* mail = Widget("mail", T::MailUnread);
  m_heard.clear();
  manager().UpdateStatus(T::MailUnread, true, 0);
  // The refresh climbs from MailUnread to HomeSmallMap to Home, and each widget logs as its node
  // is reached.
  EXPECT_THAT(m_heard, ElementsAre("mail+", "map+", "home+"));
  EXPECT_TRUE(Dot(home) && Dot(map) && Dot(mail));
  EXPECT_TRUE(manager().IsShowRed(T::Home));
  EXPECT_FALSE(manager().IsShowRed(T::Role));
}

TEST_F(RedPointTest, CountsAddUpAndTheBadgeShowsOnlyWithoutADot) {
  RedPoint* home = Widget("home", T::Home);
  // Both counts belong to children of HomeSmallMap, which passes their sum, 3 + 2 = 5, up to Home.
  manager().UpdateStatus(T::HomeCommerceOrder, false, 3);
  manager().UpdateStatus(T::CpDaily, false, 2);
  EXPECT_FALSE(Dot(home));
  EXPECT_TRUE(Badge(home));
  EXPECT_EQ(Number(home), "5");
  manager().UpdateStatus(T::HomeProp, true, 0);
  EXPECT_TRUE(Dot(home));
  EXPECT_FALSE(Badge(home));
  // The number's text is still written while the badge is hidden, so it is right when the badge
  // returns.
  EXPECT_EQ(Number(home), "5");
}

TEST_F(RedPointTest, ALockHidesTheNodeOnlyAndUnlockingBringsTheAggregateBack) {
  RedPoint* home = Widget("home", T::Home);
  RedPoint* map = Widget("map", T::HomeSmallMap);
  manager().UpdateStatus(T::MailUnread, true, 0);
  manager().UpdateLockStatus(T::Home, true);
  EXPECT_FALSE(Dot(home));
  EXPECT_TRUE(Dot(map));
  m_heard.clear();
  manager().UpdateLockStatus(T::Home, true);  // unchanged: no widget hears anything
  EXPECT_TRUE(m_heard.empty());
  // MailUnread was set before the lock and is still lit, so unlocking alone brings the dot back
  // without a new UpdateStatus.
  manager().UpdateLockStatus(T::Home, false);
  EXPECT_TRUE(Dot(home));
}

TEST_F(RedPointTest, WeaponKeepsItsOwnFlagBesideItsChildren) {
  manager().UpdateStatus(T::Weapon, true, 0);
  manager().UpdateStatus(T::WeaponAmmo_S, true, 0);
  // Clearing the leaves puts out WeaponAmmo, which was lit only through a child. Weapon stays lit
  // by the flag set on the node itself.
  for (T leaf : {T::WeaponAmmo_S, T::WeaponAmmo_M, T::WeaponIntensify_S, T::WeaponIntensify_M})
    manager().UpdateStatus(leaf, false, 0);
  EXPECT_TRUE(manager().IsShowRed(T::Weapon));
  EXPECT_FALSE(manager().IsShowRed(T::WeaponAmmo));
}

TEST_F(RedPointTest, LateBindingShowsAtOnceAndUnboundWidgetsShowNothing) {
  // The mark is set on a child before any widget exists, so Role's widget can learn of it only
  // from the state passed at binding.
  manager().UpdateStatus(T::Honour, true, 0);
  RedPoint* role = Widget("role", T::Role);
  EXPECT_TRUE(Dot(role));

  engine::GameObject* object = engine::GameObject::Create("template");
  // Inactive while m_redGo is assigned, so that Awake has a dot to hide.
  object->SetActive(false);
  auto* unbound = object->AddComponent<RedPoint>();
  unbound->m_redGo = engine::GameObject::Create("dot", object->transform());
  object->SetActive(true);  // created unbound: hides itself
  EXPECT_FALSE(unbound->m_redGo->activeSelf());
}

TEST_F(RedPointTest, ResetForgetsStatesAndWidgetsAndDestroyedWidgetsAreNeverCalled) {
  RedPoint* home = Widget("home", T::Home);
  RedPoint* gone = Widget("gone", T::Home);
  manager().UpdateStatus(T::HomeProp, true, 1);
  // Destroyed at once rather than later, so the next update already runs without this widget.
  engine::Object::DestroyImmediate(gone->gameObject());
  manager().UpdateStatus(T::HomeProp, false, 2);  // reaches the living widget only
  // The second update replaced HomeProp's count of 1 with 2; the two are not added.
  EXPECT_EQ(Number(home), "2");

  manager().Reset();
  for (int value = 0; value < kRedPointTypeCount; ++value)
    EXPECT_FALSE(manager().IsShowRed(static_cast<T>(value)));
  EXPECT_EQ(home->type(), T::None);
  manager().UpdateStatus(T::HomeProp, false, 7);
  // The node now counts 7, but Reset took the widget off its list, so the old text stays.
  EXPECT_EQ(Number(home), "2");
}

TEST_F(RedPointTest, ListenersHearEveryUpdateAndDeInitStopsThem) {
  RedPoint* mail = Widget("mail", T::MailUnread);
  m_heard.clear();
  manager().UpdateStatus(T::MailUnread, false, 0);
  // Repeating the same state still refreshes the widget, and its listeners hear it again.
  manager().UpdateStatus(T::MailUnread, false, 0);
  EXPECT_THAT(m_heard, ElementsAre("mail-", "mail-"));
  mail->DeInit();
  manager().UpdateStatus(T::MailUnread, true, 0);
  EXPECT_THAT(m_heard, ElementsAre("mail-", "mail-"));
  // DeInit hid the widget and removed it from the node, so lighting MailUnread no longer reaches
  // it.
  EXPECT_FALSE(Dot(mail));
}

TEST_F(RedPointTest, RegularContestDotsByIndexRefuseOutOfRange) {
  EXPECT_EQ(UnionContestRegularType(0), T::UnionContestRegular1);
  EXPECT_EQ(UnionContestRegularType(4), T::UnionContestRegular5);
  // One past the last index would be 67, a valid type outside the regular contests, so it must
  // come back empty.
  EXPECT_EQ(UnionContestRegularType(5), std::nullopt);
  EXPECT_EQ(UnionContestRegularType(-1), std::nullopt);
}

}  // namespace
}  // namespace game
