// An attribute row of the role screens: a property's icon (or its name) and its value as text.
//
//   FetterAttrItemData  {prop, per (the value as shown), useText (the name instead of the icon)}
//   FetterAttrItem      draws the Prop row keyed by the property's name ("HpMax"): its icon into imgAttr,
//                       hidden with useText; per into txtPer; the row's name into txtName (when the row has
//                       one), shown only with useText. Without that Prop row only the datum is kept.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/attributes.msg.h"

namespace game {

// Built empty or from the three values: FetterAttrItemData{pb::EProp::Atk, "+12", false}.
struct FetterAttrItemData {
  pb::EProp prop = pb::EProp::HpMax;
  std::string per;
  bool useText = false;
};

// The property's name as the Prop table keys it ("HpMax"); empty for a value outside EProp.
std::string_view PropName(pb::EProp prop);

class FetterAttrItem final : public engine::Cloneable<FetterAttrItem, UIListItem> {
 public:
  FetterAttrItem() = default;
  FetterAttrItem(const FetterAttrItem& other) : Cloneable(other) {}

  engine::ui::Image* imgAttr = nullptr;
  engine::ui::Text* txtPer = nullptr;
  engine::ui::Text* txtName = nullptr;  // optional on the template

  // Takes a FetterAttrItemData; anything else forgets the datum and draws nothing.
  void UpdateData(const std::any& data) override;
  const std::optional<FetterAttrItemData>& Data() const { return m_data; }

 private:
  void Bind();

  bool m_bound = false;
  std::optional<FetterAttrItemData> m_data;
};

}  // namespace game
