/*
 * Converts between world positions and cells of one plane, and keeps track of which cells are
 * occupied. The placement queries all go through IsGridValid, which reads the bits that
 * SetGridUsed writes and ResetGrid clears. The queries never mark anything: a caller picks a start
 * cell, checks it, and then marks the footprint itself. Awake first fits the cell vector to the
 * counts and then builds the line mesh from it, an order the mesh depends on.
 */
#include "game/home/placement/plane_config.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/media/mesh.h"
#include "engine/media/renderer.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "game/home/placement/grid_material.h"

namespace game {

namespace {

constexpr std::int32_t Bits(GridLayer layer) { return static_cast<std::int32_t>(layer); }

// The nearest integer, a half going to the even neighbour, whatever the floating-point mode.
int RoundHalfEven(double value) {
  // Far outside any plane either way; the clamp that follows puts it on the edge. Transforms leave float
  // noise behind, so a value within a ten-thousandth of a half counts as the half.
  value = std::round(std::clamp(value, -1e9, 1e9) * 1e4) / 1e4;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  int result = static_cast<int>(floor);
  // Odd negatives leave a remainder of −1, hence the test against 0. So 2.5 gives 2, 3.5 gives 4
  // and −0.5 gives 0.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

// Below the minimum: the minimum; else above the maximum: the maximum. A footprint wider than the plane has a
// maximum below the minimum and so ends at that negative maximum.
int Clamp(int value, int min, int max) {
  // The order of the tests matters when max is below min. For 12 cells on a plane of 10, max is
  // −2: a value of 2 gives −2, but −3 gives 0. std::clamp does not allow such bounds.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// The eight walks of the free-place search, in the order they are tried.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

// Gives the centre of the footprint, unchecked against the grid. Dividing by 2.0f keeps half
// cells: start 1 with size 1 lies at 0.375, with size 2 at 0.5.
engine::Vector3 PlaneConfig::GetPosition(int startX, int startZ, int sizeX, int sizeZ) const {
  const engine::Vector3 local((startX + sizeX / 2.0f) * kCellSize, 0, (startZ + sizeZ / 2.0f) * kCellSize);
  return transform()->TransformPoint(local);
}

// This is the middle of a cell, not of the plane: 10 cells give cell 5 and so 1.375, where the
// plane's middle is 1.25.
engine::Vector3 PlaneConfig::GetCenterPosition() const {
  return GetPosition(m_gridCountX / 2, m_gridCountZ / 2, 1, 1);
}

engine::Quaternion PlaneConfig::GetRotation(float angle, bool isVertical) const {
  // Multiplying on the right turns about the plane's own up; the tip below is multiplied last and
  // so acts on the model first.
  engine::Quaternion rotation = transform()->rotation() * engine::QuaternionAngleAxis(angle, {0, 1, 0});
  if (isVertical) rotation = rotation * engine::QuaternionAngleAxis(90, {1, 0, 0});
  return rotation;
}

// The vector's size is tested too, because m_grid is public and can be shorter than the counts
// until Awake resizes it.
bool PlaneConfig::InGrid(std::int64_t x, std::int64_t z) const {
  return x >= 0 && z >= 0 && x < m_gridCountX && z < m_gridCountZ &&
         static_cast<std::size_t>(x + z * m_gridCountX) < m_grid.size();
}

// Has no bounds check, so callers test InGrid first. A cell holding 4 (Normal) is free for Carpet,
// as 4 & 3 is 0, but taken for Normal, as 4 & 5 is 4.
bool PlaneConfig::IsTaken(int x, int z, GridLayer layer) const {
  return (m_grid[x + z * m_gridCountX] & (Bits(layer) | Bits(GridLayer::Enable))) != 0;
}

bool PlaneConfig::IsGridValid(GridLayer layer, int startX1, int startZ1, int sizeX1, int sizeZ1, int startX2,
                              int startZ2, int sizeX2, int sizeZ2) const {
  // Wide arithmetic: positions come from the server and may lie anywhere in the int range.
  const std::int64_t endX1 = std::int64_t{startX1} + sizeX1;
  const std::int64_t endZ1 = std::int64_t{startZ1} + sizeZ1;
  const std::int64_t endX2 = std::int64_t{startX2} + sizeX2;
  const std::int64_t endZ2 = std::int64_t{startZ2} + sizeZ2;
  for (std::int64_t z = startZ1; z < endZ1; ++z) {
    for (std::int64_t x = startX1; x < endX1; ++x) {
      // Comes before the bounds and bit tests, so excluded cells pass even when blocked. This lets
      // an item be checked against a grid that still holds its own marks. The default empty
      // rectangle excludes nothing.
      if (startX2 <= x && x < endX2 && startZ2 <= z && z < endZ2) continue;
      if (x < 0 || z < 0 || x >= m_gridCountX || z >= m_gridCountZ) return false;
      if (!InGrid(x, z) || IsTaken(static_cast<int>(x), static_cast<int>(z), layer)) return false;
    }
  }
  return true;
}

void PlaneConfig::SetGridUsed(GridLayer layer, int startX, int startZ, int sizeX, int sizeZ, bool used) {
  // The rectangle is cut to the grid: start 8 with size 4 on 10 cells touches 8 and 9. The sum is
  // taken in 64 bits, since a start near the int maximum would overflow.
  const std::int64_t endX = std::min<std::int64_t>(std::int64_t{startX} + sizeX, m_gridCountX);
  const std::int64_t endZ = std::min<std::int64_t>(std::int64_t{startZ} + sizeZ, m_gridCountZ);
  for (std::int64_t z = std::max(startZ, 0); z < endZ; ++z) {
    for (std::int64_t x = std::max(startX, 0); x < endX; ++x) {
      if (!InGrid(x, z)) continue;
      std::int32_t& cell = m_grid[static_cast<std::size_t>(x + z * m_gridCountX)];
      if (used) {
        cell |= Bits(layer);
      } else {
        // Bits are not counted per item: where two footprints of one layer overlap, clearing one
        // frees the shared cells for both.
        cell &= ~Bits(layer);
      }
    }
  }
}

void PlaneConfig::ResetGrid() {
  // A cell of 5 becomes 1 and one of 4 becomes 0. Carpet marks go as well, so items that stay have
  // to be marked again.
  for (std::int32_t& cell : m_grid) cell &= Bits(GridLayer::Enable);
}

void PlaneConfig::ResetAs(int index, bool isSelf) {
  m_index = index;
  m_isSelf = isSelf;
  ResetGrid();
}

void PlaneConfig::GetPosIndex(engine::Vector3 position, int& startX, int& startZ, int sizeX, int sizeZ,
                              bool validPos) const {
  const engine::Vector3 local = transform()->InverseTransformPoint(position);
  // The inverse of GetPosition: 4 is 1 / kCellSize and has to change with it. For one cell at
  // local 1.375, 5.5 − 0.5 gives start 5.
  startX = Clamp(RoundHalfEven(static_cast<double>(local.x) * 4 - sizeX * 0.5), 0, m_gridCountX - sizeX);
  startZ = Clamp(RoundHalfEven(static_cast<double>(local.z) * 4 - sizeZ * 0.5), 0, m_gridCountZ - sizeZ);
  if (!validPos || IsGridValid(GridLayer::Normal, startX, startZ, sizeX, sizeZ)) return;
  // When all walks fail, the clamped start stays although it is taken, so a caller that needs a
  // free place has to check the result.
  for (const auto& step : kSteps) {
    int x = 0;
    int z = 0;
    if (GetValidPosIndex(startX, startZ, sizeX, sizeZ, step[0], step[1], x, z)) {
      startX = x;
      startZ = z;
      return;
    }
  }
}

bool PlaneConfig::GetValidPosIndex(int x, int z, int sizeX, int sizeZ, int stepX, int stepZ, int& outX,
                                   int& outZ) const {
  // A zero step would never leave the grid, and the loop below would not end.
  if (stepX == 0 && stepZ == 0) return false;
  std::int64_t atX = x;
  std::int64_t atZ = z;
  while (true) {
    // Steps before testing, so the given start itself is never returned. The last start that fits
    // is the count minus the size: 8 for 2 cells on 10.
    atZ += stepZ;
    if (atZ > std::int64_t{m_gridCountZ} - sizeZ) return false;
    atX += stepX;
    if (atX > std::int64_t{m_gridCountX} - sizeX || atX < 0 || atZ < 0) return false;
    if (IsGridValid(GridLayer::Normal, static_cast<int>(atX), static_cast<int>(atZ), sizeX, sizeZ)) {
      outX = static_cast<int>(atX);
      outZ = static_cast<int>(atZ);
      return true;
    }
  }
}

engine::Vector3 PlaneConfig::GetRandomPosition(int& startX, int& startZ, int sizeX, int sizeZ,
                                               engine::Random& random) const {
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    // The bound is one past the last fitting start: size 2 on 10 cells asks for Range(0, 9). The
    // size must not exceed the counts.
    startX = random.Range(0, m_gridCountX - sizeX + 1);
    startZ = random.Range(0, m_gridCountZ - sizeZ + 1);
    if (IsGridValid(GridLayer::Normal, startX, startZ, sizeX, sizeZ)) break;
  }
  return GetPosition(startX, startZ, sizeX, sizeZ);
}

int PlaneConfig::GetAngle(engine::Vector3 dir) const {
  // The turn about the plane's up that carries its forward onto the direction, in [0, 360).
  const engine::Vector3 local = glm::inverse(transform()->rotation()) * dir;
  // A direction along the plane's up, or a zero one, has no heading.
  if (local.x == 0 && local.z == 0) return 0;
  double angle = std::atan2(static_cast<double>(local.x), static_cast<double>(local.z)) * 180.0 / M_PI;
  if (angle < 0) angle += 360;
  // A direction exactly between two quarter turns, give or take float noise, counts as between them.
  angle = std::round(angle * 1e3) / 1e3;
  for (int candidate : {0, 90, 180, 270}) {
    // Strictly less, so an exact 45, 135, 225 or 315 matches no candidate and ends at 0.
    if (std::abs(angle - candidate) < 45) return candidate;
  }
  // Also the regular way out for small left turns: −44 becomes 316, which is 46 from 270 and 316
  // from 0.
  return 0;
}

void PlaneConfig::ShowGrid(bool show) {
  if (!m_gridObject) return;
  m_gridObject->SetActive(show);
  // BuildGridLines gives the renderer no material, so it is assigned here on each call.
  if (auto* renderer = m_gridObject->GetComponent<engine::MeshRenderer>())
    renderer->setSharedMaterial(Home::GridMaterial::FrameMtrl());
}

void PlaneConfig::Awake() {
  // Authored cells beyond the counts are dropped, missing ones are free.
  m_grid.resize(static_cast<std::size_t>(std::max(m_gridCountX, 0)) *
                static_cast<std::size_t>(std::max(m_gridCountZ, 0)));
  // A plane that already has its lines object keeps it instead of getting a second one.
  if (!m_gridObject) BuildGridLines();
}

void PlaneConfig::BuildGridLines() {
  m_gridObject = engine::GameObject::Create("grid");
  m_gridObject->transform()->SetParent(transform(), false);
  m_gridObject->transform()->setLocalPosition({0, 0, 0});
  m_gridObject->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  m_gridObject->transform()->setLocalScale({1, 1, 1});
  auto mesh = std::make_shared<engine::Mesh>();
  // Corners are one more per row than cells, so the two indices differ: on 10 columns cell (3, 2)
  // is entry 23, but its lower corner is vertex 25.
  const int columns = m_gridCountX + 1;
  for (int z = 0; z <= m_gridCountZ; ++z) {
    for (int x = 0; x <= m_gridCountX; ++x) {
      mesh->vertices.emplace_back(x * kCellSize, 0.005f, z * kCellSize);
      mesh->uv.emplace_back(static_cast<float>(x), static_cast<float>(z));
    }
  }
  for (int z = 0; z < m_gridCountZ; ++z) {
    for (int x = 0; x < m_gridCountX; ++x) {
      const std::size_t cell = static_cast<std::size_t>(x + z * m_gridCountX);
      // Cells are read only while the mesh is built; later changes to m_grid do not alter the
      // lines.
      if (cell < m_grid.size() && m_grid[cell] != 0) continue;
      const int corner = x + z * columns;
      const int right = corner + 1;
      const int up = corner + columns;
      const int upRight = up + 1;
      mesh->triangles.insert(mesh->triangles.end(), {corner, upRight, right, corner, up, upRight});
    }
  }
  m_gridObject->AddComponent<engine::MeshFilter>()->setMesh(std::move(mesh));
  m_gridObject->AddComponent<engine::MeshRenderer>();
  m_gridObject->SetActive(false);
}

// Without this a cloned plane would keep pointing at the original's lines and show or hide those.
void PlaneConfig::RemapReferences(const engine::CloneMap& map) { m_gridObject = map(m_gridObject); }

}  // namespace game
