// One placement plane of a home scene: a rectangle of square cells 0.25 units wide in the plane's local x and
// z, each cell a bit set of GridLayer values, cell (x, z) at x + z × m_gridCountX. Authored cells (Enable)
// are blocked for good; items mark the cells their footprints cover (Normal). A cell is taken for a layer L
// when cell & (L | Enable) is non-zero; every placement asks with L = Normal.
//
//   GetPosIndex(world, size, validPos)   nearest start cell (half to even, clamped); with validPos, when that
//                                        one is taken, the first free one of eight walks: right, left, up,
//                                        down, then the diagonals (+1,+1), (+1,−1), (−1,+1), (−1,−1)
//   IsGridValid(layer, rect1, rect2)     rect1 inside the grid and free, ignoring the cells of rect2
//   SetGridUsed(layer, rect, used)       the layer bits over the cells of rect inside the grid
//   ResetGrid / ResetAs                  every cell back to its authored bit (ResetAs also numbers the plane)
//   GetRandomPosition(size, random)      up to 10 draws, the last one kept even when taken
//   GetAngle(dir)                        0, 90, 180 or 270: the turn about the plane's up (signed, so a
//                                        quarter turn to the left is 270) within 45 degrees, else 0
// The cell lines (an inactive child "grid" with one quad per free authored cell) are built when the
// component first wakes; ShowGrid shows them with the shared frame material.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/value_types.h"
#include "game/scene/outdoor_config.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace game {

enum class PlaneType : std::int32_t { IndoorFloor = 1, OutdoorFloor = 2, Wall = 4 };
enum class GridLayer : std::int32_t { Enable = 1, Carpet = 2, Normal = 4 };

class PlaneConfig final : public engine::Cloneable<PlaneConfig, HomePlaneSlot> {
 public:
  static constexpr float kCellSize = 0.25f;
  static constexpr int kRandomDraws = 10;

  // Authored in the scene.
  PlaneType m_planeType = PlaneType::IndoorFloor;
  std::int32_t m_gridCountX = 10;
  std::int32_t m_gridCountZ = 10;
  std::vector<std::int32_t> m_grid = std::vector<std::int32_t>(100, 0);

  int Index() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  bool IsSelf() const { return m_isSelf; }
  void setIsSelf(bool isSelf) { m_isSelf = isSelf; }

  engine::Vector3 GetPosition(int startX, int startZ, int sizeX, int sizeZ) const;
  engine::Vector3 GetCenterPosition() const;
  engine::Quaternion GetRotation(float angle, bool isVertical) const;
  bool IsGridValid(GridLayer layer, int startX1, int startZ1, int sizeX1, int sizeZ1, int startX2 = 0,
                   int startZ2 = 0, int sizeX2 = 0, int sizeZ2 = 0) const;
  void SetGridUsed(GridLayer layer, int startX, int startZ, int sizeX, int sizeZ, bool used);
  void ResetGrid();
  void ResetAs(int index, bool isSelf) override;
  void GetPosIndex(engine::Vector3 position, int& startX, int& startZ, int sizeX, int sizeZ,
                   bool validPos) const;
  bool GetValidPosIndex(int x, int z, int sizeX, int sizeZ, int stepX, int stepZ, int& outX, int& outZ) const;
  engine::Vector3 GetRandomPosition(int& startX, int& startZ, int sizeX, int sizeZ,
                                    engine::Random& random) const;
  bool IsLegalPlane(std::int32_t placeType) const {
    return (placeType & static_cast<std::int32_t>(m_planeType)) != 0;
  }
  int GetAngle(engine::Vector3 dir) const;
  void ShowGrid(bool show);

  // The cell lines' object; none before the component woke.
  engine::GameObject* gridObject() const { return m_gridObject; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  bool InGrid(std::int64_t x, std::int64_t z) const;
  bool IsTaken(int x, int z, GridLayer layer) const;
  void BuildGridLines();

  int m_index = 0;
  bool m_isSelf = true;
  engine::GameObject* m_gridObject = nullptr;
};

}  // namespace game
