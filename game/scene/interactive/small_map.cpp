/*
 * Loads and scales a map image, then turns scene positions into places on it through the map
 * camera's own axes. OnShow runs in a fixed order: the image first, then the scale measured from
 * it, then the path drawn at that scale. Path points are kept as scene positions, so each scale
 * change can place them again without a new path. Point i belongs to child i of the dot list, and
 * m_currPathIndex marks the next point not yet reached. Update and the move events act only while
 * m_show is set and the weakly held entity still exists.
 */
#include "game/scene/interactive/small_map.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "game/scene/horse_entity.h"
#include "game/scene/movable_entity.h"
#include "game/scene/rider_entity.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

// A rectangle's own size.
engine::Vector2 SizeOf(const engine::ui::RectTransform* rect) {
  // A null rectangle counts as zero size, which MinScale turns into scale 1. The size is worked
  // out against the parent's rectangle, since stretched anchors make it depend on the parent; the
  // zoom is multiplied in by the callers.
  if (!rect) return {0, 0};
  const engine::Transform* above = rect->transform()->parent();
  const auto* parent = above ? engine::ui::RectTransform::Of(above->gameObject()) : nullptr;
  const engine::Rect outer = parent ? parent->WorldRect() : engine::Rect{0, 0, 0, 0};
  return rect->RectIn(outer).size();
}

// The row of one path dot.
class PathPointItem final : public engine::Cloneable<PathPointItem, UIListItem> {};

}  // namespace

void SmallMap::Awake() {
  // A template may leave a button unset; it is then skipped.
  const auto bind = [this](engine::ui::Button* button, void (SmallMap::*handler)()) {
    if (button) button->onClick.Add(engine::Callback<void()>(this, handler));
  };
  bind(m_zoomOutBtn.Get(), &SmallMap::OnZoomOutClick);
  bind(m_zoomInBtn.Get(), &SmallMap::OnZoomInClick);
  bind(m_currPosBtn.Get(), &SmallMap::OnCurrPosClick);
  if (UIList* dots = m_pathPointList.Get()) dots->InitTemplete<PathPointItem>();
  // The connections stay in m_listening, so both events are heard until OnDestroy clears it.
  m_listening.push_back(Messenger::AddListener(
      GameEvent::Entity_StartMove, MessengerCallback<BaseEntity*>(this, &SmallMap::OnEntityStartMove)));
  m_listening.push_back(Messenger::AddListener(
      GameEvent::Entity_StopMove, MessengerCallback<BaseEntity*>(this, &SmallMap::OnEntityStopMove)));
}

void SmallMap::OnDestroy() { m_listening.clear(); }

// Covers the references set on the template. The camera, entity and callback are left out because
// the copy constructor does not carry them over.
void SmallMap::RemapReferences(const engine::CloneMap& map) {
  m_scrollRect = map(m_scrollRect.Get());
  m_mapParentTrans = map(m_mapParentTrans.Get());
  m_mapTrans = map(m_mapTrans.Get());
  m_currPosTrans = map(m_currPosTrans.Get());
  m_zoomOutBtn = map(m_zoomOutBtn.Get());
  m_zoomInBtn = map(m_zoomInBtn.Get());
  m_currPosBtn = map(m_currPosBtn.Get());
  m_pathPointList = map(m_pathPointList.Get());
}

// Null when nothing is followed, when the entity is gone or when it is not movable. The pointer
// keeps nothing alive, so callers fetch it anew and do not store it.
MovableEntity* SmallMap::Entity() const { return dynamic_cast<MovableEntity*>(m_entity.lock().get()); }

