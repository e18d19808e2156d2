/*
 * Changes scene objects in place and turns config values into scene positions. The greying calls
 * share one table of remembered colours, keyed by instance id: SetButtonEnable goes through
 * SetGameObjectGray to SetImageGray, which alone adds entries. The position helpers keep no state:
 * both ConvertToVector3 overloads end in Vector, and CorrectPositionHeight asks for the ground
 * through ShellSeams.
 */
#include "game/shell/text/scene_object_utils.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/particle_system.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/input/canvas_space.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {

// s_imageColorDict: an image's colour from before its first greying, by instance id.
struct RememberedColours {
  struct Entry {
    engine::WeakRef<engine::ui::Image> image;
    engine::Color colour;
  };
  std::unordered_map<int, Entry> byImage;

  // A destroyed image's weak reference reads as false. Without this sweep the table would keep an
  // entry for every image ever greyed.
  void ForgetDestroyed() {
    std::erase_if(byImage, [](const auto& entry) { return !entry.second.image; });
  }
  void Reset() { byImage.clear(); }
};

RememberedColours& Remembered() { return engine::Singleton<RememberedColours>::Instance(); }

// Alpha is left out of the comparison because greying keeps the image's own.
bool IsMarker(const engine::Color& c) { return c.r == 0 && c.g == 0 && c.b == 1; }

// Holds the copy weakly: other code may destroy it during the wait, and then Get() gives null and
// nothing is left to do.
engine::Routine DestroyAfter(engine::WeakRef<engine::GameObject> copy, float delay) {
  co_await engine::WaitSeconds(delay);
  if (auto* object = copy.Get()) engine::Object::Destroy(object);
}

engine::Vector3 Vector(std::span<const std::int32_t> values) {
  if (values.size() >= 3) return {values[0], values[1], values[2]};
  if (values.size() == 2) return {values[0], 0, values[1]};
  return {0, 0, 0};
}

}  // namespace

void SceneObjectUtils::SetImageGray(engine::ui::Image* img, bool gray) {
  if (!img) return;
  RememberedColours& remembered = Remembered();
  const engine::Color current = img->color();
  const auto found = remembered.byImage.find(img->GetInstanceID());
  if (gray) {
    // Only the first greying stores a colour. Storing again on a second call would remember the
    // marker itself, and un-greying could no longer bring the real colour back.
    if (found == remembered.byImage.end()) {
      remembered.ForgetDestroyed();
      remembered.byImage.emplace(img->GetInstanceID(), RememberedColours::Entry{img, current});
    }
    img->setColor({GRAY_MARKER.r, GRAY_MARKER.g, GRAY_MARKER.b, current.a});
  } else if (found != remembered.byImage.end()) {
    // The entry stays in the table after the restore, so the next greying finds it and keeps the
    // first colour.
    img->setColor(found->second.colour);
  } else if (IsMarker(current)) {
    img->setColor({1, 1, 1, current.a});
  }
}

void SceneObjectUtils::SetGameObjectGray(engine::GameObject* go, bool gray) {
  if (!go) return;
  for (engine::ui::Image* image : go->GetComponentsInChildren<engine::ui::Image>()) SetImageGray(image, gray);
}

void SceneObjectUtils::SetButtonEnable(engine::ui::Button* btn, bool enable) {
  if (!btn) return;
  btn->setInteractable(enable);
  SetGameObjectGray(btn->gameObject(), !enable);
}

void SceneObjectUtils::SetLayerInChildrens(engine::GameObject* go, int layer) {
  if (!go) return;
  go->setLayer(layer);
  // Walks the transforms level by level instead of asking for components, which is how inactive
  // children are reached.
  for (engine::Transform* child : go->transform()->children())
    SetLayerInChildrens(child->gameObject(), layer);
}

