// The bubble over one of the player's own fruit pieces, on the overlay's 3D layer: the produced item's icon,
// the time left until ripe with its progress, and once ripe the ready mark and a button that walks the
// player to the piece (harvesting on arrival). It stands over the piece's top node after every frame.
//
//   time left  max(fruitRipeTime − server time, 0): the label while above 0 ("TimeToDisplay" with hours);
//              the ready mark and the button at 0
//   progress   1 − left ÷ (fruitRipeTime − plantTime); 1 when the two times are equal
//   Show(v)    its children on or off (edit mode hides it), its own flag (its pool state) left alone
//
// Template children: txtTime, sliderProgress, goReady, imgIcon, btnHarvest.
#pragma once

#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::Home {

class EditableItem;
class Furniture;

class ProceedsFurnitureInfo final : public engine::Cloneable<ProceedsFurnitureInfo> {
 public:
  static constexpr const char* kKind = "proceedsfurnitureinfo";

  ProceedsFurnitureInfo() = default;
  // A copy is bound to nothing yet.
  ProceedsFurnitureInfo(const ProceedsFurnitureInfo& other) : Cloneable(other) {}

  void Init(Furniture* furniture);
  void RefreshTime();
  void UpdatePosition();
  void Show(bool visible);

  engine::ui::Text* txtTime() const;
  engine::ui::Slider* sliderProgress() const;
  engine::GameObject* goReady() const;
  engine::ui::Image* imgIcon() const;
  engine::ui::Button* btnHarvest() const;

  // Registers the template kind of the bubble.
  static void RegisterTemplateKind();

 protected:
  void OnDestroy() override { m_click = {}; }
  void LateUpdate() override;

 private:
  Furniture* furniture() const;

  std::weak_ptr<EditableItem> m_furniture;
  engine::WeakRef<engine::Transform> m_followTrans;
  engine::ScopedConnection m_click;
  bool m_bound = false;
  bool m_shown = true;
};

}  // namespace game::Home
