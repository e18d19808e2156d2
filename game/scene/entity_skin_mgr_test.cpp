/*
 * Exercises the skin manager through a complete entity instead of in isolation: the fixture
 * supplies the model rows, and the entity asks for its parts while its own skin manager is being
 * initialised. A test waits for the first load to settle, then issues further requests and steps
 * frames by hand. Expectations placed before a frame step therefore describe what a request does
 * at once, and those after it what its arrival or failure leaves behind. Results are read from
 * node names, shaders and constraints in the scene, and from the captured log.
 */
#include "game/scene/entity_skin_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/constraints.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/renderer.h"
#include "game/config/conf_model.h"
#include "game/scene/base_entity.h"
#include "game/scene/testing/scene_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An entity that dresses its model with the parts it is given, as the character entities do.
class Dressed final : public BaseEntity {
 public:
  std::vector<std::pair<EntitySkinType, std::string>> parts;

 protected:
  // The base runs first, so the part requests reach a manager it has already set up.
  void InitSkinMgr() override {
    BaseEntity::InitSkinMgr();
    for (const auto& [type, modelSn] : parts) SkinMgr().ChangeSkin(type, modelSn);
  }
};

class EntitySkinTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    // "Broken" has a row but its load fails, while "Nowhere", used further down, has no row at
    // all; the two take different failure paths. Sword alone carries a scale.
    Rows<ConfModel>(R"([{"sn": "Hero", "assetName": "Hero"}, {"sn": "Face", "assetName": "Face"},
      {"sn": "Shirt", "assetName": "Shirt"}, {"sn": "Gloves", "assetName": "Gloves"},
      {"sn": "Crate", "assetName": "Crate"}, {"sn": "Sword", "assetName": "Sword", "modelScale": 1.5},
      {"sn": "Broken", "assetName": "Broken"}])");
  }

  // Returns with the model still loading, so callers step frames before they look at it. The parts
  // are set before Init so that they are in place whenever the skin manager is initialised, and
  // the callback is added before the load starts so that its completion can't be missed.
  std::shared_ptr<Dressed> Make(std::vector<std::pair<EntitySkinType, std::string>> parts) {
    auto entity = std::make_shared<Dressed>();
    entity->parts = std::move(parts);
    entity->Init();
    entity->setLayer("Player");
    entity->AssetLoadedCallback.Add(
        engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) { ++loadedCalls; }));
    entity->LoadAssetBySn("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Default);
    WorldModule::Instance().AddEntity(entity);
    return entity;
  }

  // Gives an empty list both for a kind never asked for and for one whose nodes haven't arrived,
  // so an empty result alone doesn't tell the two apart.
  static std::vector<std::string> PartNames(BaseEntity& entity, EntitySkinType type) {
    std::vector<std::string> names;
    if (EntitySkin* skin = entity.SkinMgr().GetSkin(type)) {
      for (engine::GameObject* node : skin->GameObjects()) names.push_back(node->name());
    }
    return names;
  }

  // Takes the first renderer at or below the node, inactive ones included. The node must have one,
  // since the result is used unchecked.
  static std::shared_ptr<engine::Shader> ShaderOf(engine::GameObject* node) {
    return node->GetComponentInChildren<engine::Renderer>(true)->material()->shader();
  }

  int loadedCalls = 0;
};

TEST_F(EntitySkinTest, TheLatestRequestOfAKindWinsAndTheKindIsLoadingUntilItArrives) {
  // Shirt is loaded here under an unrelated kind only so that the later Body request finds its
  // model ready and overtakes the Crate load.
  auto entity = Make({{EntitySkinType::Leg, "Shirt"}});
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  EntitySkinMgr& skins = entity->SkinMgr();

  // Two loads in flight: the earlier arrives first and shows nothing; the kind loads until the later one.
  skins.ChangeSkin(EntitySkinType::Hand, "Face");
  skins.ChangeSkin(EntitySkinType::Hand, "Gloves");
  // The bound keeps a load that never ends from hanging the test; the name check after the loop
  // then fails on the empty list.
  for (int frame = 0; frame < 10 && skins.GetSkin(EntitySkinType::Hand)->IsLoading(); ++frame) {
    EXPECT_THAT(PartNames(*entity, EntitySkinType::Hand), IsEmpty());
    Frames(1);
  }
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Hand), ElementsAre("gloves"));

  // A later request that arrives first (its model is loaded already) is not undone by the earlier one.
  skins.ChangeSkin(EntitySkinType::Body, "Crate");
  skins.ChangeSkin(EntitySkinType::Body, "Shirt");
  // Checked without stepping a frame: Shirt has to be in place as soon as ChangeSkin returns,
  // while Crate is still on its way.
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));
  EXPECT_FALSE(skins.GetSkin(EntitySkinType::Body)->IsLoading());
  // Gives the overtaken Crate load time to arrive, so the repeated check can catch it replacing
  // the shirt.
  Frames(6);
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));
  EXPECT_EQ(engine::GameObject::Find("lid"), nullptr);  // the crate went back to its pool
}

