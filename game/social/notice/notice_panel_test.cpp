#include "game/social/notice/notice_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/link/time_manager.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/testing/social_test.h"
#include "game/social/notice/notice_install.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 0.05;

std::shared_ptr<pb::DNotice> NoticePanelNotice(std::int32_t id, std::string content,
                                               std::int32_t priority = 1,
                                               std::int32_t type = NoticeModule::kSystemType) {
  auto notice = std::make_shared<pb::DNotice>();
  notice->setId(id);
  notice->setContent(std::move(content));
  notice->setPriority(priority);
  notice->setType(type);
  notice->setNowTime(1'000);
  return notice;
}

std::shared_ptr<pb::SCGMNoticeMsg> NoticePanelOperator(std::vector<std::shared_ptr<pb::DNotice>> notices) {
  auto msg = std::make_shared<pb::SCGMNoticeMsg>();
  msg->info() = std::move(notices);
  return msg;
}

// What a lane did with one notice, in seconds from the moment it took it.
struct Showing {
  std::string content;
  double shownAt = 0;  // faded in
  std::optional<double> scrolledFrom, scrolledTo;
  double fadingFrom = 0;  // its alpha began to fall
  double doneAt = 0;      // the lane moved on
};

class NoticePanelTest : public testing::SocialTest {
 protected:
  NoticePanelTest() {
    InstallNotice();
    notice.Init();
    chat.Init();
    TimeManager::Instance().SetServerTime(1'000);
  }
  ~NoticePanelTest() override {
    chat.DeInit();
    notice.DeInit();
  }

  // The notices arrive and come due; the banner opens and its lanes take their first notices.
  void Queue(std::vector<std::shared_ptr<pb::DNotice>> notices) {
    Deliver(NoticePanelOperator(std::move(notices)));
    notice.UpdateNotices();
    ASSERT_TRUE(FramesUntil([this] { return Ctrl() && !Ctrl()->lanes().empty(); }, 20, 0));
  }
  NoticeCtrl* Ctrl() {
    BasePanel* panel = Loaded("Notice");
    return panel && panel->Visible() ? static_cast<NoticeCtrl*>(panel->ctrl()) : nullptr;
  }
  NoticePanel* View() { return static_cast<NoticePanel*>(Loaded("Notice")); }
  // "" while the lane is idle or the banner closed.
  std::string OnDisplay(std::size_t lane) {
    if (!Ctrl()) return "";
    const auto& current = Ctrl()->lanes()[lane].currNotice;
    return current ? current->content() : "";
  }
  // Watches the lane through one notice, frame by frame.
  Showing Watch(std::size_t lane) {
    const NoticePanel::Lane& widgets = View()->lanes[lane];
    Showing showing;
    showing.content = OnDisplay(lane);
    const auto watched = Ctrl()->lanes()[lane].currNotice;
    bool shown = false;
    float lastAlpha = widgets.canvasGroup->alpha();
    double t = 0;
    for (int frame = 0; frame < 400; ++frame) {
      Frames(1, kFrame);
      t += kFrame;
      if (!Ctrl() || Ctrl()->lanes()[lane].currNotice != watched) {
        showing.doneAt = t;
        return showing;
      }
      const float alpha = widgets.canvasGroup->alpha();
      const float y = widgets.scrollRect->normalizedPosition().y;
      if (!shown && alpha >= 1) showing.shownAt = t, shown = true;
      if (alpha < lastAlpha && showing.fadingFrom == 0) showing.fadingFrom = t - kFrame;
      lastAlpha = alpha;
      if (!showing.scrolledFrom && y < 1) showing.scrolledFrom = t - kFrame;
      if (!showing.scrolledTo && y <= 0) showing.scrolledTo = t;
    }
    ADD_FAILURE() << "the lane never moved on";
    return showing;
  }

  NoticeModule& notice = NoticeModule::Instance();
  ChatModule& chat = ChatModule::Instance();
};

MATCHER_P(Near, expected, "") { return std::abs(arg - expected) < kFrame * 1.5; }

TEST_F(NoticePanelTest, AShortNoticeFadesInStaysAndFadesOutThenTheBannerCloses) {
  Queue({NoticePanelNotice(1, "Maintenance at noon")});
  EXPECT_EQ(View()->Layer(), PanelLayer::TopSec);
  const Showing showing = Watch(0);
  EXPECT_EQ(showing.content, "Maintenance at noon");
  EXPECT_THAT(showing.shownAt, Near(0.5));
  EXPECT_FALSE(showing.scrolledFrom);
  EXPECT_THAT(showing.fadingFrom, Near(1.5));
  EXPECT_THAT(showing.doneAt, Near(2.0));
  Frames(3);
  EXPECT_FALSE(Opened("Notice"));
  EXPECT_EQ(engine::Tweens::Count(), 0);
}

TEST_F(NoticePanelTest, ATextTallerThanItsViewScrollsAtItsSpeedBetweenTwoStays) {
  Queue({NoticePanelNotice(1, "a\nb\nc\nd\ne")});
  // Five lines of the default size stand 100 units above a view of this height.
  const NoticePanel::Lane& lane = View()->lanes[0];
  const float textHeight = lane.text->preferredHeight();
  engine::ui::RectTransform::Of(lane.scrollRect->gameObject())->SetTopLeftRect({0, 0, 500, textHeight - 100});
  // The lane measured its view when it took the notice: take it again with the new height.
  Ctrl()->ShowNextNotice(0);
  Queue({NoticePanelNotice(2, "a\nb\nc\nd\ne")});
  const Showing showing = Watch(0);
  EXPECT_THAT(showing.shownAt, Near(0.5));
  ASSERT_TRUE(showing.scrolledFrom && showing.scrolledTo);
  EXPECT_THAT(*showing.scrolledFrom, Near(1.5));
  EXPECT_THAT(*showing.scrolledTo, Near(6.5));
  EXPECT_THAT(showing.fadingFrom, Near(7.5));
  EXPECT_THAT(showing.doneAt, Near(8.0));
}

TEST_F(NoticePanelTest, WithMoreThanFiveWaitingANoticeOnlyFadesInAndOut) {
  Queue({NoticePanelNotice(1, "on display")});
  // Seven come while the lane is busy, so all seven wait.
  std::vector<std::shared_ptr<pb::DNotice>> seven;
  for (int i = 1; i <= 7; ++i) seven.push_back(NoticePanelNotice(10 + i, "notice " + std::to_string(i)));
  Deliver(NoticePanelOperator(seven));
  notice.UpdateNotices();
  EXPECT_EQ(Watch(0).content, "on display");
  std::vector<double> fadingFrom;
  for (int i = 0; i < 7; ++i) {
    const Showing showing = Watch(0);
    EXPECT_EQ(showing.content, "notice " + std::to_string(i + 1));
    fadingFrom.push_back(showing.fadingFrom);
  }
  EXPECT_THAT(fadingFrom,
              ElementsAre(Near(0.5), Near(0.5), Near(1.5), Near(1.5), Near(1.5), Near(1.5), Near(1.5)));
}

TEST_F(NoticePanelTest, LanesRunSideBySideAndAnUrgentNoticeCutsOffTheOneOnDisplay) {
  Queue({NoticePanelNotice(1, "system"), NoticePanelNotice(2, "event", 1, 2)});
  EXPECT_EQ(OnDisplay(0), "system");
  EXPECT_EQ(OnDisplay(1), "event");
  Frames(10, kFrame);
  // Both lanes faded in, as a picture.
  const std::filesystem::path picture =
      std::filesystem::path(build_paths::kTestBinaryDir) / "notice" / "banner.png";
  std::filesystem::create_directories(picture.parent_path());
  const auto written = engine::ui::CanvasSnapshot::WritePng(
      engine::ui::CanvasSnapshot::Capture(), engine::ui::Canvas::kReferenceSize, picture.string());
  ASSERT_TRUE(written) << written.error();
  EXPECT_THAT(Drawn(), ::testing::HasSubstr("\"system\""));

  Deliver(NoticePanelOperator({NoticePanelNotice(3, "urgent", 0)}));
  notice.UpdateNotices();
  EXPECT_EQ(OnDisplay(0), "urgent");
  EXPECT_FLOAT_EQ(View()->lanes[0].canvasGroup->alpha(), 0);  // faded in from the start
  EXPECT_EQ(OnDisplay(1), "event");
  const Showing urgent = Watch(0);
  EXPECT_THAT(urgent.doneAt, Near(2.0));
  // The cut-off notice does not come back: with the other lane done as well, the banner has closed.
  EXPECT_EQ(OnDisplay(0), "");
  EXPECT_THAT(notice.SystemNoticeList(), IsEmpty());
  EXPECT_FALSE(Opened("Notice"));
}

TEST_F(NoticePanelTest, WithdrawingTheNoticeOnDisplayMovesTheLaneOnAtOnce) {
  Queue({NoticePanelNotice(1, "withdrawn"), NoticePanelNotice(2, "next")});
  Frames(10, kFrame);
  Deliver(NoticePanelOperator({NoticePanelNotice(1, "")}));
  EXPECT_EQ(OnDisplay(0), "next");
  Deliver(NoticePanelOperator({NoticePanelNotice(2, "")}));
  Frames(2);
  EXPECT_FALSE(Opened("Notice"));
  EXPECT_EQ(engine::Tweens::Count(), 0);
}

TEST_F(NoticePanelTest, ClosingStopsTheLanesAndTheQueueWaitsForTheNextOpening) {
  Queue({NoticePanelNotice(1, "first"), NoticePanelNotice(2, "second")});
  Manager().Close(Type("Notice"), false);
  Frames(2);
  EXPECT_EQ(engine::Tweens::Count(), 0);
  ASSERT_EQ(notice.SystemNoticeList().size(), 1u);
  // The next notice to come due opens the banner again, which takes up the waiting one first.
  Queue({NoticePanelNotice(3, "third")});
  EXPECT_EQ(OnDisplay(0), "second");
}

}  // namespace
}  // namespace game
