/*
 * Writes the text into the bubble's label and projects the followed node's world position onto the
 * stage canvas, first from Init and then from LateUpdate.
 */
#include "game/scene/talk_bubble.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/common_utils.h"

namespace game {

engine::ui::Text* TalkBubble::txtContent() const {
  engine::Transform* label = transform()->Find("txtContent");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

void TalkBubble::Init(const std::string& content, engine::Transform* followTrans) {
  m_followTrans = followTrans;
  if (engine::ui::Text* label = txtContent()) label->setText(content);
  // Places the bubble at once, ahead of its first LateUpdate.
  UpdatePosition();
}

void TalkBubble::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  engine::ui::Canvas* canvas = UIStageModule::Instance().StageCanvas();
  // With the node, canvas or main camera gone, the bubble stays where it last stood.
  if (!follow || !canvas || !engine::Camera::main()) return;
  CommonUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(gameObject()), canvas,
                                         follow->position());
}

}  // namespace game
