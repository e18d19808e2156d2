/*
 * Sets up an entity at a scene item's position and keeps a weak reference back to it.
 */
#include "game/scene/interactive/scene_entity.h"

#include "game/scene/interactive/scene_item.h"

namespace game {

void SceneEntity::Init(SceneItem* item) {
  // Clears the earlier set-up before starting again.
  if (m_init) DeInit();
  BaseEntity::Init();
  m_Item = item;
  m_layer = "Scene";
  if (item) setPosition(item->transform()->position());
  LoadAsset("empty", BundleType::Character, PrefabCategory::Default);
}

SceneItem* SceneEntity::Item() const { return m_Item.Get(); }

}  // namespace game
