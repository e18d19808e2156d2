// A row of the area selection: one area's name and its toggle.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class SelectAreaItem final : public engine::Cloneable<SelectAreaItem, UIListItem> {
 public:
  engine::ui::Toggle* tglItem = nullptr;
  engine::ui::Text* txtName = nullptr;

  // Takes a retAread.
  void UpdateData(const std::any& data) override;
  const retAread& data() const { return m_area; }

 private:
  retAread m_area;
};

}  // namespace game
