// The four materials every plane and item of the home shares: the footprint while it fits, while it does
// not and while it stands (each item copies these), and the planes' cell lines. Init asks the scene-item
// bundle that holds "grid valid mtrl" for all four, asynchronously and kept loaded, once; each slot stays
// empty until its asset arrives. Clear empties them (the home's reset).
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace game::Home {

class GridMaterial {
 public:
  static constexpr const char* kValid = "grid valid mtrl";
  static constexpr const char* kInvalid = "grid invalid mtrl";
  static constexpr const char* kUsed = "grid used mtrl";
  static constexpr const char* kFrame = "grid frame mtrl";

  static const std::shared_ptr<engine::Material>& ValidMtrl();
  static const std::shared_ptr<engine::Material>& InvalidMtrl();
  static const std::shared_ptr<engine::Material>& UsedMtrl();
  static const std::shared_ptr<engine::Material>& FrameMtrl();

  static void Init();
  // An arrived material into the slot of its asset name (other names are dropped).
  static void Store(std::string_view assetName, std::shared_ptr<engine::Material> material);
  static void Clear();
};

}  // namespace game::Home
