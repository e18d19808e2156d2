// The attribute breakdown of one role: what level, home, cards, suit, equipment and honour add to HpMax, Atk
// and Def. Opened with a std::vector<std::int64_t> {account id, role id}.
//
//   own role      drops the held SCHumanPropChange, sends CSHumanProp {humanId}; shows once a 1140 of that
//                 role arrives (one of another role is not taken). Rows of each DPropValue list sorted by
//                 attribute; the suit list from clothingProp
//   another role  drops the held reply, posts "Role/getRoleAttrs" {rid, aid}; ERROR (or a reply that is no
//                 JSON object): tip "UI_RoleAttrs_4" and close; a retcode: tip "UI_RoleAttrs_5" with the code
//                 and close. Each group text is itself a JSON object: rows HpMax, Atk, Def (0 for a missing
//                 member); a non-object text gives no rows
//   hiding        drops the held reply
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/player.msg.h"

namespace game {

class RoleAttrsPanel final : public engine::Cloneable<RoleAttrsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RoleAttrsPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* LvAttrs = nullptr;
  UIList* HomeAttrs = nullptr;
  UIList* CardsAttrs = nullptr;
  UIList* SuitAttrs = nullptr;
  UIList* EquipAttrs = nullptr;
  UIList* PromoteAttrs = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RoleAttrsCtrl final : public BaseCtrl {
 public:
  static constexpr std::string_view kPath = "Role/getRoleAttrs";

  // The rows of one DPropValue list, by attribute number.
  static std::vector<std::any> RowsOf(const std::vector<std::shared_ptr<pb::DPropValue>>& props);
  // The rows of one group text: HpMax, Atk, Def for a JSON object, none for anything else.
  static std::vector<std::any> RowsOf(std::string_view groupJson);

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  bool IsOwnRole() const;
  void OnReply(const std::string& reply);
  void Show();

  RoleAttrsPanel* m_panel = nullptr;
  std::int64_t m_humanId = 0;
  std::int64_t m_accountId = 0;
  std::optional<getRoleAttrs> m_attrs;
  std::shared_ptr<const pb::SCHumanPropChange> m_humanProp;
};

}  // namespace game
