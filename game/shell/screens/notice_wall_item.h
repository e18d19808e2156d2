// A row of the notice wall: one notice's title and content.
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class NoticeWallItem final : public engine::Cloneable<NoticeWallItem, UIListItem> {
 public:
  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Text* txtContent = nullptr;

  // Takes an HttpNoticeItem.
  void UpdateData(const std::any& data) override;
};

}  // namespace game
