/*
 * Checks the paged scroll view, its row of dots and the link between them on small object trees
 * built in code. Each fixture builds its tree while inactive, fills in the fields, activates it,
 * and then records page-change events in a member that tests count or list. The tests call
 * OnEndDrag and OnPointerClick directly instead of feeding input, and run frames wherever a result
 * needs time to settle.
 */
#include "game/ui/widgets/page_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using ::testing::ElementsAre;

class PageWidgetsTest : public testing::GameTest {
 protected:
  // A horizontal scroll view of three 300-unit pages of 2 x 2 cells.
  PageLayer* NewLayer() {
    engine::GameObject* view = RectTransform::CreateObject("Pages");
    // Stays inactive until the scroll view and the layer are filled in, so that the layer wakes
    // with its content and counts already in place.
    view->SetActive(false);
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->setVertical(false);
    engine::GameObject* viewport = RectTransform::CreateObject("Viewport", view);
    RectTransform::Of(viewport)->SetTopLeftRect({0, 0, 300, 400});
    engine::GameObject* content = RectTransform::CreateObject("Content", viewport);
    RectTransform::Of(content)->SetTopLeftRect({0, 0, 900, 400});
    // Twelve cells fill 3 pages of 4. A grid row runs across all pages and holds 6, so Cell0 to
    // Cell5 form the top row and Cell6 to Cell11 the bottom one.
    for (int i = 0; i < 12; ++i) RectTransform::CreateObject("Cell" + std::to_string(i), content);
    scroll->setViewport(RectTransform::Of(viewport));
    scroll->setContent(RectTransform::Of(content));
    auto* layer = view->AddComponent<PageLayer>();
    layer->m_total = 3;
    layer->m_cellPerPage = Vector2(2, 2);
    view->SetActive(true);
    m_content = RectTransform::Of(content);
    m_pageChanges = layer->onPageChanged.Add(engine::Callback<void()>::Bind(this, [this] { ++m_changes; }));
    return layer;
  }

  RectTransform* m_content = nullptr;
  int m_changes = 0;
  engine::ScopedConnection m_pageChanges;
};

TEST_F(PageWidgetsTest, GridAndPageOrders) {
  PageLayer* layer = NewLayer();
  // With 6 columns, position 7 is row 1, column 1. Column 1 lies on page 0, and row 1 of a 2-wide
  // page makes it cell 1 * 2 + 1 = 3.
  auto cell = layer->ConvertToPage(7);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->page, 0);
  EXPECT_EQ(cell->cell, 3);
  EXPECT_EQ(layer->ConvertIdx(7), 3);
  EXPECT_EQ(layer->ReverseIdx(3), 7);
  // Page-order index 4 is the first cell of page 1, which sits in the top row at column 2.
  EXPECT_EQ(layer->ReverseIdx(4), 2);
  EXPECT_EQ(layer->GetItem(4)->name(), "Cell2");
  for (int grid = 0; grid < 12; ++grid) EXPECT_EQ(layer->ReverseIdx(layer->ConvertIdx(grid)), grid);
}

TEST_F(PageWidgetsTest, ZeroCountsFromATemplateAreRefused) {
  PageLayer* layer = NewLayer();
  layer->m_cellPerPage = Vector2(0, 2);
  EXPECT_FALSE(layer->ConvertToPage(7));
  EXPECT_EQ(layer->ConvertIdx(7), -1);
  // The cells are restored first, so the page count alone causes the refusals below.
  layer->m_cellPerPage = Vector2(2, 2);
  layer->m_total = 0;
  EXPECT_EQ(layer->ReverseIdx(3), -1);
  EXPECT_EQ(layer->GetItem(3), nullptr);
}

