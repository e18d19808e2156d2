// The name plate of a scene item on the overlay: the name, the kind's icon, the kind's attention dot, the
// kind's tutorial button id on its button, and for the arena a rank badge. A 3D plate stands at the followed
// node's world position, a 2D one at its canvas position on the overlay's stage canvas, at Init and once a
// frame after every update. Its parts are the children "txtName", "m_interactiveBtn", "m_normalIconImg",
// "m_redPoint", "m_rankGo" and "m_rankLb" (all optional); icon names and tutorial ids come by kind
// (index kind - 1) from its template.
//
//   Init         name, kind, children shown, rank badge hidden, the tutorial id on the button, icon, dot,
//                placed; an arena plate hears its dot: the badge shows while the dot is off and the arena is
//                unlocked
//   ResetItemType  dot unbound, kind, icon, the new kind's dot
//   press        the click callback, while the plate is enabled
//   DeInit       dot unbound, tutorial button gone, callback dropped
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/widgets.h"
#include "game/scene/scene_item_kinds.h"
#include "game/ui/widgets/red_point.h"

namespace game {

class SceneItemName final : public engine::Cloneable<SceneItemName> {
 public:
  using ItemType = SceneItemType;

  void Init(const std::string& text, engine::Transform* followTrans, ItemType type, bool mode2D);
  void DeInit();
  // Every child on or off.
  void Show(bool visible);
  void ResetItemType(ItemType type);
  void RefreshIcon();
  // Binds the dot to the kind's dot kind; kinds without one leave it unbound.
  static void InitRedPoint(RedPoint* redPoint, ItemType type);
  void SetRankText(const std::string& content);
  void AddClickEvent(std::function<void()> action) { m_onInteractiveClick = std::move(action); }
  void UpdatePosition();

  ItemType itemType() const { return m_itemType; }
  bool mode2D() const { return m_mode2D; }
  engine::Transform* followTrans() const { return m_followTrans.Get(); }
  engine::ui::Text* txtName() const { return m_txtName.Get(); }
  engine::ui::Button* interactiveBtn() const { return m_interactiveBtn.Get(); }
  engine::ui::Image* normalIconImg() const { return m_normalIconImg.Get(); }
  RedPoint* redPoint() const { return m_redPoint.Get(); }
  engine::GameObject* rankGo() const { return m_rankGo.Get(); }

  // Set by the template: icon sprite names and tutorial ids by kind, index kind - 1 ("" for none).
  std::vector<std::string> m_iconNameArr;
  std::vector<std::string> m_guideBtnIds;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { UpdatePosition(); }

 private:
  // The parts are looked up once, when first needed: a template builds the children after the root.
  void FindParts();
  engine::Callback<void()> ClickListener();
  void OnInteractiveClick();
  void OnArenaRedPointChange(bool on);
  void SetGuideId();

  bool m_partsFound = false;
  engine::WeakRef<engine::ui::Text> m_txtName;
  engine::WeakRef<engine::ui::Button> m_interactiveBtn;
  engine::WeakRef<engine::ui::Image> m_normalIconImg;
  engine::WeakRef<RedPoint> m_redPoint;
  engine::WeakRef<engine::GameObject> m_rankGo;
  engine::WeakRef<engine::ui::Text> m_rankLb;
  engine::WeakRef<engine::Transform> m_followTrans;
  bool m_mode2D = false;
  ItemType m_itemType = ItemType::None;
  std::function<void()> m_onInteractiveClick;
};

}  // namespace game
