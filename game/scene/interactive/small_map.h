// The small map of a walkable scene: a scrollable, zoomable map image with a marker for the followed entity
// and a row of dots along its navigation path, each dot hidden once the entity has come within 3 units of
// it, in path order. The scene's top-down orthographic camera (SmallCamera) maps scene positions onto the
// image; screens place their own icons with CalcPositionInMap and re-place them on every scale change.
//
//   OnShow(entity, camera, asset, onScale)  the image (loaded by name when one is given), scale MinScale,
//                                           the entity's path
//   OnHide                                  a loaded image given back; entity, camera and path forgotten
//   each frame, shown and moving            marker placed, dots passed hidden; a new corner count: new path
//   Entity_StartMove / StopMove             (the entity, or a horse it rides) path made anew / cleared
//   zoom buttons                            by m_zoomDelta, between MinScale and 1, the centre kept
//
// A map asset that does not load logs "找不到资源" with its name; without any image the widget shows nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "engine/value_types.h"
#include "game/ui/widgets/ui_list.h"

namespace engine {
class Camera;
}

namespace game {

class BaseEntity;
class MovableEntity;

// The scene's map camera (orthographic, looking down).
class SmallCamera final : public engine::Cloneable<SmallCamera> {
 public:
  engine::WeakRef<engine::Camera> smallCamera;
  void RemapReferences(const engine::CloneMap& map) override { smallCamera = map(smallCamera.Get()); }
};

class SmallMap final : public engine::Cloneable<SmallMap> {
 public:
  static constexpr float kArriveDistance = 3;

  SmallMap() = default;
  // A copy has the template's references and settings, and shows nothing yet.
  SmallMap(const SmallMap& other)
      : Cloneable(other),
        m_scrollRect(other.m_scrollRect),
        m_mapParentTrans(other.m_mapParentTrans),
        m_mapTrans(other.m_mapTrans),
        m_currPosTrans(other.m_currPosTrans),
        m_zoomOutBtn(other.m_zoomOutBtn),
        m_zoomInBtn(other.m_zoomInBtn),
        m_currPosBtn(other.m_currPosBtn),
        m_pathPointList(other.m_pathPointList),
        m_zoomDelta(other.m_zoomDelta),
        m_pathSpace(other.m_pathSpace) {}

  // Set on the screen template.
  engine::WeakRef<engine::ui::ScrollRect> m_scrollRect;
  engine::WeakRef<engine::Transform> m_mapParentTrans;
  engine::WeakRef<engine::ui::RectTransform> m_mapTrans;
  engine::WeakRef<engine::ui::RectTransform> m_currPosTrans;
  engine::WeakRef<engine::ui::Button> m_zoomOutBtn, m_zoomInBtn, m_currPosBtn;
  engine::WeakRef<UIList> m_pathPointList;
  float m_zoomDelta = 0.2f;
  float m_pathSpace = 5;

  void OnShow(MovableEntity* entity, engine::Camera* mapCamera, const std::string& mapAsset,
              std::function<void()> onScaleChange);
  void OnHide();
  engine::Vector2 CalcPositionInMap(engine::Vector3 position) const;
  // The scale at which the image is as wide as the viewport; 1 without an image or a viewport.
  float MinScale() const;
  void SetMapScale(float scale);
  void LoadMap();
  void UnloadMap();
  void CalcPath(MovableEntity* entity);
  void ClearPath();
  void RefreshEntityPosInMap();
  void RefreshPathPointPosInMap();
  engine::Vector2 GetMapCenterPos() const;
  void CenterMapByPos(float x, float y);
  void DetectPathPointArrive();
  void OnZoomOutClick();
  void OnZoomInClick();
  void OnCurrPosClick();

  float currScale() const { return m_currScale; }
  bool shown() const { return m_show; }
  const std::vector<engine::Vector3>& pathPointPosList() const { return m_pathPointPosList; }
  int currPathIndex() const { return m_currPathIndex; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnEntityStartMove(BaseEntity* entity);
  void OnEntityStopMove(BaseEntity* entity);
  bool IsFollowed(BaseEntity* entity) const;
  MovableEntity* Entity() const;

  float m_currScale = 1;
  std::vector<engine::Vector3> m_pathPointPosList;
  int m_currPathIndex = -1;
  int m_lastPathCornerCount = 0;
  std::weak_ptr<BaseEntity> m_entity;
  engine::WeakRef<engine::Camera> m_mapCamera;
  std::string m_mapAsset;
  std::function<void()> m_onScaleChange;
  bool m_show = false;
  bool m_mapLoaded = false;
  std::vector<engine::ScopedConnection> m_listening;
};

}  // namespace game