void SmallMap::OnShow(MovableEntity* entity, engine::Camera* mapCamera, const std::string& mapAsset,
                      std::function<void()> onScaleChange) {
  m_entity = entity ? entity->weak_from_this() : std::weak_ptr<BaseEntity>();
  m_mapCamera = mapCamera;
  m_mapAsset = mapAsset;
  m_onScaleChange = std::move(onScaleChange);
  // Must come before SetMapScale, because MinScale divides by the image's width. With an empty
  // asset name an image set on the template stays in use.
  LoadMap();
  if (!m_mapTrans) {
    GameLog::Logic().Error("SmallMap has no map image");
    return;
  }
  SetMapScale(MinScale());
  // A path already under way is picked up here, as its Entity_StartMove came before the show.
  CalcPath(entity);
  m_show = true;
}

void SmallMap::OnHide() {
  UnloadMap();
  m_entity.reset();
  m_mapCamera = nullptr;
  m_mapAsset.clear();
  m_onScaleChange = nullptr;
  ClearPath();
  m_show = false;
}

void SmallMap::LoadMap() {
  if (m_mapAsset.empty()) return;
  // Gives back an image loaded by an earlier show, so that showing twice does not stack two of
  // them.
  UnloadMap();
  engine::GameObject* image = PrefabLoader::Load(AssetLoaderEx::GetBundleName(m_mapAsset, BundleType::Panel),
                                                 m_mapAsset, PrefabLoader::PrefabCategory::Default);
  if (!image) {
    GameLog::Logic().Error("找不到资源" + m_mapAsset);
    return;
  }
  image->transform()->SetParent(m_mapParentTrans.Get(), false);
  m_mapTrans = engine::ui::RectTransform::Of(image);
  m_mapLoaded = true;
}

void SmallMap::UnloadMap() {
  // Tells a loaded image from one set on the template: the latter is neither destroyed nor
  // forgotten. It also makes a second call do nothing.
  if (!m_mapLoaded) return;
  if (engine::ui::RectTransform* image = m_mapTrans.Get()) PrefabLoader::Destroy(image->gameObject());
  m_mapTrans = nullptr;
  m_mapLoaded = false;
}

// With a viewport 500 wide and an image 1000 wide this gives 0.5. The width check also keeps the
// division away from zero.
float SmallMap::MinScale() const {
  const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
  const float width = SizeOf(m_mapTrans.Get()).x;
  if (!scroll || !scroll->viewport() || width <= 0) return 1;
  return SizeOf(scroll->viewport()).x / width;
}

// Sets the scale as given; the zoom handlers do the limiting. The value is stored even without an
// image.
void SmallMap::SetMapScale(float scale) {
  m_currScale = scale;
  engine::ui::RectTransform* image = m_mapTrans.Get();
  if (!image) return;
  image->transform()->setLocalScale(engine::Vector3(scale, scale, scale));
  if (engine::ui::ScrollRect* scroll = m_scrollRect.Get(); scroll && scroll->content()) {
    // The scroll range follows the zoom: an image of 1000 at scale 0.5 makes the content 500 wide.
    scroll->content()->setSizeDelta(SizeOf(image) * scale);
  }
  RefreshEntityPosInMap();
  RefreshPathPointPosInMap();
  // Called last, so that icons placed by the callback through CalcPositionInMap already get the
  // new scale.
  if (m_onScaleChange) m_onScaleChange();
}

// The orthographic size, half the height of the camera's view, is matched to half the image's
// width, and that one factor serves both axes. For a width of 1000, scale 0.5 and size 20 the
// factor is 1000 * 0.5 * 0.5 / 20 = 12.5, so a point 10 units to the camera's right lands at 125.
// The depth along the view is dropped.
engine::Vector2 SmallMap::CalcPositionInMap(engine::Vector3 position) const {
  const engine::Camera* camera = m_mapCamera.Get();
  if (!camera || camera->orthographicSize() == 0) return {0, 0};
  const engine::Vector3 local = camera->transform()->InverseTransformPoint(position);
  const float factor = SizeOf(m_mapTrans.Get()).x * 0.5f * m_currScale / camera->orthographicSize();
  return {local.x * factor, local.y * factor};
}

