// The invisible entity that stands for a non-clickable scene item, so that proximity finds the item through
// the world registry: the empty model "empty" (a root, bind points and a collider without anything to see) on
// the "Scene" layer, at the item's world position. Initialised again in place, it starts afresh.
#pragma once

#include "engine/object.h"
#include "game/scene/base_entity.h"

namespace game {

class SceneItem;

class SceneEntity final : public BaseEntity {
 public:
  using BaseEntity::Init;

  void Init(SceneItem* item);
  SceneItem* Item() const;

 private:
  engine::WeakRef<SceneItem> m_Item;
};

}  // namespace game
