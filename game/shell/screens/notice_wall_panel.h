// The notice wall: the account centre's notices of the player's language, one row each. Its data is the
// notice text of the account reply, a JSON object with the lists "zhCN", "zhTW" and "enUS".
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class NoticeWallPanel final : public engine::Cloneable<NoticeWallPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "NoticeWallPanel";

  UIList* lstNotices = nullptr;

 protected:
  void OnInit() override;
};

class NoticeWallCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

  // The list of a language: "zhCN" and "zhTW" their own, any other enUS.
  static const std::vector<HttpNoticeItem>& NoticesOf(const HttpNotice& notice, std::string_view language);
  // The stored "SavedLanguage", else the current locale's name.
  static std::string PlayerLanguage();

 private:
  NoticeWallPanel* m_panel = nullptr;
};

}  // namespace game
