// A model shown inside a screen: a character by its appearance record or a model by sn, on the "UIPrefab"
// layer from the Show pool, handed to a render-to-texture image widget (RenderImage) that draws it with a
// camera of its own. Its animator runs on unscaled time, so the model keeps moving while the game clock is
// slowed or stopped. Initialised once per instance.
//
//   Init(record, playerSn, ...)   the record's model is the character class's (ConfPlayer row playerSn);
//                                 without that row the error is logged and nothing is shown
//   (model arrives)               a child of the widget's node, its feet half its height below the centre,
//                                 turned to face the viewer (180°), handed to the widget
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object.h"
#include "game/scene/base_entity.h"
#include "game/scene/display_animator.h"

namespace pb {
class DModel;
}

namespace game {

class RenderImage;

class UIShowEntity : public BaseEntity {
 public:
  using BaseEntity::Init;

  // Without a record: nothing more than keeping the sn. The entity keeps its own copy of the record, so the
  // caller's (often the player's snapshot) keeps its model sn.
  void Init(const std::shared_ptr<const pb::DModel>& dModel, std::int32_t playerSn, RenderImage* renderImage,
            BundleType bundleType);
  void Init(const std::string& modelSn, RenderImage* renderImage, BundleType bundleType);

  // As ShowEntity's: empty name nothing; one that does not load leaves the animator's own.
  void SetAnimatorController(const std::string& animCtrlName, bool hasSex);
  // Facing the viewer again.
  void ResetRotation();

  // The entity's copy of the record, its model sn the character class's.
  const std::shared_ptr<const pb::DModel>& dModel() const { return m_dModel; }
  std::int32_t playerSn() const { return m_playerSn; }
  RenderImage* renderImage() const;

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;

 private:
  std::shared_ptr<const pb::DModel> m_dModel;
  std::int32_t m_playerSn = 0;
  engine::WeakRef<RenderImage> m_renderImage;
  DisplayAnimator m_animCtrl;
};

}  // namespace game
