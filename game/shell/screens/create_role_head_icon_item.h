// A row of the role-creation head-icon list: the icon of a catalogue row shown in the avatar widget, and
// the toggle that marks the icon the new role is created with.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/shell/screens/create_role_appearances.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class RoleHeadInfo;

class CreateRoleHeadIconItem final : public engine::Cloneable<CreateRoleHeadIconItem, UIListItem> {
 public:
  void Init(const std::any&) override { Bind(); }
  void UpdateData(const std::any& data) override;

  const AppearanceCfg& CfgAppearance() const { return m_cfgAppearance; }
  bool IsSelected() const { return m_selectTgl && m_selectTgl->isOn(); }
  void Select();

 protected:
  void Awake() override;

 private:
  void Bind();

  RoleHeadInfo* m_roleInfo = nullptr;
  engine::ui::Toggle* m_selectTgl = nullptr;
  AppearanceCfg m_cfgAppearance;
};

}  // namespace game