TEST_F(PageWidgetsTest, DragsTurnWholePagesSnapBackUnder100PixelsAndStopAtTheEnds) {
  PageLayer* layer = NewLayer();
  layer->OnEndDrag({400, 0}, {250, 0});  // 150 to the left: the next page
  EXPECT_EQ(layer->CurPage(), 1);
  // The page number changes at once, but the content takes 0.2 s to arrive, so its position is
  // read only after some frames.
  RunFrames(15);
  EXPECT_FLOAT_EQ(m_content->anchoredPosition().x, -300);
  layer->OnEndDrag({400, 0}, {301, 0});  // 99 pixels: back to the same page, still announced
  EXPECT_EQ(layer->CurPage(), 1);
  EXPECT_EQ(m_changes, 2);
  layer->GoToPage(7);  // held within the pages
  EXPECT_EQ(layer->CurPage(), 2);
  RunFrames(15);
  // The last page rests at -600, so -700 is beyond the end. The 300-pixel drag is long enough to
  // turn a page, yet it must announce nothing.
  m_content->setAnchoredPosition({-700, 0});  // dragged past the far end
  layer->OnEndDrag({400, 0}, {100, 0});
  EXPECT_EQ(layer->CurPage(), 2);
  EXPECT_EQ(m_changes, 3);
}

class PageControlTest : public testing::GameTest {
 protected:
  PageControl* NewDots(int count) {
    engine::GameObject* row = engine::GameObject::Create("Dots");
    row->SetActive(false);
    auto* group = row->AddComponent<engine::ui::ToggleGroup>();
    for (int i = 0; i < count; ++i) {
      auto* dot = engine::GameObject::Create("Dot" + std::to_string(i), row->transform())
                      ->AddComponent<engine::ui::Toggle>();
      dot->setGroup(group);
      m_dots.push_back(dot);
    }
    auto* control = row->AddComponent<PageControl>();
    control->tlgPage = m_dots[0];
    control->tlgGroup = group;
    row->SetActive(true);
    // Listening starts after activation, so nothing raised during setup reaches m_pages.
    m_heard = control->onPageChanged.Add(
        engine::Callback<void(int)>::Bind(this, [this](int page) { m_pages.push_back(page); }));
    return control;
  }

  std::vector<engine::ui::Toggle*> m_dots;
  std::vector<int> m_pages;
  engine::ScopedConnection m_heard;
};

TEST_F(PageControlTest, SettingThePageIsSilentAndAClickTellsForEachToggleThatChanged) {
  PageControl* control = NewDots(3);
  // No SetTotalPage call was made: the count comes from the toggles already in the row.
  EXPECT_EQ(control->TotalPage(), 3);
  control->SetCurPage(2);
  EXPECT_EQ(control->CurPage(), 2);
  EXPECT_TRUE(m_pages.empty());
  m_dots[1]->OnPointerClick({});
  EXPECT_EQ(control->CurPage(), 1);
  // The click turns dot 1 on and dot 2 off. Both toggles report, and page 1 is current each time.
  EXPECT_THAT(m_pages, ElementsAre(1, 1));
}

TEST_F(PageControlTest, TotalPageRemovesDotsFromTheFrontButNeverTheTemplateAndRefusesZero) {
  PageControl* control = NewDots(5);
  control->SetTotalPage(3);
  // A frame passes before the children are listed, so that the removed dots are gone from the row.
  RunFrames(1);
  std::vector<std::string> left;
  for (engine::Transform* child : control->transform()->children())
    left.push_back(child->gameObject()->name());
  EXPECT_THAT(left, ElementsAre("Dot0", "Dot3", "Dot4"));
  control->SetTotalPage(4);
  EXPECT_EQ(control->transform()->childCount(), 4);
  EXPECT_FALSE(control->transform()->GetChild(3)->gameObject()->GetComponent<engine::ui::Toggle>()->isOn());
  control->SetTotalPage(0);
  EXPECT_EQ(control->TotalPage(), 4);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "分页控件至少要有1页"));
}

TEST_F(PageControlTest, TheLinkerMakesLayerAndDotsFollowEachOtherWithoutACircle) {
  PageControl* control = NewDots(3);
  engine::GameObject* view = engine::GameObject::Create("Pages");
  auto* layer = view->AddComponent<PageLayer>();
  layer->m_total = 3;
  auto* linker = view->AddComponent<PageLinker>();
  linker->pageLayer = layer;
  linker->pageControl = control;
  // The linker's fields are set after it is added; this frame lets its Start run and connect the
  // two sides.
  RunFrames(1);
  layer->GoToPage(2);
  EXPECT_EQ(control->CurPage(), 2);
  EXPECT_TRUE(m_pages.empty());  // the dots were set silently
  m_dots[0]->OnPointerClick({});
  EXPECT_EQ(layer->CurPage(), 0);
}

}  // namespace
}  // namespace game
