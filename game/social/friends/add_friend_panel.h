// The add-friend screen: opened with nothing or with a role id (std::int64_t) that fills the id field; it
// shows the player's own id and a remark prefilled with the player's name.
//
//   btnAdd, id trimmed empty     nothing
//   ... the player's own id      tip UI_AddFriend_8
//   ... another id               "Friend/addFriend" (friendRid, remark, isBro 1 for the partner's id); tips
//                                UI_AddFriend_9 (ERROR), _11 (5201), _12 (other, with the code), _10 on
//                                success, which reloads the friends and closes the screen
//   btnClosePanel                closes
#pragma once

#include <any>
#include <string>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class AddFriendPanel final : public engine::Cloneable<AddFriendPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AddFriendPanel";

  engine::ui::InputField* ifId = nullptr;
  engine::ui::InputField* ifRemark = nullptr;
  engine::ui::Text* txtMyId = nullptr;
  engine::ui::Button* btnAdd = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AddFriendCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnAddClick();

 private:
  AddFriendPanel* m_panel = nullptr;
};

}  // namespace game
