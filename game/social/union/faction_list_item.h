// A union's row (FactionlistItem, over one DUnion): the own-union mark, the place ("1." for the first row),
// name, level, captain, heads and limit, the join type where the row has that text; a touch opens the
// union's detail screen. The union list and the town ranking's own row use it.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union.msg.h"

namespace game {

class FactionlistItem final : public engine::Cloneable<FactionlistItem, UIListItem> {
 public:
  FactionlistItem() = default;
  FactionlistItem(const FactionlistItem& other) : Cloneable(other) {}

  engine::GameObject* goMine = nullptr;
  engine::ui::Text* txtPos = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtOwner = nullptr;
  engine::ui::Text* txtCount = nullptr;
  engine::ui::Text* txtMaxCount = nullptr;
  engine::ui::Text* txtJoinType = nullptr;
  engine::ui::Button* btnItem = nullptr;

  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  const std::shared_ptr<pb::DUnion>& dUnion() const { return m_union; }

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DUnion> m_union;
};

}  // namespace game
