/*
 * Moves a scrolling strip page by page, shows the current page as a row of dots, and keeps the two
 * in step. Page changes from a drag or a linked dot go through GoToPage, which clamps the page,
 * starts the slide and reports at once. Setting the dots by code is silent, which stops the two
 * reports from chasing each other. The index conversions translate between row-by-row child order
 * across the pages and page-by-page order.
 */
#include "game/ui/widgets/page_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/game_log.h"

namespace game {

using engine::Vector2;

// --- PageLayer

void PageLayer::Awake() {
  if (!scorllRect) scorllRect = GetComponent<engine::ui::ScrollRect>();
  if (!scorllRect) return;
  contentRectTf = scorllRect->content();
  if (engine::ui::RectTransform* viewport = scorllRect->viewport()) viewWidth = viewport->size().x;
}

void PageLayer::OnDestroy() { engine::Tweens::Cancel(m_moveTween); }

bool PageLayer::isVertical() const { return scorllRect && scorllRect->vertical(); }

int PageLayer::ItemCount() const { return contentRectTf ? contentRectTf->transform()->childCount() : 0; }

void PageLayer::GoToPage(int page) {
  // The inner max keeps the upper bound at 0 when m_total is 0, since std::clamp needs low <=
  // high.
  m_nCurPage = std::clamp(page, 0, std::max(m_total - 1, 0));
  if (contentRectTf) {
    engine::Tweens::Cancel(m_moveTween);
    engine::TweenSettings move;
    // Starting from the present position lets one move interrupt another without a jump. With a
    // view 600 wide, page 2 ends at x = -1200.
    move.from = contentRectTf->anchoredPosition().x;
    move.to = -viewWidth * static_cast<float>(m_nCurPage);
    move.seconds = 0.2f;
    engine::WeakRef<engine::ui::RectTransform> content = contentRectTf;
    move.onUpdate = [content](float x) {
      if (engine::ui::RectTransform* moved = content.Get())
        moved->setAnchoredPosition(Vector2(x, moved->anchoredPosition().y));
    };
    m_moveTween = engine::Tweens::Start(std::move(move));
  }
  // Sent when the slide starts, not when it ends, and also when the page stays the same.
  onPageChanged();
}

std::optional<PageLayer::PageCell> PageLayer::ConvertToPage(int idx) const {
  if (!CountsUsable() || idx < 0) return std::nullopt;
  const int columns = ColumnsPerPage();
  const int row = idx / (m_total * columns), inRow = idx % (m_total * columns);
  return PageCell{inRow / columns, inRow % columns + row * columns};
}

// Child order to page order. With 2 pages of 2 rows by 3 columns, index 8 has row 1 and inRow 2,
// which is page 0, so the result is 2 + 0 + 3 = 5. The guard comes before the divisions and
// returns -1.
int PageLayer::ConvertIdx(int idx) const {
  if (!CountsUsable() || idx < 0) return -1;
  const int columns = ColumnsPerPage();
  const int row = idx / (m_total * columns), inRow = idx % (m_total * columns);
  return inRow % columns + (inRow / columns) * CellsPerPage() + row * columns;
}

// Undoes ConvertIdx: in the same layout 5 is page 0, cell 5, so 1 * 3 * 2 + 0 + 2 = 8.
int PageLayer::ReverseIdx(int idx) const {
  if (!CountsUsable() || idx < 0) return -1;
  const int columns = ColumnsPerPage();
  const int page = idx / CellsPerPage(), within = idx % CellsPerPage();
  return (within / columns) * columns * m_total + page * columns + within % columns;
}

engine::GameObject* PageLayer::GetItem(int idx) const {
  if (!contentRectTf) return nullptr;
  // A horizontal strip is asked in page order while its children lie row by row; a vertical one
  // uses the index as it is.
  engine::Transform* child = contentRectTf->transform()->GetChild(isVertical() ? idx : ReverseIdx(idx));
  return child ? child->gameObject() : nullptr;
}

float PageLayer::HorizontalPosition() const {
  if (!contentRectTf) return 0;
  // With content 1800 wide, a view of 600 and x at -600, the result is 0.5; content that fits has
  // no travel and counts as 0.
  const float travel = contentRectTf->size().x - viewWidth;
  return travel > 0 ? -contentRectTf->anchoredPosition().x / travel : 0;
}

void PageLayer::OnEndDrag(Vector2 pressPosition, Vector2 position) {
  const float at = HorizontalPosition();
  if (at < 0 || at > 1) return;  // past an end: the scroll view springs back by itself
  if (scorllRect) scorllRect->StopMovement();
  // A drag of 80 slides back to the same page; one of 150 to the right goes to the previous page.
  if (std::abs(position.x - pressPosition.x) < 100) {
    GoToPage(m_nCurPage);
  } else if (position.x > pressPosition.x) {
    GoToPage(m_nCurPage - 1);
  } else {
    GoToPage(m_nCurPage + 1);
  }
}

// --- PageControl

void PageControl::Awake() {
  m_isSetPageing = false;
  m_nTotalPage = transform()->childCount();
  for (engine::Transform* child : transform()->children()) {
    if (auto* toggle = child->gameObject()->GetComponent<engine::ui::Toggle>()) {
      // Switched off before Listen, so this reset is not reported.
      toggle->setIsOn(false);
      Listen(toggle);
    }
  }
  if (tlgPage) tlgPage->setIsOn(true);
}

void PageControl::Listen(engine::ui::Toggle* toggle) {
  toggle->onValueChanged.Add(engine::Callback<void(bool)>(this, &PageControl::OnToggleChange));
}

int PageControl::CurPage() const {
  const auto& children = transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto* toggle = children[i]->gameObject()->GetComponent<engine::ui::Toggle>();
    if (toggle && toggle->isOn()) return static_cast<int>(i);
  }
  return 0;
}

