/*
 * Fills one row from a shared DUnion record and opens the join screen for that record on a touch.
 * RegisterEvent and UpdateData both go through Bind, which finds the child widgets by name and
 * connects the click once, so either may run first. The click handler reads the record held at the
 * moment of the touch, so a reused row opens the union it shows now.
 */
#include "game/social/union/faction_list_item.h"

#include <string>

#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_module.h"

namespace game {

void FactionlistItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  goMine = FindNamed(transform(), "goMine");
  txtPos = FindNamedWidget<engine::ui::Text>(transform(), "txtPos");
  txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtName");
  txtLevel = FindNamedWidget<engine::ui::Text>(transform(), "txtLevel");
  txtOwner = FindNamedWidget<engine::ui::Text>(transform(), "txtOwner");
  txtCount = FindNamedWidget<engine::ui::Text>(transform(), "txtCount");
  txtMaxCount = FindNamedWidget<engine::ui::Text>(transform(), "txtMaxCount");
  txtJoinType = FindNamedWidget<engine::ui::Text>(transform(), "txtJoinType");
  btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
  m_click = BindClick(btnItem, this, [this] {
    if (m_union) widgets::OpenScreen("JoinFactionPanel", m_union);
  });
}

void FactionlistItem::RegisterEvent() { Bind(); }

void FactionlistItem::UpdateData(const std::any& data) {
  Bind();
  const auto* record = std::any_cast<std::shared_ptr<pb::DUnion>>(&data);
  // Data of another type leaves the row without a union: the old texts stay, but a touch does
  // nothing.
  m_union = record ? *record : nullptr;
  if (!m_union) return;
  const FactionModule& faction = FactionModule::Instance();
  SetShown(goMine, m_union->unionId() == faction.UnionId());
  SetText(txtPos, std::to_string(idx + 1) + ".");
  SetText(txtName, m_union->name());
  SetText(txtLevel, std::to_string(m_union->level()));
  SetText(txtOwner, m_union->ownerName());
  SetText(txtCount, std::to_string(m_union->roleCount()));
  SetText(txtMaxCount, std::to_string(m_union->maxRoleCount()));
  const auto joinType = static_cast<std::size_t>(m_union->joinType());
  // The value indexes the module's two texts, so 0 and 1 match. Anything larger, or a negative
  // value turned huge by the cast, leaves the label as it was.
  if (joinType < faction.JoinType().size()) SetText(txtJoinType, faction.JoinType()[joinType]);
}

}  // namespace game
