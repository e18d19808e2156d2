// The furniture edit screen, opened by an editable item when its edit starts (with the item): rotate, hide
// the other items, take the piece back into storage, swap the houses' sides, confirm.
//
//   shown     the item's name; a house: exchange instead of pack; rotate greyed for wall pieces; pack greyed
//             for the temporary piece and fruit; OK while the position is valid (event 93 follows it); an
//             open design screen hidden, not closed
//   hidden    hidden items shown again; without OK the edit is cancelled (the temporary piece destroyed, the
//             item laid back at its stored position, forced); the design screen shown again
//   pack      CSHomeFurnitureUnload, closed;  exchange  dialog 34007, then CSHomePos with the other side
//   OK        ApplyEdit (the item's request), closed
#pragma once

#include <any>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game::Home {

class EditableItem;
class PlacedItem;

class FurnitureEditPanel final : public engine::Cloneable<FurnitureEditPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.FurnitureEditPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Button* btnShowAll = nullptr;
  engine::ui::Button* btnHideAll = nullptr;
  engine::ui::Button* btnPack = nullptr;
  engine::ui::Button* btnExchange = nullptr;
  engine::ui::Button* btnSkin = nullptr;
  engine::ui::Button* btnRotate = nullptr;
  engine::ui::Button* btnOk = nullptr;
  engine::ui::Toggle* tglIndoor = nullptr;
  engine::ui::Toggle* tglOutdoor = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FurnitureEditCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnHideAll(bool hide);
  void OnPack();
  void OnExchange();
  void OnRotate();
  void OnOk();
  void OnSceneToggle(bool outdoor, bool on);
  const std::shared_ptr<EditableItem>& editItem() const { return m_editItem; }

 private:
  void OnGridValid(PlacedItem* item, bool valid);

  FurnitureEditPanel* m_panel = nullptr;
  std::shared_ptr<EditableItem> m_editItem;
  bool m_isApply = false;
  bool m_isHideAllItem = false;
  bool m_ignoreIndoorChange = false;
};

// Sets the indoor and outdoor toggles from the current scene without acting on them, and switches scenes
// (with the design screen to open afterwards) when the player turns the other one on.
void SetSceneToggles(engine::ui::Toggle* indoor, engine::ui::Toggle* outdoor, bool& ignore);
void SwitchSceneByToggle(bool outdoor, bool on, bool ignore);

}  // namespace game::Home
