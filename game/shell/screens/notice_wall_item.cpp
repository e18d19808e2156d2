#include "game/shell/screens/notice_wall_item.h"

#include "game/shell/core/http_records.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void NoticeWallItem::UpdateData(const std::any& data) {
  // Found on the row itself: a cloned row's copied fields would name the template's widgets.
  txtTitle = FindNamedWidget<engine::ui::Text>(transform(), "txtTitle");
  txtContent = FindNamedWidget<engine::ui::Text>(transform(), "txtContent");
  const auto* notice = std::any_cast<HttpNoticeItem>(&data);
  if (!notice) return;
  SetText(txtTitle, notice->title);
  SetText(txtContent, notice->content);
}

}  // namespace game
