/*
 * Draws one property as a list row, by icon or by name, with its value as text. UpdateData binds
 * the widgets on first use, keeps the datum, then turns the property into a table key through
 * PropName to find the Prop row. The datum is kept before that lookup, so Data() answers even when
 * no row was found.
 */
#include "game/screens/widgets/fetter_attr_item.h"

#include <array>

#include "game/config/conf_prop.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

std::string_view PropName(pb::EProp prop) {
  static constexpr std::array<std::string_view, 13> kNames = {"HpMax",        "Atk",        "Def",
                                                              "Hit",          "Dodge",      "Crit",
                                                              "AntiCrit",     "CritDamage", "AntiCritDamage",
                                                              "AtkSpeed",     "MoveSpeed",  "FinalHurtRate",
                                                              "FinalCureRate"};
  // Value 1 becomes index 0, "HpMax". Value 0 becomes -1, which wraps to a huge unsigned index, so
  // the single upper-bound test below rejects values on both sides.
  const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(prop) - 1);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

void FetterAttrItem::Bind() {
  // The copy constructor does not carry this flag over, so a cloned row looks up its own widgets.
  if (m_bound) return;
  m_bound = true;
  imgAttr = FindNamedWidget<engine::ui::Image>(transform(), "imgAttr");
  txtPer = FindNamedWidget<engine::ui::Text>(transform(), "txtPer");
  txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtName");
}

void FetterAttrItem::UpdateData(const std::any& data) {
  Bind();
  const auto* given = std::any_cast<FetterAttrItemData>(&data);
  if (!given) {
    m_data.reset();
    return;
  }
  m_data = *given;
  const auto row = ConfProp::Get(PropName(m_data->prop));
  if (!row) return;
  widgets::LoadSprite(imgAttr, row->icon());
  SetText(txtPer, m_data->per);
  SetShown(imgAttr, !m_data->useText);
  if (txtName) {
    SetText(txtName, row->name());
    SetShown(txtName, m_data->useText);
  }
}

}  // namespace game
