// The invisible entity the fight camera follows: an empty model from the character bundles; once it is
// there it becomes the camera and shadow target of the current map's scene. The battle makes it once,
// registers it with the world registry and points later fights at it again.
#pragma once

#include "game/scene/base_entity.h"

namespace game {

class CameraTargetEntity final : public BaseEntity {
 public:
  static constexpr const char* kAssetName = "empty";

  void Init() override;

 protected:
  void OnLoadedAsset() override;
};

}  // namespace game
