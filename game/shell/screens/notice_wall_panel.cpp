/*
 * Turns the notice text passed on opening into list rows. OnPanelShow parses it, PlayerLanguage
 * picks the language, NoticesOf the matching list, and each notice becomes one row.
 */
#include "game/shell/screens/notice_wall_panel.h"

#include "engine/preferences.h"
#include "framework/l10n/localization.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/notice_wall_item.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void NoticeWallPanel::OnInit() {
  BasePanel::OnInit();
  lstNotices = BindList<NoticeWallItem>(*this, "lstNotices");
}

void NoticeWallCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<NoticeWallPanel*>(Panel);
}

// The result refers into the given notice, which must outlive its use. Names are compared whole,
// so "zhHK" gets the enUS list.
const std::vector<HttpNoticeItem>& NoticeWallCtrl::NoticesOf(const HttpNotice& notice,
                                                             std::string_view language) {
  if (language == "zhCN") return notice.zhCN;
  if (language == "zhTW") return notice.zhTW;
  return notice.enUS;
}

std::string NoticeWallCtrl::PlayerLanguage() {
  const engine::Preferences& preferences = engine::Preferences::Instance();
  // A stored language wins over the locale even when it is empty, which then leads to the enUS
  // list.
  if (preferences.HasKey(Quillon::Localization::SavedLanguage))
    return preferences.GetString(Quillon::Localization::SavedLanguage);
  return Quillon::Localization::GetLocaleName();
}

void NoticeWallCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* text = std::any_cast<std::string>(&data);
  // Data of another type or an empty text is no error: the panel opens without filling the list or
  // logging.
  if (!text || text->empty()) return;
  const std::optional<HttpNotice> notice = ParseRecord<HttpNotice>(*text);
  if (!notice) {
    // The account centre's text is shown as it comes; one that is no notice object shows nothing.
    GameLog::Dev().Warning("The notice text is not a notice object ({0} bytes)", text->size());
    return;
  }
  std::vector<std::any> rows;
  // Each row holds its own copy, as the parsed notice ends with this method.
  for (const HttpNoticeItem& item : NoticesOf(*notice, PlayerLanguage())) rows.emplace_back(item);
  ShowRows(m_panel->lstNotices, rows);
}

}  // namespace game
