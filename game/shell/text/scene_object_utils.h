// Helpers on scene objects: greying images and buttons, render layers, short-lived copies of effects and
// their pausing, UI elements over world positions, and positions from config data.
//
// An image is greyed by the marker colour (0, 0, 1) with its alpha kept, which the UI image drawing renders
// grey; its colour from before the first greying is remembered, and un-greying restores it (white for a
// marker-coloured image with nothing remembered). A destroyed image's colour is forgotten. Main thread only.
#pragma once

#include <span>
#include <string>

#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class SceneObjectUtils {
 public:
  static constexpr engine::Color GRAY_MARKER = {0, 0, 1, 1};

  static void SetImageGray(engine::ui::Image* img, bool gray);
  // Every active image of the object and its children.
  static void SetGameObjectGray(engine::GameObject* go, bool gray);
  // Greys the button's images while it is disabled.
  static void SetButtonEnable(engine::ui::Button* btn, bool enable);
  // The object and all its children, inactive ones too.
  static void SetLayerInChildrens(engine::GameObject* go, int layer);
  // An active copy under the same parent with the source's local position and scale and no local rotation,
  // destroyed after `delay` seconds of game time.
  static engine::GameObject* CloneObjectAndAutoRemove(engine::GameObject* effect, float delay);

  // Slows every particle system and animator under the transform (inactive ones too) to a tenth of their
  // speed, so a paused effect still stirs; full speed again when not pausing.
  static void PauseEffect(engine::Transform* t, bool isPause);

  // Puts the element's pivot on the canvas over a world position as the main camera sees it; a point behind
  // the camera goes off screen (screen x -1000). Nothing without an element, a canvas or a main camera.
  // Name plates and bars call it once a frame.
  static void TransformPositionToCanvas(engine::ui::RectTransform* transform, engine::ui::Canvas* canvas,
                                        engine::Vector3 position);

  // x, y, z from 3 or more values; (x, 0, z) from 2; zero from fewer.
  static engine::Vector3 ConvertToVector3(std::span<const std::int32_t> values);
  // The same from the texts that read as int32 (culture-invariant); the others are skipped.
  static engine::Vector3 ConvertToVector3(std::span<const std::string> values);
  // A position in centimetres with its height replaced by the scene's ground height under it (in metres,
  // 0 where there is no ground).
  static engine::Vector3 CorrectPositionHeight(engine::Vector3 pos);
  // The same for the position of ConvertToVector3.
  static engine::Vector3 CorrectPositionHeight(std::span<const std::string> values) {
    return CorrectPositionHeight(ConvertToVector3(values));
  }
  static engine::Vector3 CorrectPositionHeight(std::span<const std::int32_t> values) {
    return CorrectPositionHeight(ConvertToVector3(values));
  }
  static float DistanceWithoutYAxis(engine::Vector3 a, engine::Vector3 b);

  // True for no object and for one already destroyed.
  template <class T>
  static bool IsNull(const engine::WeakRef<T>& obj) {
    return !obj;
  }

  // Images whose colour is remembered (destroyed ones are dropped at the next greying).
  static std::size_t RememberedImageCount();
};

}  // namespace game