TEST_F(EntitySkinTest, AFailedPartEndsLoadingKeepsWhatTheKindHadAndTheEntityGoesOn) {
  auto entity = Make({{EntitySkinType::Body, "Shirt"}, {EntitySkinType::Hand, "Broken"}});
  // The entity still reports itself loaded, and just once, although one of its two parts failed.
  ASSERT_TRUE(FramesUntil([&] { return loadedCalls == 1; }, 10));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "PrefabLoader Load Failed! - characters.bundle:Broken"));
  EXPECT_FALSE(entity->SkinMgr().GetSkin(EntitySkinType::Hand)->IsLoading());
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));

  m_log.Clear();
  // This time the failing kind already has nodes: the load has to end, yet both "shirt" and "arms"
  // must remain.
  entity->SkinMgr().ChangeSkin(EntitySkinType::Body, "Broken");
  ASSERT_TRUE(FramesUntil([&] { return entity->SkinMgr().IsAllAssetLoaded(); }, 10));
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));
}

TEST_F(EntitySkinTest, PartsAndAdornmentsArrivingAfterDeInitBuildAndCallNothing) {
  auto entity = Make({});
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  int adorned = 0;
  entity->SkinMgr().ChangeSkin(EntitySkinType::Hand, "Gloves");
  entity->SkinMgr().AddAdorning("Sword", "t_rpalm", true, [&](engine::GameObject*) { ++adorned; });
  // No frame has run since the two requests, so both are cut off in flight. The local shared
  // pointer keeps the entity alive after removal, which lets its manager still be queried below.
  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  Frames(8);
  EXPECT_EQ(adorned, 0);
  EXPECT_EQ(engine::GameObject::Find("gloves"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("blade"), nullptr);
  EXPECT_EQ(entity->SkinMgr().GetSkin(EntitySkinType::Hand), nullptr);
}

TEST_F(EntitySkinTest, PartsAndAdornmentsTakeTheEntitysShaderOverridesWhileTheyHang) {
  auto entity = Make({{EntitySkinType::Body, "Shirt"}});
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  EntityMaterial& materials = *entity->GetEntityMaterial();
  auto flash = std::make_shared<engine::Shader>("Flash");
  // The returned number identifies this override and is what RemoveShader takes to end it.
  const int flashed = materials.ChangeShader(flash);
  engine::GameObject* shirt = entity->transform()->Find("shirt")->gameObject();
  EXPECT_EQ(ShaderOf(shirt), flash);
  // Read from the shared material while the override shows on the renderer's own one. The sword is
  // later compared with this same shader, so the Shirt and Sword models have to use the same one.
  const auto own = shirt->GetComponent<engine::Renderer>()->sharedMaterial()->shader();

  // Arriving under an override, a part and an adornment take it at once.
  entity->SkinMgr().ChangeSkin(EntitySkinType::Hand, "Gloves");
  engine::GameObject* sword = nullptr;
  entity->SkinMgr().AddAdorning("Sword", "t_rpalm", true, [&](engine::GameObject* node) { sword = node; });
  // IsAllAssetLoaded covers the gloves only, so the sword's arrival has to be awaited separately.
  ASSERT_TRUE(FramesUntil([&] { return sword && entity->IsAllAssetLoaded(); }, 10));
  EXPECT_EQ(ShaderOf(entity->transform()->Find("gloves")->gameObject()), flash);
  EXPECT_EQ(ShaderOf(sword), flash);

  // Gone, an adornment has its own shader back; the override ends on the rest.
  entity->SkinMgr().RemoveAdorning(sword);
  // Reading the node after its removal relies on it going back to the pool instead of being
  // destroyed.
  EXPECT_EQ(ShaderOf(sword), own);
  materials.RemoveShader(flashed);
  EXPECT_EQ(ShaderOf(shirt), own);
}

TEST_F(EntitySkinTest, AdornmentsFollowTheirBindPointScaledByTheirRowAndHideByBindPoint) {
  auto entity = Make({});
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  EntitySkinMgr& skins = entity->SkinMgr();
  engine::GameObject* sword = nullptr;
  skins.AddAdorning("Sword", "t_rpalm", true, [&](engine::GameObject* node) { sword = node; });
  EXPECT_TRUE(skins.IsAllAssetLoaded());  // an adornment in flight is not counted
  ASSERT_TRUE(FramesUntil([&] { return sword != nullptr; }, 10));
  EXPECT_EQ(sword->layer(), engine::LayerMask::NameToLayer("Player"));

  engine::Transform* palm = entity->GetBindPointTransform("t_rpalm");
  entity->SetPosition({2, 0, 1}, false);
  entity->SetForward({1, 0, 0}, false);
  // The constraints get a frame to carry the entity's move over to the sword before it is
  // measured.
  Frames(1);
  EXPECT_NEAR(glm::length(sword->transform()->position() - palm->position()), 0, 1e-4f);
  EXPECT_NEAR(glm::length(sword->transform()->forward() - engine::Vector3(1, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(sword->transform()->lossyScale().x, 3, 1e-4f);  // the palm's 2 times the row's 1.5

  // Synchronous, at once; on a bind point the skeleton lacks, on the model root.
  engine::GameObject* onRoot = nullptr;
  // "t_back1" is a valid bind point name that the Hero model has no node for, which is what sends
  // this sword to the root.
  skins.AddAdorning("Sword", "t_back1", false, [&](engine::GameObject* node) { onRoot = node; });
  ASSERT_NE(onRoot, nullptr);
  EXPECT_EQ(onRoot->GetComponent<engine::ParentConstraint>()->GetSource(0).sourceTransform.Get(),
            entity->transform());

  skins.HideAdorning("t_back1", true);  // no such node: nothing
  skins.HideAdorning("t_head", true);   // nothing hangs there
  // Hiding goes by the node an adornment really follows: the second sword was requested for
  // "t_back1" but hangs on the root, so hiding that name leaves it visible.
  EXPECT_TRUE(sword->activeSelf());
  EXPECT_TRUE(onRoot->activeSelf());
  skins.HideAdorning("t_rpalm", true);
  EXPECT_FALSE(sword->activeSelf());
  skins.HideAdorning("t_rpalm", false);
  EXPECT_TRUE(sword->activeSelf());

  skins.RemoveAdorning(sword);
  // With both constraints gone, a pooled sword no longer follows this entity's palm.
  EXPECT_EQ(sword->GetComponent<engine::ParentConstraint>(), nullptr);
  EXPECT_EQ(sword->GetComponent<engine::ScaleConstraint>(), nullptr);
  EXPECT_THAT(skins.Adornings(), ElementsAre(onRoot));
  skins.RemoveAdorning(sword);  // no longer hanging: nothing
  EXPECT_THAT(skins.Adornings(), ElementsAre(onRoot));
}

TEST_F(EntitySkinTest, AnAdornmentThatDoesNotLoadHangsNothingAndOnlyTheAsynchronousCallerHearsOfIt) {
  auto entity = Make({});
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  int loaded = 0;
  int failed = 0;
  auto onLoaded = [&](engine::GameObject*) { ++loaded; };
  entity->SkinMgr().AddAdorning("Broken", "t_rpalm", false, onLoaded, [&] { ++failed; });
  // Checked before the asynchronous request, so the single failure counted at the end can only
  // come from that one.
  EXPECT_EQ(failed, 0);
  entity->SkinMgr().AddAdorning("Broken", "t_rpalm", true, onLoaded, [&] { ++failed; });
  Frames(6);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_THAT(entity->SkinMgr().Adornings(), IsEmpty());

  m_log.Clear();
  entity->SkinMgr().AddAdorning("Nowhere", "t_rpalm", true, onLoaded);
  // The missing row is logged within the call itself, with no frame needed.
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Model表格找不到Sn:Nowhere"));
}

}  // namespace
}  // namespace game
