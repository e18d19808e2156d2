#include "game/scene/show_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/renderer.h"
#include "game/act/act_event_utils.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player.h"
#include "game/config/conf_player_skin.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/testing/scene_test.h"
#include "protocol/core/role_records.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ShowEntityTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    Rows<ConfModel>(R"([
      {"sn": "Hero", "assetName": "Hero", "sex": 1, "modelScale": 2},
      {"sn": "Heroine", "assetName": "Hero", "sex": 2},
      {"sn": "Face", "assetName": "Face"}, {"sn": "Shirt", "assetName": "Shirt"}, {"sn": "Gloves", "assetName": "Gloves"},
      {"sn": "Blank", "assetName": ""}])");
    Rows<ConfBodyPart>(
        R"([{"sn": 31, "type": 3, "modelSn": "Face"}, {"sn": 41, "type": 4, "modelSn": "Shirt"},
      {"sn": 42, "type": 4, "modelSn": "Face"}, {"sn": 50, "type": 5, "modelSn": "Gone"},
      {"sn": 51, "type": 5, "modelSn": "Blank"}, {"sn": 52, "type": 5, "modelSn": "Gloves"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": [31, 41]}])");
    Rows<ConfPlayerSkin>(R"([{"sn": 5, "headSkinAsset": "face_skin", "bodySkinAsset": "arm_skin",
      "handSkinAsset": "", "legSkinAsset": "", "footSkinAsset": ""}])");
    LoadScene("Stage");
    places = SceneModule::Instance().GetSceneComponent<OutdoorConfig>("Stage");
    ASSERT_NE(places, nullptr);
    // Shown, as its screen shows it: the ground under the marker takes part in ray casts.
    SceneModule::Instance().ShowScene("Stage", true);
  }

  static std::shared_ptr<pb::DModel> Look(std::int32_t headSn, std::int32_t bodySn) {
    auto look = std::make_shared<pb::DModel>();
    look->setModelSn("Hero");
    look->setHeadSn(headSn);
    look->setBodySn(bodySn);
    look->setSkinSn(5);
    return look;
  }

  std::shared_ptr<ShowEntity> Stage(std::shared_ptr<pb::DModel> look, bool attach) {
    auto entity = std::make_shared<ShowEntity>();
    entity->Init(std::move(look), 1, places->m_playerPos, attach);
    entity->AssetLoadedCallback.Add(
        engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) { ++loadedCalls; }));
    WorldModule::Instance().AddEntity(entity);
    return entity;
  }

  static std::vector<std::string> PartNames(const ShowEntity& entity, EntitySkinType type) {
    std::vector<std::string> names;
    if (EntitySkin* skin = const_cast<ShowEntity&>(entity).SkinMgr().GetSkin(type)) {
      for (engine::GameObject* node : skin->GameObjects()) names.push_back(node->name());
    }
    return names;
  }

  static engine::SkinnedMeshRenderer* Part(const ShowEntity& entity, std::string_view name) {
    engine::Transform* node = entity.transform()->Find(name);
    return node ? node->gameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  }

  OutdoorConfig* places = nullptr;
  int loadedCalls = 0;
};

TEST_F(ShowEntityTest, ActEventsFindAnEntityBindPointThroughItsModelRoot) {
  auto entity = Stage(Look(31, 0), false);
  Frames(7);
  ASSERT_TRUE(entity->IsAllAssetLoaded());
  engine::GameObject* root = entity->gameObject();
  ActEventUtils::SetEntityResolver(&BaseEntity::BindPointOfModelRoot);
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "t_head")->gameObject()->name(), "t_head");
  // A bone is no bind point: the entity answers with its root, where a plain search would find the bone.
  EXPECT_EQ(ActEventUtils::GetBindPointTransform(root, "Head"), root->transform());
  // A node that is no entity's root is searched as it is.
  engine::GameObject* face = root->transform()->Find("face")->gameObject();
  EXPECT_EQ(BaseEntity::BindPointOfModelRoot(face, "t_head"), nullptr);
  ActEventUtils::SetEntityResolver(nullptr);
}

TEST_F(ShowEntityTest, ACollapsedModelKeepsOnlyItsBindPointsAndItsPartsAsNodes) {
  // Every node of a template model carries a rect transform; that keeps no bone.
  auto entity = Stage(Look(31, 0), false);
  Frames(7);
  ASSERT_TRUE(entity->IsAllAssetLoaded());
  ASSERT_FALSE(entity->animator()->hasTransformHierarchy());
  std::vector<std::string> nodes;
  for (engine::Transform* node : entity->gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
    if (node == entity->transform()) continue;
    EXPECT_EQ(node->parent(), entity->transform()) << node->gameObject()->name();
    nodes.push_back(node->gameObject()->name());
  }
  EXPECT_THAT(nodes, UnorderedElementsAre("t_rpalm", "t_head", "face", "brow", "shirt", "arms"));
}