engine::GameObject* SceneObjectUtils::CloneObjectAndAutoRemove(engine::GameObject* effect, float delay) {
  if (!effect) return nullptr;
  engine::Transform* source = effect->transform();
  engine::GameObject* copy = engine::Object::Instantiate(effect, source->parent(), true);
  copy->SetActive(true);
  // Set after the instantiation, so the copy's local scale and position equal the source's
  // whatever the parenting did to them.
  copy->transform()->setLocalScale(source->localScale());
  copy->transform()->setLocalPosition(source->localPosition());
  // The first component is w, so this is the identity rotation.
  copy->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  // Without a current scheduler no timer starts; the copy is still returned, and removing it is
  // then up to the caller.
  if (auto* scheduler = engine::RoutineScheduler::Current())
    scheduler->Start(nullptr, DestroyAfter(copy, delay));
  return copy;
}

void SceneObjectUtils::PauseEffect(engine::Transform* t, bool isPause) {
  if (!t) return;
  // The speed is set, not multiplied, so pausing twice still gives 0.1.
  const float speed = isPause ? 0.1f : 1.0f;
  engine::GameObject* effect = t->gameObject();
  for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->setSimulationSpeed(speed);
  for (auto* animator : effect->GetComponentsInChildren<engine::Animator>(true)) animator->setSpeed(speed);
}

void SceneObjectUtils::TransformPositionToCanvas(engine::ui::RectTransform* transform,
                                                 engine::ui::Canvas* canvas, engine::Vector3 position) {
  const engine::Camera* camera = engine::Camera::main();
  if (!transform || !canvas || !camera) return;
  // A point behind the camera can still project into the visible area; its negative z tells it
  // apart.
  engine::Vector3 screen = camera->WorldToScreenPoint(position);
  if (screen.z < 0) screen.x = -1000;
  // The canvas is drawn over the screen, so the screen point itself places the element on it.
  const engine::Vector2 target = Quillon::input::ScreenToCanvasPoint(*canvas, {screen.x, screen.y});
  const engine::Rect rect = transform->WorldRect();
  // The pivot is a fraction of the size: a rect at (100, 40) of 20 by 10 with pivot (0.5, 1) has
  // it at (110, 50).
  const engine::Vector2 pivot = rect.position() + rect.size() * transform->pivot();
  // Moving by the difference works for any anchors and parent offset: a pivot at (240, 120) with
  // its target at (250, 125) shifts the element by (10, 5).
  transform->setAnchoredPosition(transform->anchoredPosition() + (target - pivot));
  // Read after the move, so the new x and y are written back as they are and only z changes.
  engine::Vector3 local = transform->transform()->localPosition();
  local.z = 0;
  transform->transform()->setLocalPosition(local);
}

engine::Vector3 SceneObjectUtils::ConvertToVector3(std::span<const std::int32_t> values) {
  return Vector(values);
}

engine::Vector3 SceneObjectUtils::ConvertToVector3(std::span<const std::string> values) {
  std::vector<std::int32_t> numbers;
  for (const std::string& text : values) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" yields 12 without an
    // error; the end check rejects it. A number beyond int32 is rejected by the error code.
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) numbers.push_back(value);
  }
  // Skipped texts close up: {"250", "x", "-50"} leaves two numbers and gives (250, 0, -50).
  return Vector(numbers);
}

engine::Vector3 SceneObjectUtils::CorrectPositionHeight(engine::Vector3 pos) {
  // Config positions are in centimetres, the scene in metres.
  constexpr float kCentimetres = 100;
  const auto& groundHeight = ShellSeams::Get().sceneUtils.getGroundHeight;
  // The ground is asked in metres and its answer goes back to centimetres: x 250 and z -50 ask at
  // (2.5, -0.5), and 1.5 becomes a height of 150. Without an installed answer the height is 0.
  const float height = groundHeight ? groundHeight(pos.x / kCentimetres, pos.z / kCentimetres) : 0.0f;
  return {pos.x, height * kCentimetres, pos.z};
}

float SceneObjectUtils::DistanceWithoutYAxis(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::size_t SceneObjectUtils::RememberedImageCount() {
  // Sweeps first, so the count covers living images only, even when no greying has run since one
  // was destroyed.
  Remembered().ForgetDestroyed();
  return Remembered().byImage.size();
}

}  // namespace game
