/*
 * Ties one bubble to one furniture piece and redraws it from that piece's record. Init stores the
 * piece and its follow node, then does a first refresh; from then on LateUpdate repeats the
 * refresh and the move each frame, so a changed record shows without any notice. The piece is held
 * weakly: once it is gone, the countdown just stops being updated. The m_shown flag lets refreshes
 * go on in a hidden bubble without switching its children back on.
 */
#include "game/home/core/proceeds_furniture_info.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/placement/furniture_config.h"
#include "game/scene/ui_stage_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home_records.msg.h"

namespace game::Home {

namespace {

engine::Transform* Child(const engine::Transform* root, const char* name) { return root->Find(name); }

// Looked up by name on each call and never cached; null when the child or its component is
// missing.
template <class W>
W* ChildWidget(const engine::Transform* root, const char* name) {
  engine::Transform* child = Child(root, name);
  return child ? child->gameObject()->GetComponent<W>() : nullptr;
}

}  // namespace

engine::ui::Text* ProceedsFurnitureInfo::txtTime() const {
  return ChildWidget<engine::ui::Text>(transform(), "txtTime");
}
engine::ui::Slider* ProceedsFurnitureInfo::sliderProgress() const {
  return ChildWidget<engine::ui::Slider>(transform(), "sliderProgress");
}
engine::GameObject* ProceedsFurnitureInfo::goReady() const {
  engine::Transform* child = Child(transform(), "goReady");
  return child ? child->gameObject() : nullptr;
}
engine::ui::Image* ProceedsFurnitureInfo::imgIcon() const {
  return ChildWidget<engine::ui::Image>(transform(), "imgIcon");
}
engine::ui::Button* ProceedsFurnitureInfo::btnHarvest() const {
  return ChildWidget<engine::ui::Button>(transform(), "btnHarvest");
}

// The lock ends with this expression, so the pointer holds only while something else owns the
// piece: fetch it anew instead of storing it.
Furniture* ProceedsFurnitureInfo::furniture() const {
  return dynamic_cast<Furniture*>(m_furniture.lock().get());
}

void ProceedsFurnitureInfo::Init(Furniture* piece) {
  m_furniture = piece ? piece->weak_from_this() : std::weak_ptr<EditableItem>();
  FurnitureConfig* config = piece ? piece->furnitureConfig() : nullptr;
  m_followTrans = config ? config->TopTrans() : nullptr;
  // A pooled bubble is taken again and again: its button is wired once, to whichever piece it serves.
  if (!m_bound) {
    m_bound = true;
    m_click = BindClick(btnHarvest(), this, [this] {
      if (Furniture* served = furniture()) HomeModule::Instance().MoveToFurniture(served);
    });
  }
  const auto& row = piece ? piece->CfgFurniture() : nullptr;
  const auto item = row ? ConfItem::Get(row->addItemSn()) : nullptr;
  if (item) widgets::LoadSprite(imgIcon(), item->icon());
  RefreshTime();
  UpdatePosition();
}

void ProceedsFurnitureInfo::LateUpdate() {
  RefreshTime();
  UpdatePosition();
}

void ProceedsFurnitureInfo::RefreshTime() {
  Furniture* piece = furniture();
  const auto& record = piece ? piece->dHomeFurniture() : nullptr;
  if (!record) return;
  const std::int64_t ripe = record->fruitRipeTime();
  // Clamped so that a ripe time already past counts as 0. With planting at 400, ripe at 1000 and
  // the server at 850, left is 150, span is 600 and the slider shows 1 − 150/600 = 0.75.
  const std::int64_t left = std::max<std::int64_t>(ripe - TimeManager::Instance().ServerTime(), 0);
  engine::ui::Text* time = txtTime();
  if (time && left > 0) time->setText(CommonUtils::TimeToDisplay(left, true));
  if (engine::ui::Slider* slider = sliderProgress()) {
    const std::int64_t span = ripe - record->plantTime();
    // The test for 0 keeps equal plant and ripe times from dividing by zero.
    slider->setValue(span == 0 ? 1.0f : 1.0f - static_cast<float>(left) / static_cast<float>(span));
  }
  // Hidden (edit mode) it leaves its children off.
  if (!m_shown) return;
  SetShown(time, left > 0);
  SetShown(goReady(), left == 0);
  SetShown(btnHarvest(), left == 0);
}

// Without a stage canvas, a follow node or a main camera the bubble stays where it last stood.
void ProceedsFurnitureInfo::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  if (!UIStageModule::Instance().StageCanvas() || !follow || !engine::Camera::main()) return;
  transform()->setPosition(follow->position());
}

void ProceedsFurnitureInfo::Show(bool visible) {
  // Set before RefreshTime, which reads it to decide whether it may touch the children. All
  // children are switched on first, then the refresh turns off those that don't fit the time left.
  m_shown = visible;
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
  if (visible) RefreshTime();  // the time decides which of the children show
}

void ProceedsFurnitureInfo::RegisterTemplateKind() {
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<ProceedsFurnitureInfo>();
                                       });
}

}  // namespace game::Home
