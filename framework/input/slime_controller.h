// The slime joystick's soft blobs: a plane mesh whose vertices are pulled towards a target point and relax
// back to their rest shape. The stretching blob follows a dragging finger and springs back on release; the
// click blob plays a wobbly splash. A blob's object carries a ParametricPlane (added first, so its mesh
// exists when the blob reads it).
#pragma once

#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class MeshFilter;
}

namespace Quillon {

class SlimeController : public engine::Component {
 public:
  void SlimeDisplay(bool flag);
  // Reads the plane's grid and rest shape.
  void Init();
  // One step of the shape towards the target (or back to rest), written to the mesh.
  void UpdateSlimeShape();
  // Writes the rest shape to the mesh.
  void ResetSlimeShape();
  void SmoothingFilter();
  int GetIndex(int row, int col) const { return col + row * m_subdivionsWidth; }
  static float GetRadius(float width, float height) { return std::max(width, height) * 0.5f; }

  engine::Vector3 targetVector() const { return m_TargetVector; }
  float minRadius() const { return m_minRadius; }
  int controlColumn() const { return m_pointX; }
  int controlRow() const { return m_pointY; }
  // The current shape's vertex, row by column.
  engine::Vector3 Vertex(int row, int col) const {
    return m_nowVectors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
  engine::Vector3 RestVertex(int row, int col) const {
    return m_firstVectors[static_cast<std::size_t>(GetIndex(row, col))];
  }

 protected:
  void Awake() override;
  void Update() override { UpdateSlimeShape(); }

  engine::MeshFilter* m_slimeMeshFilter = nullptr;
  engine::Transform* m_transform = nullptr;
  engine::Vector3 m_TargetVector;
  std::vector<engine::Vector3> m_firstVectors;
  std::vector<std::vector<engine::Vector3>> m_nowVectors;
  float m_minRadius = 0;
  float m_dt = 0;
  int m_subdivionsWidth = 0;
  int m_subdivionsHeight = 0;
  int m_pointX = 0;
  int m_pointY = 0;
};

class SlimeStretchController : public SlimeController {
 public:
  float m_springbackSpeed = 6000;  // canvas units a second

  void StartController(engine::Vector2 pos);
  // Pulls the middle of the first row out to the finger, once the drag is longer than the blob's radius.
  void MoveController(engine::Vector2 direction, float distance);
  void EndController();

  bool springingBack() const { return m_springback; }
  int springbackTweenId() const { return SpringbackAnimID; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaySpringbackAnim();

  bool m_springback = false;
  bool m_startPlaySpringbackAnim = false;
  engine::Vector2 m_startPosition;
  int SpringbackAnimID = 0;
};

class SlimeClickController : public SlimeController {
 public:
  engine::Vector2 m_FromScale{1.2f, 1.2f};
  engine::Vector2 m_ToScale{1, 1};
  float m_randVR = 0.1f;
  float m_MoveV = 15;

  // Shows the splash at a canvas position: crushed, shrinking to its normal size, then hidden.
  void CrushPolygonAnim(engine::Vector2 position);
  // Pushes the rest shape out by 0 to m_MoveV in about five lobes.
  void CrushPolygon();

  int splashTweenId() const { return CrushPolygonAnimID; }

 protected:
  void OnDestroy() override;

 private:
  int CrushPolygonAnimID = 0;
  std::mt19937 m_random{std::random_device{}()};
};

}  // namespace Quillon