void PageControl::SetCurPage(int page) {
  // Going from dot 0 to dot 2 can leave none lit for a moment, when CurPage would give 0; the flag
  // keeps such steps from being reported.
  m_isSetPageing = true;
  const auto& children = transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (auto* toggle = children[i]->gameObject()->GetComponent<engine::ui::Toggle>())
      toggle->setIsOn(static_cast<int>(i) == page);
  }
  m_isSetPageing = false;
}

void PageControl::OnToggleChange(bool isOn) {
  (void)isOn;
  if (!m_isSetPageing) onPageChanged(CurPage());
}

void PageControl::SetTotalPage(int total) {
  if (total < 1) {
    GameLog::Dev().Error("分页控件至少要有1页");
    return;
  }
  if (total == m_nTotalPage) return;
  m_nTotalPage = total;
  OnTotalPageChange();
}

void PageControl::OnTotalPageChange() {
  while (transform()->childCount() < m_nTotalPage) {
    // Without a template the count cannot grow, and the loop would never end.
    if (!CreateChild()) return;
  }
  while (transform()->childCount() > m_nTotalPage) {
    // Dots go from the front, never the template.
    engine::Transform* first = transform()->GetChild(0);
    engine::Transform* removed = tlgPage && first == tlgPage->transform() ? transform()->GetChild(1) : first;
    if (!removed) return;
    // Detaching lowers childCount at once, so the loop advances no matter when Destroy takes
    // effect.
    removed->SetParent(nullptr);
    if (auto* toggle = removed->gameObject()->GetComponent<engine::ui::Toggle>())
      toggle->onValueChanged.Remove(engine::Callback<void(bool)>(this, &PageControl::OnToggleChange));
    engine::Object::Destroy(removed->gameObject());
  }
}

engine::Transform* PageControl::CreateChild() {
  if (!tlgPage) return nullptr;
  engine::GameObject* clone = engine::Object::Instantiate(tlgPage->gameObject(), transform());
  auto* toggle = clone->GetComponent<engine::ui::Toggle>();
  toggle->setIsOn(false);
  Listen(toggle);
  // A dot's place among its siblings is its page number, so a new one goes last.
  clone->transform()->SetAsLastSibling();
  clone->transform()->setLocalScale(engine::Vector3(1, 1, 1));
  clone->transform()->setLocalPosition(engine::Vector3(0, 0, 0));
  return clone->transform();
}

void PageControl::RemapReferences(const engine::CloneMap& map) {
  tlgPage = map(tlgPage);
  tlgGroup = map(tlgGroup);
}

// --- PageLinker

void PageLinker::Start() {
  if (pageLayer)
    m_layerChange =
        pageLayer->onPageChanged.Add(engine::Callback<void()>(this, &PageLinker::OnPageLayerChange));
  if (pageControl)
    m_controlChange =
        pageControl->onPageChanged.Add(engine::Callback<void(int)>(this, &PageLinker::OnPageCtrlChange));
}

void PageLinker::OnPageLayerChange() {
  if (pageControl && pageLayer) pageControl->SetCurPage(pageLayer->CurPage());
}

// GoToPage reports back through OnPageLayerChange, where SetCurPage is silent, so the round ends
// there.
void PageLinker::OnPageCtrlChange(int page) {
  if (pageLayer) pageLayer->GoToPage(page);
}

void PageLinker::RemapReferences(const engine::CloneMap& map) {
  pageLayer = map(pageLayer);
  pageControl = map(pageControl);
}

}  // namespace game
