/*
 * Opens the notice wall with a fixed notice text and compares the rows shown with those expected
 * for a stored language and a locale. Each case closes the panel before the next one opens it, so
 * rows are read from a fresh showing.
 */
#include "game/shell/screens/notice_wall_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "framework/l10n/localization.h"
#include "game/shell/screens/notice_wall_item.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NoticeWallTest : public testing::ScreensTest {
 protected:
  // The zhTW list has two notices and the others one, so a wrong choice of list shows in the
  // number of rows too.
  static constexpr const char* kNotice = R"({
    "zhCN": [{"title": "维护", "content": "今晚维护"}],
    "zhTW": [{"title": "維護", "content": "今晚維護"}, {"title": "活動", "content": "新活動"}],
    "enUS": [{"title": "Maintenance", "content": "Tonight"}]})";

  // Reads the rows back from the widgets as "title: content", in list order.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> rows;
    auto* view = Shown<NoticeWallPanel>();
    if (!view || !view->lstNotices) return rows;
    view->lstNotices->Foreach<NoticeWallItem>([&rows](NoticeWallItem* row) {
      rows.push_back(row->txtTitle->text() + ": " + row->txtContent->text());
    });
    return rows;
  }
};

TEST_F(NoticeWallTest, ShowsTheNoticesOfThePlayersLanguage) {
  struct Case {
    std::string saved;  // "SavedLanguage"; empty: none stored
    std::string locale;
    std::vector<std::string> rows;
  };
  // "enGB" has no list of its own and gets enUS although the locale is zhCN; the locale decides
  // only when nothing is stored.
  const std::vector<Case> cases = {
      {"enGB", "zhCN", {"Maintenance: Tonight"}},
      {"zhTW", "zhCN", {"維護: 今晚維護", "活動: 新活動"}},
      {"", "zhCN", {"维护: 今晚维护"}},
      {"", "enUS", {"Maintenance: Tonight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved + "/" + c.locale);
    Quillon::Localization::SetLocaleName(c.locale);
    // The key is deleted, not set to an empty text, because PlayerLanguage asks whether the key
    // exists.
    if (c.saved.empty())
      engine::Preferences::Instance().DeleteKey(Quillon::Localization::SavedLanguage);
    else
      engine::Preferences::Instance().SetString(Quillon::Localization::SavedLanguage, c.saved);
    OpenAndShow("NoticeWallPanel", std::string(kNotice));
    EXPECT_EQ(ShownRows(), c.rows);
    Manager().Close(Type("NoticeWallPanel"), false);
    Frames(1);
  }
}

TEST_F(NoticeWallTest, NoTextOrABrokenOneShowsNoRows) {
  // The empty text ends before parsing, the second is not JSON, and the third is valid JSON but an
  // array instead of an object.
  for (const std::string& text : {std::string(), std::string("{not json"), std::string("[1, 2]")}) {
    SCOPED_TRACE(text);
    OpenAndShow("NoticeWallPanel", text);
    EXPECT_THAT(ShownRows(), IsEmpty());
    Manager().Close(Type("NoticeWallPanel"), false);
    Frames(1);
  }
  // The two broken texts log warnings in OnPanelShow; these expected entries are cleared before
  // the fixture is torn down.
  m_log.Clear();
}

}  // namespace
}  // namespace game
