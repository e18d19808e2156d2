// Test fixture of the riders, scene players, NPCs and pets: the walking fixture (walk_test.h) with the
// ground queries, the overlay's pools, the model rows "Hero" (a man), "Heroine" (a woman), both on the
// test bundle's Hero, and "Horse" and "Mare" (a mount with a seat), and the horses of the sexes
// ("horseModelSn" "Horse|Mare").
//
//   class PetTest : public game::testing::SceneWalkerTest {};
//   auto pet = Register(std::make_shared<PetEntity>()); pet->Init("Hero"); ASSERT_TRUE(Loaded(*pet));
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "game/config/conf_model.h"
#include "game/config/conf_param.h"
#include "game/scene/base_entity.h"
#include "game/scene/scene_utils.h"
#include "game/scene/testing/walk_test.h"
#include "game/scene/ui_stage_module.h"
#include "game/scene/world_module.h"
#include "game/shell/core/shell_seams.h"

namespace game::testing {

// A point within a thousandth of a unit of the expected one.
MATCHER_P(Near, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

class SceneWalkerTest : public WalkTest {
 protected:
  SceneWalkerTest() {
    Rows<ConfModel>(
        R"([{"sn": "Hero", "assetName": "Hero", "sex": 1}, {"sn": "Heroine", "assetName": "Hero", "sex": 2},
      {"sn": "Horse", "assetName": "Horse"}, {"sn": "Mare", "assetName": "Horse"}])");
    Rows<ConfParam>(
        R"([{"sn": "moveLevelSpeed", "value": "8|6|2|4|2|1"}, {"sn": "horseModelSn", "value": "Horse|Mare"}])");
    SceneUtils::FillSeams(ShellSeams::Get());
    UIStageModule::Instance().LoadResource();
  }
  ~SceneWalkerTest() override { SceneUtils::SetRandomRange(nullptr); }

  template <class E>
  static std::shared_ptr<E> Register(std::shared_ptr<E> entity) {
    WorldModule::Instance().AddEntity(entity);
    return entity;
  }
  // Steps until the model and its parts are in, and the loaded callbacks have run.
  bool Loaded(const BaseEntity& entity) {
    const bool loaded = FramesUntil([&] { return entity.IsAllAssetLoaded(); }, 20, kStep);
    Step(2);
    return loaded;
  }
  static bool IsRegistered(const BaseEntity* entity) {
    for (const auto& registered : WorldModule::Instance().EntityList()) {
      if (registered.get() == entity) return true;
    }
    return false;
  }
};

}  // namespace game::testing
