// The object "Grid" under which every item's footprint quad lies: made on first use, destroyed when the home
// unloads its scene objects.
#pragma once

namespace engine {
class Transform;
}

namespace game::Home {

class GridRoot {
 public:
  static engine::Transform* Get();
  static void Destroy();
};

}  // namespace game::Home
