// A screen element kept over the name plate of a scene item kind: the home's own house plate for Indoor
// (SceneHooks::home), the overlay's recorded plate of the kind otherwise, looked for when created and each
// frame while it has none; once a frame after every update it stands at that plate's place on the
// overlay's stage canvas.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/scene/scene_item_kinds.h"

namespace game {

class AutoPositionBySceneItemName final : public engine::Cloneable<AutoPositionBySceneItemName> {
 public:
  SceneItemType itemType = SceneItemType::None;  // set on the object

  engine::Transform* followTrans() const { return m_followTrans.Get(); }

  void RemapReferences(const engine::CloneMap&) override { m_followTrans = nullptr; }

 protected:
  void Awake() override { FindPlate(); }
  void Update() override;
  void LateUpdate() override;

 private:
  void FindPlate();

  engine::WeakRef<engine::Transform> m_followTrans;
};

}  // namespace game