TEST_F(ShowEntityTest, AnAppearanceStandsDressedOnTheGroundUnderItsMarkerAndCallsBackOnceEverythingIsIn) {
  auto entity = Stage(Look(31, 0), false);
  entity->SetAnimatorController("Stand", true);
  Frames(1);
  EXPECT_EQ(loadedCalls, 0);
  Frames(6);
  ASSERT_TRUE(entity->IsAllAssetLoaded());
  EXPECT_EQ(loadedCalls, 1);
  Frames(3);
  EXPECT_EQ(loadedCalls, 1);  // once per load

  // On the step under the marker (the ground height, not the marker's), turned as the marker is.
  engine::Transform* root = entity->transform();
  ASSERT_NE(root, nullptr);
  EXPECT_NEAR(root->position().x, 3, 1e-4);
  EXPECT_NEAR(root->position().y, 1, 1e-4);
  EXPECT_NEAR(root->position().z, 3, 1e-4);
  EXPECT_NEAR(root->eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(root->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(entity->gameObject()->layer(), engine::LayerMask::NameToLayer("Player"));
  EXPECT_EQ(entity->gameObject()->GetComponent<EntityProxy>()->Owner(), entity.get());
  EXPECT_EQ(entity->animator()->runtimeAnimatorController()->name(), "male_Stand");
  entity->SetAnimatorController("Stand", false);  // no such controller: the animator keeps its own
  EXPECT_EQ(entity->animator()->runtimeAnimatorController()->name(), "male_Stand");
  m_log.Clear();
  EXPECT_EQ(entity->GetBindPointTransform("t_head")->gameObject()->name(), "t_head");
  EXPECT_EQ(entity->GetBindPointTransform("t_chest"), root);

  // The head from the record, the body from the naked parts; an inactive mesh of the part is left out.
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Head), ElementsAre("face", "brow"));
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));

  // Everything in place, the skeleton is collapsed but for the bind points; a part change expands it, and
  // once the part is in the next update collapses it again.
  engine::Animator* animator = entity->animator();
  EXPECT_FALSE(animator->hasTransformHierarchy());
  EXPECT_EQ(root->Find("Hip/Spine/Head"), nullptr);
  entity->ChangeSkin(EntitySkinType::Hand, 52);
  EXPECT_TRUE(animator->hasTransformHierarchy());
  ASSERT_NE(root->Find("Hip/Spine/Head"), nullptr);
  // Bound by bone name: the deeper of two "Head" nodes, and nothing for a bone the skeleton lacks.
  engine::SkinnedMeshRenderer* face = Part(*entity, "face");
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->bones.size(), 2u);
  ASSERT_NE(face->bones[0].Get(), nullptr);
  EXPECT_EQ(face->bones[0]->parent()->gameObject()->name(), "Head");
  EXPECT_EQ(face->bones[1].Get(), nullptr);
  EXPECT_EQ(face->rootBone.Get(), face->bones[0].Get());
  EXPECT_EQ(face->gameObject()->layer(), engine::LayerMask::NameToLayer("Player"));
  Frames(4);
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Hand), ElementsAre("gloves"));
  EXPECT_FALSE(animator->hasTransformHierarchy());
  EXPECT_EQ(entity->GetBindPointTransform("t_head")->gameObject()->name(), "t_head");

  // The skin row's textures on the "skin" materials of their kinds only, each a copy of this entity's own.
  EXPECT_EQ(face->material()->GetTexture("_MainTex"), entity->SkinMgr().SkinTexture(EntitySkinType::Head));
  EXPECT_NE(face->material()->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(Part(*entity, "brow")->material()->GetTexture("_MainTex"), nullptr);
  EXPECT_NE(Part(*entity, "arms")->material()->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(Part(*entity, "shirt")->material()->GetTexture("_MainTex"), nullptr);
  EXPECT_NE(face->material(), face->sharedMaterial());
}

TEST_F(ShowEntityTest, PartsShowAndHideByKindAndChangeOrGoOneByOne) {
  auto entity = Stage(Look(31, 0), false);
  Frames(6);
  ASSERT_EQ(loadedCalls, 1);
  EntitySkinMgr& skins = entity->SkinMgr();
  skins.ShowSkin(EntitySkinType::Head, false);
  EXPECT_FALSE(entity->transform()->Find("face")->gameObject()->activeSelf());
  EXPECT_TRUE(entity->transform()->Find("shirt")->gameObject()->activeSelf());
  skins.ShowSkin(EntitySkinType::Cap, false);  // a kind never asked for: nothing

  skins.HideAllSkins(true);
  entity->ChangeSkin(EntitySkinType::Leg, 41);  // a new kind while all are hidden starts hidden
  Frames(3);
  EXPECT_FALSE(skins.GetSkin(EntitySkinType::Leg)->Visible());
  skins.HideAllSkins(false);

  // Two loads of one kind: the later request stays.
  entity->ChangeSkin(EntitySkinType::Body, 42);
  entity->ChangeSkin(EntitySkinType::Body, 41);
  Frames(3);
  EXPECT_TRUE(entity->IsAllAssetLoaded());
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), ElementsAre("shirt", "arms"));
  EXPECT_EQ(loadedCalls, 1);  // parts alone do not call back again

  entity->ChangeSkin(EntitySkinType::Body, 0);  // no row and no naked parts given: the part goes
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Body), IsEmpty());
  EXPECT_THAT(PartNames(*entity, EntitySkinType::Leg), ElementsAre("shirt", "arms"));
}

