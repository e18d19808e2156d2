#include "framework/assets/spawn_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

class SpawnPoolTest : public ::testing::Test, protected FrameworkFixture {
 protected:
  SpawnPoolTest() {
    m_template = engine::GameObject::Create("Hero");
    m_template->SetActive(false);
    m_pool = SpawnPool::Create("Test");
    m_group = engine::GameObject::Create("Group", m_pool->transform())->transform();
  }

  engine::GameObject* m_template;
  SpawnPool* m_pool;
  engine::Transform* m_group;
};

TEST_F(SpawnPoolTest, ThePoolMakesAndFreesItsInstancesItsOwnWayAndKeepsThemInItsGroup) {
  std::vector<std::string> calls;
  m_pool->instantiateDelegate = [&](engine::GameObject* templateObject, engine::Transform* parent) {
    calls.push_back("make under " + parent->gameObject()->name());
    return engine::Object::Instantiate(templateObject, parent);
  };
  m_pool->destroyDelegate = [&](engine::GameObject* instance) {
    calls.push_back("free");
    engine::Object::Destroy(instance);
  };
  m_pool->setGroup(m_group);

  m_pool->CreateEntry(m_template, 1);
  engine::Transform* spawned = m_pool->Spawn(m_template);
  engine::Transform* second = m_pool->Spawn(m_template);
  EXPECT_TRUE(m_pool->IsSpawned(spawned->gameObject()));
  EXPECT_EQ(m_pool->TemplateOf(second->gameObject()), m_template);

  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  m_pool->Despawn(second, elsewhere->transform());
  EXPECT_EQ(second->parent(), elsewhere->transform());
  EXPECT_FALSE(m_pool->IsSpawned(second->gameObject()));
  EXPECT_EQ(m_pool->TemplateOf(second->gameObject()), m_template);  // still its instance
  m_pool->Despawn(spawned);
  EXPECT_EQ(spawned->parent(), m_group);
  EXPECT_EQ(m_pool->TemplateOf(elsewhere), nullptr);

  m_pool->Clear();
  EXPECT_THAT(calls, ::testing::ElementsAre("make under Group", "make under Group", "free", "free"));
}

TEST_F(SpawnPoolTest, InstancesDestroyedElsewhereAreNeitherCountedNorSpawnedAgain) {
  m_pool->CreateEntry(m_template, 3);
  auto made = [&] {
    std::vector<engine::GameObject*> instances;
    for (engine::Transform* child : m_pool->transform()->children()) {
      if (child != m_group) instances.push_back(child->gameObject());
    }
    return instances;
  };
  const std::vector<engine::GameObject*> ahead = made();
  ASSERT_EQ(ahead.size(), 3u);
  engine::Object::DestroyImmediate(ahead[0]);
  engine::Object::DestroyImmediate(ahead[2]);  // the one a spawn takes first
  EXPECT_EQ(m_pool->CountDespawned(m_template), 1);

  engine::Transform* first = m_pool->Spawn(m_template);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject(), ahead[1]);
  EXPECT_EQ(m_pool->CountDespawned(m_template), 0);
  engine::Transform* second = m_pool->Spawn(m_template);  // made anew
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_pool->CountSpawned(m_template), 2);

  // Many spawns after instances were destroyed while out: each one taken back is spawned again.
  engine::Object::DestroyImmediate(first->gameObject());
  for (int i = 0; i < 40; ++i) {
    engine::Transform* extra = m_pool->Spawn(m_template);
    ASSERT_NE(extra, nullptr);
    if (i % 2 == 0) engine::Object::DestroyImmediate(extra->gameObject());
  }
  EXPECT_EQ(m_pool->CountSpawned(m_template), 21);
  EXPECT_TRUE(m_pool->IsSpawned(second->gameObject()));
  m_pool->Despawn(second);
  EXPECT_FALSE(m_pool->IsSpawned(second->gameObject()));
  EXPECT_EQ(m_pool->CountDespawned(m_template), 1);
  EXPECT_EQ(m_pool->Spawn(m_template), second);
}

TEST_F(SpawnPoolTest, ATemplateThePoolCannotMakeSpawnsNothing) {
  m_pool->instantiateDelegate = [](engine::GameObject*, engine::Transform*) -> engine::GameObject* {
    return nullptr;
  };
  EXPECT_EQ(m_pool->Spawn(m_template), nullptr);
  m_pool->CreateEntry(engine::GameObject::Create("Other"), 2);  // nothing made ahead
  EXPECT_EQ(m_pool->CountDespawned(m_template), 0);
  EXPECT_EQ(m_pool->CountSpawned(m_template), 0);
}

}  // namespace
}  // namespace Quillon
