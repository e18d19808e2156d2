/*
 * Checks the lookup order on one small tree, first with no resolver set and then with both.
 */
#include "game/act/act_event_utils.h"

#include <gtest/gtest.h>

#include "game/testing/game_test.h"

namespace game {
namespace {

class ActEventUtilsTest : public testing::GameTest {
 protected:
  // The resolvers are static and outlive a test, while the lambdas set below capture its locals by
  // reference; left in place, a later lookup would call them with dangling references.
  ~ActEventUtilsTest() override {
    ActEventUtils::SetEntityResolver(nullptr);
    ActEventUtils::SetPreviewFighterResolver(nullptr);
  }
};

TEST_F(ActEventUtilsTest, ABindPointIsTheEntitysThenThePreviewFightersThenTheFirstOfItsNameUnderTheRoot) {
  engine::GameObject* root = engine::GameObject::Create("Hero");
  engine::GameObject* body = engine::GameObject::Create("body", root->transform());
  engine::GameObject* deepHead = engine::GameObject::Create("t_head", body->transform());
  // This one is nearer the root than deepHead, so a breadth-first search would return it and fail
  // the next check.
  engine::GameObject::Create("t_head", root->transform());  // later in depth-first order
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "t_head"), deepHead->transform());
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "Hero"), root->transform());
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "t_foot"), root->transform());
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(nullptr, "t_head"), nullptr);

  // Resolvers answer for the objects they know, the entities' first.
  engine::GameObject* entityPoint = engine::GameObject::Create("entity point");
  engine::GameObject* fighterPoint = engine::GameObject::Create("fighter point");
  engine::GameObject* fighter = engine::GameObject::Create("Fighter");
  ActEventUtils::SetPreviewFighterResolver(
      [&](engine::GameObject*, std::string_view) { return fighterPoint->transform(); });
  // Answers none for fighter alone, so that lookup passes on to the preview resolver, while root,
  // which both would answer, gets the entity point.
  ActEventUtils::SetEntityResolver([&](engine::GameObject* object, std::string_view) {
    return object == fighter ? nullptr : entityPoint->transform();
  });
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "t_head"), entityPoint->transform());
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(fighter, "t_head"), fighterPoint->transform());
}

}  // namespace
}  // namespace game
