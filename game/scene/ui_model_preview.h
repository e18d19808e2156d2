// A screen's display model: one UIShowEntity at a time in the world registry, drawn into the screen's image
// and turned by its drag rotator (if any) once loaded. Show replaces the model shown (removed at once);
// Release queues its removal (at the end of the next world update) or removes it at once; its owner releases
// it before it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/object.h"

namespace pb {
class DModel;
}

namespace game {

class DragRotate;
class RenderImage;
class UIShowEntity;

class UIModelPreview {
 public:
  UIModelPreview() = default;
  UIModelPreview(const UIModelPreview&) = delete;
  UIModelPreview& operator=(const UIModelPreview&) = delete;

  // The record's character (with the animator controller's male or female variant) in the image.
  void Show(std::shared_ptr<const pb::DModel> model, std::int32_t playerSn, RenderImage* image,
            const std::string& animCtrlName, DragRotate* rotate);
  // A model asset by its name, without an animator.
  void Show(const std::string& modelName, RenderImage* image, DragRotate* rotate);
  void Release(bool immediately);

  const std::shared_ptr<UIShowEntity>& entity() const { return m_entity; }

 private:
  // A new entity, turned by the drag once loaded; the caller initialises it and adds it to the world.
  UIShowEntity& Start(DragRotate* rotate);

  std::shared_ptr<UIShowEntity> m_entity;
  engine::ScopedConnection m_loaded;
  engine::WeakRef<DragRotate> m_rotate;
};

}  // namespace game
