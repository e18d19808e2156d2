/*
 * Gives a scene item its name plate and touch handling when enabled, and sends clicks from both
 * through one unlock check to the item's callback. Unlock changes show or hide the whole object.
 */
#include "game/scene/interactive/scene_item.h"

#include "engine/game_object.h"
#include "game/player/player_module.h"
#include "game/scene/scene_item_name.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/touch_obj.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/common_utils.h"

namespace game {

void SceneItem::Awake() {
  // Listens from Awake until destruction rather than while enabled, so an item hidden as locked
  // still hears the unlock that shows it again.
  m_unlockListening = Messenger::AddListener(GameEvent::Player_ModUnlockChange,
                                             MessengerCallback<>(this, &SceneItem::ApplyUnlockVisibility));
}

void SceneItem::OnDestroy() {
  m_onClick = nullptr;
  m_unlockListening.Disconnect();
}

void SceneItem::RemapReferences(const engine::CloneMap& map) { m_touchEvt = map(m_touchEvt.Get()); }

// Falls back to the item's own transform when the name is empty or not found, so callers need no
// null check.
engine::Transform* SceneItem::Named(const std::string& name) const {
  engine::Transform* found = name.empty() ? nullptr : FindDescendant(transform(), name);
  return found ? found : transform();
}

engine::Transform* SceneItem::posTrans() const { return Named(m_posTransName); }
engine::Transform* SceneItem::closeTrans() const { return Named(m_closeTransName); }

void SceneItem::OnEnable() {
  // Before login neither plate, touch handling nor visibility is set up; that waits for a later
  // enabling.
  if (!GameCenterModule::Instance().isLogined()) return;
  if (m_showName && !m_itemName) {
    SceneItemName* plate = UIStageModule::Instance().AddSceneItemName(
        CommonUtils::GetLocString(m_content), posTrans(), static_cast<int>(type), m_mode2D, m_scale);
    if (plate) {
      // A weak reference, so a click arriving after the item is gone does nothing.
      plate->AddClickEvent([weak = engine::WeakRef<SceneItem>(this)] {
        if (SceneItem* self = weak.Get()) self->OnClick(self->gameObject());
      });
    }
    m_itemName = plate;
  }
  // The touch component survives disabling, unlike the plate, so it is added only once.
  if (m_canClick && !m_touchEvt) {
    TouchObj* touch = gameObject()->AddComponent<TouchObj>();
    touch->onClick = [weak = engine::WeakRef<SceneItem>(this)](engine::GameObject* go) {
      if (SceneItem* self = weak.Get()) self->OnClick(go);
    };
    m_touchEvt = touch;
  }
  ApplyUnlockVisibility();
}

void SceneItem::OnDisable() {
  if (SceneItemName* plate = m_itemName.Get()) UIStageModule::Instance().DestroySceneItemName(plate);
  m_itemName = nullptr;
}

void SceneItem::ApplyUnlockVisibility() {
  const auto mod = KindOf(type).shownOnlyWith;
  // Kinds without such a condition keep whatever active state they have.
  if (!mod) return;
  gameObject()->SetActive(PlayerModule::Instance().HasFun(*mod, false));
}

void SceneItem::OnClick(engine::GameObject*) {
  if (const auto mod = KindOf(type).clickNeeds; mod && !PlayerModule::Instance().CheckHasFun(*mod, true))
    return;
  if (m_onClick) m_onClick(this);
}

void SceneItem::ShowUI(bool show) {
  if (SceneItemName* plate = m_itemName.Get()) plate->Show(show);
}

void SceneItem::ResetSceneType(ItemType newType) {
  type = newType;
  if (SceneItemName* plate = m_itemName.Get()) plate->ResetItemType(newType);
}

}  // namespace game
