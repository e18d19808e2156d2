/*
 * Keeps a map from name to transform, filled at Awake and then changed by single additions and
 * removals.
 */
#include "framework/scene/mount_collect.h"

#include "engine/game_object.h"

namespace Quillon {

void MountCollect::Awake() {
  for (engine::Transform* tf : gameObject()->GetComponentsInChildren<engine::Transform>(false))
    m_mountDict[tf->name()] = tf;
}

void MountCollect::AddMount(engine::Transform* tf) { m_mountDict.try_emplace(tf->name(), tf); }

void MountCollect::RemoveMount(engine::Transform* tf) {
  if (auto found = m_mountDict.find(tf->name()); found != m_mountDict.end()) m_mountDict.erase(found);
}

// Null means either an unknown name or an entry whose transform has since been destroyed.
engine::Transform* MountCollect::FindMount(std::string_view name) const {
  auto found = m_mountDict.find(name);
  return found == m_mountDict.end() ? nullptr : found->second.Get();
}

}  // namespace Quillon