void SmallMap::RefreshEntityPosInMap() {
  MovableEntity* entity = Entity();
  if (engine::ui::RectTransform* marker = m_currPosTrans.Get(); marker && entity) {
    marker->setAnchoredPosition(CalcPositionInMap(entity->Position()));
  }
}

void SmallMap::RefreshPathPointPosInMap() {
  UIList* dots = m_pathPointList.Get();
  if (!dots) return;
  const auto children = dots->m_root()->children();
  // Bounded by both counts, since the list's children and the stored positions need not be equally
  // many.
  for (std::size_t i = 0; i < children.size() && i < m_pathPointPosList.size(); ++i) {
    if (auto* rect = engine::ui::RectTransform::Of(children[i]->gameObject())) {
      rect->setAnchoredPosition(CalcPositionInMap(m_pathPointPosList[i]));
    }
  }
}

void SmallMap::ClearPath() {
  // An index of -1 keeps the loop in DetectPathPointArrive from running until a new path is made.
  m_currPathIndex = -1;
  m_lastPathCornerCount = 0;
  m_pathPointPosList.clear();
  if (UIList* dots = m_pathPointList.Get()) dots->Clear();
}

void SmallMap::CalcPath(MovableEntity* entity) {
  ClearPath();
  if (!entity || !entity->IsPathFinding()) return;
  const std::vector<engine::Vector3> corners = entity->PathFindingCorners();
  // Stored before the check for an empty path, so that DetectPathPointArrive compares against this
  // count.
  m_lastPathCornerCount = static_cast<int>(corners.size());
  if (corners.empty()) return;
  engine::Vector3 cur = corners[0];
  m_pathPointPosList.push_back(cur);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector3 corner = corners[i];
    // Sets a dot every m_pathSpace units and then one on the corner itself. A leg from -6 to 6
    // with spacing 5 gives -6, -1, 4 and 6. The comparison is strict, so a leg of exactly 10 gives
    // 0, 5, 10 and not the corner twice. m_pathSpace must be above zero for cur to advance.
    while (glm::dot(corner - cur, corner - cur) > m_pathSpace * m_pathSpace) {
      cur += glm::normalize(corner - cur) * m_pathSpace;
      m_pathPointPosList.push_back(cur);
    }
    m_pathPointPosList.push_back(corner);
    cur = corner;
  }
  m_currPathIndex = 0;
  if (UIList* dots = m_pathPointList.Get()) {
    // The rows carry no data, only their number matters; they are requested before the refresh
    // below places them.
    dots->UpdateData(EmptyUIListItem::GetEmptyList(static_cast<int>(m_pathPointPosList.size())));
  }
  RefreshPathPointPosInMap();
}

void SmallMap::Update() {
  MovableEntity* entity = Entity();
  if (!m_show || !entity || !entity->IsMoving()) return;
  RefreshEntityPosInMap();
  DetectPathPointArrive();
}

void SmallMap::DetectPathPointArrive() {
  MovableEntity* entity = Entity();
  if (!entity || !entity->IsPathFinding()) return;
  // A changed corner count is taken as a new path. The dots are then rebuilt, and their arrival is
  // tested from the next call on.
  if (static_cast<int>(entity->PathFindingCorners().size()) != m_lastPathCornerCount) {
    CalcPath(entity);
    return;
  }
  UIList* dots = m_pathPointList.Get();
  const engine::Vector3 position = entity->Position();
  // Goes strictly in path order and may pass several dots in one call. It stops at the first one 3
  // or more units away, so a later dot stays visible even if the path doubles back close to it.
  while (m_currPathIndex >= 0 && m_currPathIndex < static_cast<int>(m_pathPointPosList.size())) {
    const engine::Vector3 gap = m_pathPointPosList[m_currPathIndex] - position;
    if (glm::dot(gap, gap) >= kArriveDistance * kArriveDistance) break;
    if (dots) {
      if (engine::Transform* dot = dots->m_root()->GetChild(m_currPathIndex))
        dot->gameObject()->SetActive(false);
    }
    // Advances without a dot list too, so currPathIndex stays right.
    ++m_currPathIndex;
  }
}

