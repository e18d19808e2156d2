/*
 * Fills and drives a scene item's name plate through weak references to its child widgets, so a
 * missing part just skips its step. Init stores the kind first, and the tutorial id, icon and dot
 * are then chosen from it; LateUpdate keeps the plate on the followed node. A press goes from the
 * button, through a listener that is attached while the plate is enabled, to the stored callback.
 * DeInit lets go of the dot, the tutorial id and the callback again.
 */
#include "game/scene/scene_item_name.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/widgets/red_point.h"

namespace game {

namespace {

template <class T>
T* Part(engine::Transform* root, std::string_view name) {
  engine::Transform* node = FindDescendant(root, name);
  return node ? node->gameObject()->GetComponent<T>() : nullptr;
}

// The kind's entry of a list by kind (index kind - 1), or none.
const std::string* EntryOf(const std::vector<std::string>& list, SceneItemType type) {
  // None (0) gives -1 and so no entry, while CardLottery (3) reads list[2]. A kind past the end of
  // a short list has no entry either.
  const int index = static_cast<int>(type) - 1;
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

void SceneItemName::FindParts() {
  if (m_partsFound) return;
  m_partsFound = true;
  engine::Transform* root = transform();
  m_txtName = Part<engine::ui::Text>(root, "txtName");
  m_interactiveBtn = Part<engine::ui::Button>(root, "m_interactiveBtn");
  m_normalIconImg = Part<engine::ui::Image>(root, "m_normalIconImg");
  m_redPoint = Part<RedPoint>(root, "m_redPoint");
  engine::Transform* rank = FindDescendant(root, "m_rankGo");
  m_rankGo = rank ? rank->gameObject() : nullptr;
  m_rankLb = Part<engine::ui::Text>(root, "m_rankLb");
}

// FindParts does not search again once m_partsFound is set, so the references themselves are moved
// to the clone's widgets. The followed node and the callback belong to the use of the source plate
// and start empty.
void SceneItemName::RemapReferences(const engine::CloneMap& map) {
  m_txtName = map(m_txtName.Get());
  m_interactiveBtn = map(m_interactiveBtn.Get());
  m_normalIconImg = map(m_normalIconImg.Get());
  m_redPoint = map(m_redPoint.Get());
  m_rankGo = map(m_rankGo.Get());
  m_rankLb = map(m_rankLb.Get());
  m_followTrans = nullptr;
  m_onInteractiveClick = nullptr;
}

// OnEnable and OnDisable both build the listener here, so the one removed comes from the same
// object and the same lambda as the one added.
engine::Callback<void()> SceneItemName::ClickListener() {
  return engine::Callback<void()>::Bind(this, [this] { OnInteractiveClick(); });
}

void SceneItemName::OnEnable() {
  FindParts();
  if (engine::ui::Button* button = m_interactiveBtn.Get()) button->onClick.Add(ClickListener());
}

void SceneItemName::OnDisable() {
  if (engine::ui::Button* button = m_interactiveBtn.Get()) button->onClick.Remove(ClickListener());
}

void SceneItemName::OnInteractiveClick() {
  if (m_onInteractiveClick) m_onInteractiveClick();
}

void SceneItemName::Init(const std::string& text, engine::Transform* followTrans, ItemType type,
                         bool mode2D) {
  FindParts();
  m_followTrans = followTrans;
  m_mode2D = mode2D;
  if (engine::ui::Text* label = m_txtName.Get()) label->setText(text);
  m_itemType = type;
  Show(true);
  // Has to follow Show(true), which would switch the badge on again if it is a direct child of the
  // plate.
  if (engine::GameObject* rank = m_rankGo.Get()) rank->SetActive(false);
  RedPoint* dot = m_redPoint.Get();
  if (type == ItemType::Arena && dot) {
    // Added before InitRedPoint binds the dot, so changes are heard from the binding on. The weak
    // reference turns a late call into nothing once the plate is gone.
    dot->AddChangeListener([weak = engine::WeakRef<SceneItemName>(this)](bool on) {
      if (SceneItemName* self = weak.Get()) self->OnArenaRedPointChange(on);
    });
  }
  SetGuideId();
  RefreshIcon();
  InitRedPoint(dot, type);
  UpdatePosition();
}

void SceneItemName::SetGuideId() {
  engine::ui::Button* button = m_interactiveBtn.Get();
  if (!button) return;
  const auto& guide = SceneHooks::Get().guide;
  // Old ids go first, so a plate set up again under another kind does not keep its former one.
  // Either hook may be unset.
  if (guide.removeGuideIds) guide.removeGuideIds(button->gameObject());
  const std::string* id = EntryOf(m_guideBtnIds, m_itemType);
  if (id && !id->empty() && guide.addGuideId) guide.addGuideId(button->gameObject(), *id);
}

void SceneItemName::DeInit() {
  if (RedPoint* dot = m_redPoint.Get()) dot->DeInit();
  const auto& guide = SceneHooks::Get().guide;
  if (engine::ui::Button* button = m_interactiveBtn.Get(); button && guide.removeGuideIds) {
    guide.removeGuideIds(button->gameObject());
  }
  m_onInteractiveClick = nullptr;
}

void SceneItemName::Show(bool visible) {
  // Only direct children are switched. The plate's own object keeps its state, so hiding the
  // children does not run OnDisable.
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
}

void SceneItemName::ResetItemType(ItemType type) {
  RedPoint* dot = m_redPoint.Get();
  // The dot is released before the new binding because a kind such as Rank binds nothing, and the
  // dot would otherwise go on showing the former kind's state.
  if (dot) dot->DeInit();
  m_itemType = type;
  RefreshIcon();
  InitRedPoint(dot, type);
}

void SceneItemName::RefreshIcon() {
  const std::string* icon = EntryOf(m_iconNameArr, m_itemType);
  engine::ui::Image* image = m_normalIconImg.Get();
  if (icon && image) ImageLoader::LoadSprite(*icon, image);
}

void SceneItemName::InitRedPoint(RedPoint* redPoint, ItemType type) {
  const RedPointType kind = KindOf(type).redPoint;
  if (redPoint && kind != RedPointType::None) redPoint->Init(kind);
}

void SceneItemName::SetRankText(const std::string& content) {
  if (engine::ui::Text* label = m_rankLb.Get()) label->setText(content);
}

void SceneItemName::OnArenaRedPointChange(bool on) {
  engine::GameObject* rank = m_rankGo.Get();
  if (!rank) return;
  const auto& hasFun = SceneHooks::Get().player.hasFun;
  // A missing hasFun hook counts as locked, so the badge stays hidden.
  rank->SetActive(!on && hasFun && hasFun(static_cast<int>(pb::EMod::ModArena), true));
}

void SceneItemName::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  // Without a followed node the plate stays where it last was.
  if (!follow) return;
  if (!m_mode2D) {
    transform()->setPosition(follow->position());
    return;
  }
  SceneObjectUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(gameObject()),
                                              UIStageModule::Instance().StageCanvas(), follow->position());
}

}  // namespace game