TEST_F(ShowEntityTest, AnAttachedModelIsTheMarkersChildAndResetsToItsIdentityPose) {
  auto entity = Stage(Look(31, 41), true);
  Frames(6);
  engine::Transform* root = entity->transform();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), places->m_playerPos);
  EXPECT_EQ(root->localPosition(), engine::Vector3(0, 0, 0));
  root->setLocalEulerAngles({0, 45, 0});
  root->setLocalPosition({1, 0, 0});
  entity->ResetRotation();
  entity->ResetPosition();
  EXPECT_NEAR(root->localEulerAngles().y, 0, 1e-4);
  EXPECT_EQ(root->localPosition(), engine::Vector3(0, 0, 0));

  // Removed from the world, it gives its model and parts back and hears no more.
  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  EXPECT_EQ(entity->gameObject(), nullptr);
  EXPECT_EQ(places->m_playerPos->childCount(), 0);
  EXPECT_EQ(entity->SkinMgr().GetSkin(EntitySkinType::Head), nullptr);
}

TEST_F(ShowEntityTest, AModelArrivingAfterItsEntityWentGoesBackToThePool) {
  auto entity = Stage(Look(31, 41), true);
  WorldModule::Instance().RemoveEntity(entity.get());
  Frames(6);
  EXPECT_FALSE(entity->IsInit());
  EXPECT_EQ(entity->gameObject(), nullptr);
  EXPECT_EQ(places->m_playerPos->childCount(), 0);
  EXPECT_EQ(loadedCalls, 0);

  // Initialised again in place, it loads anew.
  entity->Init(Look(31, 41), 1, places->m_playerPos, false);
  WorldModule::Instance().AddEntity(entity);
  Frames(6);
  EXPECT_TRUE(entity->IsAllAssetLoaded());
}

TEST_F(ShowEntityTest, APartArrivingAfterItsModelWentWithItsSceneBuildsNothing) {
  auto entity = Stage(Look(31, 41), true);
  Frames(6);
  ASSERT_TRUE(entity->IsAllAssetLoaded());
  entity->ChangeSkin(EntitySkinType::Hand, 52);
  SceneModule::Instance().UnloadScene("Stage");  // the marker and the model on it go
  Frames(4);
  EXPECT_EQ(engine::GameObject::Find("gloves"), nullptr);
  EXPECT_TRUE(entity->SkinMgr().IsAllAssetLoaded());
  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  EXPECT_EQ(entity->gameObject(), nullptr);
}

TEST_F(ShowEntityTest, TurnsAndGlidesSettleOnTheirTargetsAlsoWhilePaused) {
  auto entity = Stage(Look(31, 41), false);
  Frames(6);
  ASSERT_NE(entity->transform(), nullptr);
  entity->setIsPause(true);
  EXPECT_EQ(entity->animator()->speed(), 0.1f);
  entity->SetForward({1, 0, 0}, true);  // from facing 180 to 90, the shorter way
  entity->SetPosition({5, 1, 3}, true);
  Frames(1);
  const float yaw = entity->transform()->eulerAngles().y;
  EXPECT_LT(yaw, 180);
  EXPECT_GT(yaw, 90);
  EXPECT_GT(entity->Position().x, 3);
  Frames(60);
  EXPECT_NEAR(entity->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(entity->Position(), engine::Vector3(5, 1, 3));

  auto other = std::make_shared<BaseEntity>();
  other->setPosition({5, 7, 8});  // straight ahead along z, whatever the height
  entity->FaceTarget(*other);
  EXPECT_NEAR(entity->Forward().z, 1, 1e-4);
  EXPECT_NEAR(entity->Forward().y, 0, 1e-4);
}

TEST_F(ShowEntityTest, MissingRowsAreLoggedAndLoadNothing) {
  struct Case {
    const char* what;
    std::function<void(ShowEntity&)> act;
    const char* logged;
  };
  const Case cases[] = {
      {"model", [](ShowEntity& e) { e.Init(std::string("Ghost"), nullptr, false); },
       "Model表格找不到SN:Ghost"},
      {"part model", [](ShowEntity& e) { e.ChangeSkin(EntitySkinType::Hand, 50); }, "Model表格找不到Sn:Gone"},
      {"part asset", [](ShowEntity& e) { e.ChangeSkin(EntitySkinType::Hand, 51); },
       "Model表格Sn:Blank没有配置资源"},
  };
  auto entity = Stage(Look(31, 41), false);
  Frames(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    c.act(*entity);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(entity->SkinMgr().GetSkin(EntitySkinType::Hand)
                  ? entity->SkinMgr().GetSkin(EntitySkinType::Hand)->IsLoading()
                  : false,
              false);
  }
}

}  // namespace
}  // namespace game