bool SmallMap::IsFollowed(BaseEntity* entity) const {
  const auto followed = m_entity.lock();
  if (!m_show || !entity || !followed) return false;
  if (entity == followed.get()) return true;
  const auto* horse = dynamic_cast<HorseEntity*>(entity);
  // A ridden horse sends the move events in its own name, so it counts as followed while its rider
  // is the followed entity.
  return horse && horse->Rider() == followed.get();
}

void SmallMap::OnEntityStartMove(BaseEntity* entity) {
  // The corners are read from the entity that sent the event, which for a rider is the horse.
  if (IsFollowed(entity)) CalcPath(dynamic_cast<MovableEntity*>(entity));
}

void SmallMap::OnEntityStopMove(BaseEntity* entity) {
  if (IsFollowed(entity)) ClearPath();
}

// The view's centre as an offset from the middle of the content. With content 1000 and view 500, a
// normalized position of 0, 0.5 or 1 gives -250, 0 or 250. Where the content is no larger than the
// view, both ends become 0.
engine::Vector2 SmallMap::GetMapCenterPos() const {
  const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
  if (!scroll || !scroll->content() || !scroll->viewport()) return {0, 0};
  const engine::Vector2 content = SizeOf(scroll->content());
  const engine::Vector2 view = SizeOf(scroll->viewport());
  const float hx = (content.x - view.x) / 2;
  const float hy = (content.y - view.y) / 2;
  const engine::Vector2 at = scroll->normalizedPosition();
  return {glm::mix(std::min(-hx, 0.0f), std::max(hx, 0.0f), at.x),
          glm::mix(std::min(-hy, 0.0f), std::max(hy, 0.0f), at.y)};
}

void SmallMap::CenterMapByPos(float x, float y) {
  engine::ui::ScrollRect* scroll = m_scrollRect.Get();
  if (!scroll || !scroll->content() || !scroll->viewport()) return;
  const engine::Vector2 content = SizeOf(scroll->content());
  const engine::Vector2 view = SizeOf(scroll->viewport());
  engine::Vector2 at = scroll->normalizedPosition();
  // The reverse of GetMapCenterPos: with content 1000 and view 500, x = 100 gives (100 + 250) /
  // 500 = 0.7. An axis that cannot scroll keeps its position, which also avoids dividing by zero.
  if (content.x > view.x)
    at.x = std::clamp((x + (content.x - view.x) / 2) / (content.x - view.x), 0.0f, 1.0f);
  if (content.y > view.y)
    at.y = std::clamp((y + (content.y - view.y) / 2) / (content.y - view.y), 0.0f, 1.0f);
  scroll->setNormalizedPosition(at);
}

// Enlarges the image. Dividing the centre by the old scale gives a point independent of zoom: 70
// at scale 0.7 is 100, which becomes 90 at 0.9. Centring must follow SetMapScale because it reads
// the resized content.
void SmallMap::OnZoomOutClick() {
  const engine::Vector2 centre = GetMapCenterPos() / m_currScale;
  SetMapScale(std::min(m_currScale + m_zoomDelta, 1.0f));
  const engine::Vector2 again = centre * m_currScale;
  CenterMapByPos(again.x, again.y);
}

// Shrinks the image, down to the scale at which it just fills the viewport's width.
void SmallMap::OnZoomInClick() {
  const engine::Vector2 centre = GetMapCenterPos() / m_currScale;
  SetMapScale(std::max(m_currScale - m_zoomDelta, MinScale()));
  const engine::Vector2 again = centre * m_currScale;
  CenterMapByPos(again.x, again.y);
}

void SmallMap::OnCurrPosClick() {
  if (const engine::ui::RectTransform* marker = m_currPosTrans.Get()) {
    // The marker's position already includes the current scale, so it needs no conversion.
    CenterMapByPos(marker->anchoredPosition().x, marker->anchoredPosition().y);
  }
}

}  // namespace game
