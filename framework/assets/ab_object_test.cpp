/*
 * Exercises the template handle and the instance cache with loads from test bundles, using
 * reference counts and pool contents as evidence. A typical test loads, runs a few frames for the
 * asynchronous work, uses some instances and gives them back. ExpectNothingHeld closes each test,
 * so whatever a test takes has to be released before that call. The handles in a test share cache
 * and pool, so the order of releases decides which counts are seen.
 */
#include "framework/assets/ab_object.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "framework/assets/instance_cache.h"
#include "framework/assets/spawn_pool.h"
#include "framework/assets/testing/asset_test.h"

namespace Quillon {
namespace {

// Templates of the test bundles: ".prefab" texts whose first line names the object, which gets one child.
engine::GameObject* MakeTemplate(const engine::Asset& asset) {
  const std::string_view text = asset.text();
  // Without a line break, find returns npos and the whole text becomes the name.
  engine::GameObject* root = engine::GameObject::Create(std::string(text.substr(0, text.find('\n'))));
  // Gives the tests a way to see that an instance copies the hierarchy and not just the root.
  engine::GameObject::Create("Body", root->transform());
  return root;
}

class ABObjectTest : public AssetTest {
 protected:
  void SetUp() override {
    // Registered before the loader starts, so that ".prefab" assets can yield an object template.
    AssetObject::RegisterTemplateKind(".prefab", MakeTemplate);
    StartLoader();
  }

  static int CacheCount(const std::string& asset) {
    const auto item = AssetCache::Find("heroes.bundle", asset);
    // -1 means there is no cache item, as distinct from an item whose count is 0.
    return item ? item->referencedCount() : -1;
  }
  static SpawnPool* Pool() { return SpawnPool::Find(ABObject::POOL_NAME); }
  static engine::GameObject* Template(const std::string& asset) {
    const auto item = AssetCache::Find("heroes.bundle", asset);
    // Null both when the asset is not cached and when its item has no object yet.
    return item && item->assetObject() ? item->assetObject()->gameObject() : nullptr;
  }
};

TEST_F(ABObjectTest, TwoHandlesOfOneTemplateShareOnePoolEntry) {
  auto first = std::make_unique<ABObject>();
  auto second = std::make_unique<ABObject>();
  first->assetPath = second->assetPath = "heroes.bundle,Hero";
  EXPECT_TRUE(first->IsValid());
  first->Load();
  first->Load();  // once
  second->Load();
  EXPECT_EQ(AssetBundleManager::loadingOperations().size(), 2u);  // heroes.bundle and one asset load
  Frames(2);
  ASSERT_NE(first->GetObject(), nullptr);
  EXPECT_EQ(first->GetObject(), second->GetObject());
  // One reference per handle, although the asset was loaded once.
  EXPECT_EQ(CacheCount("Hero"), 2);
  engine::GameObject* templateObject = Template("Hero");
  ASSERT_NE(Pool(), nullptr);
  EXPECT_TRUE(Pool()->HasEntry(templateObject));
  EXPECT_EQ(Pool()->CountDespawned(templateObject), 1);  // one made ahead

  engine::Transform* instance = first->Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->gameObject()->name(), "Hero(Clone)");
  EXPECT_TRUE(instance->gameObject()->activeInHierarchy());
  EXPECT_NE(instance->Find("Body"), nullptr);
  // The pool is shared, so a handle can take back an instance that another one made.
  second->Uninstance(instance);
  EXPECT_EQ(Pool()->CountDespawned(templateObject), 1);
  EXPECT_EQ(first->Instance(), instance);  // reused

