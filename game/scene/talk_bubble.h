// A speech bubble of the world-space overlay: its label "txtContent" shows the text as given, and once a
// frame after every update it stands over the followed node as the main camera sees it (only while the
// overlay's canvas, the node and the main camera exist).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class TalkBubble final : public engine::Cloneable<TalkBubble> {
 public:
  void Init(const std::string& content, engine::Transform* followTrans);
  void UpdatePosition();

  engine::ui::Text* txtContent() const;
  engine::Transform* followTrans() const { return m_followTrans.Get(); }

 protected:
  void LateUpdate() override { UpdatePosition(); }

 private:
  engine::WeakRef<engine::Transform> m_followTrans;
};

}  // namespace game
