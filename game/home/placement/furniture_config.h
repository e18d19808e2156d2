// What a house or furniture model tells the placement about itself, authored on the model's root: its
// footprint in cells at angle 0, whether it hangs on a wall, where its bubble floats and where a player walks
// to use it (each the model's own transform when unset) and from how far. A house adds its door and the 3D
// text of its owner's name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"

namespace engine {
class Transform;
}

namespace game {

class FurnitureConfig : public engine::Cloneable<FurnitureConfig> {
 public:
  std::int32_t m_gridCountX = 2;
  std::int32_t m_gridCountZ = 2;
  bool m_vertical = false;
  engine::Transform* m_topTrans = nullptr;
  engine::Transform* m_closeTrans = nullptr;
  float m_interactiveDist = 2.0f;

  // The template names the points by nodes under the model; found when it first wakes.
  std::string topName;
  std::string closeName;

  engine::Transform* TopTrans() const;
  engine::Transform* CloseTrans() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

class HouseConfig final : public engine::Cloneable<HouseConfig, FurnitureConfig> {
 public:
  engine::Transform* m_doorTrans = nullptr;
  engine::Transform* m_houseNameTm = nullptr;

  std::string doorName;
  std::string nameTextName;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace game
