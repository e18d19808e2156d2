// Mount points: the transforms of an object and its active descendants indexed by name (the later of two
// namesakes wins), with single additions that keep the first.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/transform.h"

namespace Quillon {

class MountCollect : public engine::Component {
 public:
  // Only when no entry has the transform's name.
  void AddMount(engine::Transform* tf);
  // The entry under the transform's name, whichever transform it holds.
  void RemoveMount(engine::Transform* tf);
  engine::Transform* FindMount(std::string_view name) const;

 protected:
  void Awake() override;

 private:
  std::map<std::string, engine::WeakRef<engine::Transform>, std::less<>> m_mountDict;
};

}  // namespace Quillon