  first->Destroy();
  EXPECT_EQ(CacheCount("Hero"), 1);
  // The second handle still holds the template, so the entry must outlive the first handle's
  // release.
  EXPECT_TRUE(Pool()->HasEntry(templateObject));
  EXPECT_TRUE(first->IsValid());  // the path stays
  second.reset();
  EXPECT_EQ(CacheCount("Hero"), -1);
  EXPECT_FALSE(Pool()->HasEntry(templateObject));
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, ReportsPathsThatCannotLoad) {
  ABObject noComma;
  noComma.assetPath = "heroes.bundle";
  noComma.Load();
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "ABObject can not load asset! (heroes.bundle)"));
  EXPECT_TRUE(AssetBundleManager::loadingOperations().empty());

  ABObject nobody;
  nobody.assetPath = "heroes.bundle,Nobody";
  nobody.Load();
  Frames(2);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "ABObject load heroes.bundle on Nobody failed!"));
  EXPECT_EQ(nobody.GetObject(), nullptr);
  EXPECT_EQ(nobody.Instance(), nullptr);
  nobody.Load();  // stays failed until destroyed
  EXPECT_TRUE(AssetBundleManager::loadingOperations().empty());
  // The handle is still alive and has no object to give back, so the failed request is cleared by
  // hand before the final check.
  AssetCache::ClearAllCachesFailedRequests();
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, AHandleDestroyedWhileLoadingIsNeverReached) {
  {
    ABObject handle;
    handle.assetPath = "heroes.bundle,Hero";
    handle.Load();
  }
  // Gives a completion time to arrive, had the request not been withdrawn at the end of the scope.
  Frames(2);
  EXPECT_FALSE(AssetCache::HasItem("heroes.bundle", "Hero"));
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, ACopyHoldsAReferenceOfItsOwn) {
  ABObject original;
  original.assetPath = "heroes.bundle,Shield";
  original.Load();
  Frames(2);
  {
    ABObject copy(original);
    EXPECT_EQ(copy.GetObject(), original.GetObject());
    // The copy adds its own reference to the original's, and gives back just that one when its
    // scope ends.
    EXPECT_EQ(CacheCount("Shield"), 2);
  }
  EXPECT_EQ(CacheCount("Shield"), 1);
  ABObject wrapper(original.GetObject());  // wraps only: takes nothing, gives nothing back
  EXPECT_EQ(CacheCount("Shield"), 1);
  wrapper.Destroy();
  EXPECT_EQ(CacheCount("Shield"), 1);
  original.Destroy();
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, WithoutPoolInstancesAreMadeAndDestroyedDirectly) {
  ASSERT_NE(AssetLoader::LoadAsset("heroes.bundle", "Hero", false), nullptr);
  ABObject handle;
  // SetObject without Load leaves pooling off, so the instances below come straight from the
  // engine.
  handle.SetObject(AssetLoader::LoadAsset("heroes.bundle", "Hero", false));
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // A moved and turned parent shows that the zero pose holds in world space and not relative to
  // the parent.
  parent->transform()->SetPositionAndRotation(engine::Vector3(5, 0, 0), engine::QuaternionEuler({0, 90, 0}));
  engine::Transform* placed = handle.Instance(parent->transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), parent->transform());
  // Compared with a tolerance, since the world position is worked out through the rotated parent.
  EXPECT_LT(glm::length(placed->position()), 1e-5f);
  EXPECT_FLOAT_EQ(placed->rotation().w, 1.0f);
  EXPECT_EQ(Pool(), nullptr);

  engine::Transform* later = handle.Instance(engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0));
  // The delay of 0.5 s is 30 frames of 1/60 s, so the instance is still there after 10 frames and
  // gone after 40.
  handle.Uninstance(later, 0.5f);
  Frames(10);
  EXPECT_NE(later->gameObject(), nullptr);  // 10 frames of 1/60 s: not yet
  // The raw pointer must not be used after the destruction, so a weak reference does the watching.
  engine::WeakRef<engine::GameObject> watched(later->gameObject());
  Frames(30);
  EXPECT_FALSE(watched);
  handle.Destroy();
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, InstanceCacheCountsInstancesOnTheirTemplate) {
  EXPECT_EQ(InstanceCache::Instantiate("heroes.bundle", "Hero"), nullptr);  // not cached
  const AssetRef hero = AssetLoader::LoadAsset("heroes.bundle", "Hero", false);
  const AssetRef text = AssetLoader::LoadAsset("a.bundle", "a1", false);
  EXPECT_EQ(InstanceCache::Instantiate(text.get()), nullptr);  // no object template
  engine::GameObject* one = InstanceCache::Instantiate("heroes.bundle", "Hero");
  engine::GameObject* two =
      InstanceCache::Instantiate(hero.get(), engine::Vector3(1, 0, 0), engine::Quaternion());
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->transform()->position(), engine::Vector3(1, 0, 0));
  // Loading took no reference; the count comes from the two instances.
  EXPECT_EQ(CacheCount("Hero"), 2);

  // Live instances keep their template through clears.
  AssetCache::ClearAllCaches(true);
  EXPECT_TRUE(AssetCache::HasItem("heroes.bundle", "Hero"));
  // The test still holds this asset through its own pointer, but that does not count as a cache
  // reference, so the item goes.
  EXPECT_FALSE(AssetCache::HasItem("a.bundle", "a1"));

  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  // An object the instance cache did not make is refused and left alone, as the lookup after the
  // frame confirms.
  EXPECT_FALSE(InstanceCache::Destroy(stranger));
  EXPECT_TRUE(InstanceCache::Release(text.get()));  // no longer a cached template
  EXPECT_TRUE(InstanceCache::Destroy(one));
  EXPECT_EQ(CacheCount("Hero"), 1);
  EXPECT_TRUE(InstanceCache::Destroy(two));
  // With its last instance gone, the unreferenced template leaves the cache too.
  EXPECT_FALSE(AssetCache::HasItem("heroes.bundle", "Hero"));
  EXPECT_EQ(InstanceCache::InstanceCount(), 0u);
  Frames();
  EXPECT_NE(engine::GameObject::Find("Stranger"), nullptr);
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, AnInstanceTheEngineDestroysOtherwiseGivesItsReferenceBack) {
  const AssetRef hero = AssetLoader::LoadAsset("heroes.bundle", "Hero", true);
  ASSERT_NE(hero, nullptr);
  InstanceCache::Retain(hero.get());  // a holder, as the game's loaders keep templates
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::GameObject* child = InstanceCache::Instantiate("heroes.bundle", "Hero");
  ASSERT_NE(child, nullptr);
  child->transform()->SetParent(parent->transform(), false);
  engine::World& world = engine::World::Require();
  engine::Scene* main = world.activeScene();
  engine::Scene* town = world.CreateScene("Town");
  // A new instance goes into the active scene, so the next one belongs to Town and will go when
  // that scene is unloaded.
  world.SetActiveScene(town);
  ASSERT_NE(InstanceCache::Instantiate("heroes.bundle", "Hero"), nullptr);
  world.SetActiveScene(main);
  // One from the explicit Retain and one from each live instance.
  EXPECT_EQ(CacheCount("Hero"), 3);

  engine::Object::Destroy(parent);
  // The destruction is carried out during the frame. The child goes with its parent, and its
  // reference comes back without a call to InstanceCache::Destroy.
  Frames();
  EXPECT_EQ(InstanceCache::InstanceCount(), 1u);
  EXPECT_EQ(CacheCount("Hero"), 2);
  world.UnloadScene(town);  // the other one's scene goes
  EXPECT_EQ(InstanceCache::InstanceCount(), 0u);
  EXPECT_EQ(CacheCount("Hero"), 1);

  // The persistent template stays through a clear of the others, with nothing of the instances left.
  AssetCache::ClearAllCaches(false);
  EXPECT_EQ(CacheCount("Hero"), 1);
  EXPECT_EQ(Counts(), "heroes=1");
  EXPECT_TRUE(InstanceCache::Release(hero.get()));  // the last holder clears it
  ExpectNothingHeld();
}

TEST_F(ABObjectTest, PooledInstancesGoBackAfterADelayInGameTime) {
  ABObject handle;
  handle.assetPath = "heroes.bundle,Hero";
  handle.Load();
  Frames(2);
  engine::GameObject* templateObject = Template("Hero");
  engine::Transform* instance = handle.Instance(engine::Vector3(0, 1, 0), engine::Quaternion(1, 0, 0, 0));
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->position(), engine::Vector3(0, 1, 0));
  // 0.2 s is 12 frames of 1/60 s, so the instance is still out after 6 frames and back after 18.
  handle.Uninstance(instance, 0.2f);
  Frames(6);
  EXPECT_EQ(Pool()->CountSpawned(templateObject), 1);
  Frames(12);
  EXPECT_EQ(Pool()->CountSpawned(templateObject), 0);
  // It was returned to the pool and not destroyed, so the pointer can still be used here.
  EXPECT_FALSE(instance->gameObject()->activeSelf());

  // Clearing the pool leaves the handle's cache reference in place; the Destroy below gives it
  // back.
  ABObject::ClearAll();
  EXPECT_FALSE(Pool()->HasEntry(templateObject));
  handle.Destroy();
  ExpectNothingHeld();
}

}  // namespace
}  // namespace Quillon
