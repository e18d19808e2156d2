// Paged scroll views with a row of page dots. PageLayer, on a horizontal scroll view, moves its content by
// whole pages when a drag ends and maps between the grid's cell order (rows that run across every page) and
// the page-by-page order; PageControl is the row of page dots, one toggle a page, the first the template for
// more; PageLinker makes each follow the other. Template counts of 0 are refused, never divided by.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/value_types.h"

namespace engine {
namespace ui {
class RectTransform;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace game {

class PageLayer : public engine::Cloneable<PageLayer> {
 public:
  PageLayer() = default;
  PageLayer(const PageLayer& other)
      : Cloneable(other),
        scorllRect(other.scorllRect),
        m_total(other.m_total),
        m_cellPerPage(other.m_cellPerPage) {}

  engine::ui::ScrollRect* scorllRect = nullptr;
  std::int32_t m_total = 1;
  engine::Vector2 m_cellPerPage{1, 1};  // columns, rows
  engine::Event<> onPageChanged;

  struct PageCell {
    int page = 0;
    int cell = 0;
  };

  std::int32_t CurPage() const { return m_nCurPage; }
  bool isVertical() const;
  int ItemCount() const;
  // Moves to the page (held within the pages) in 0.2 s and tells onPageChanged.
  void GoToPage(int page);
  // Grid position to page and cell; none when a count is 0 or the position is negative.
  std::optional<PageCell> ConvertToPage(int idx) const;
  // Grid position to page-order index and back; -1 when refused.
  int ConvertIdx(int idx) const;
  int ReverseIdx(int idx) const;
  // The content's child shown at a page-order index.
  engine::GameObject* GetItem(int idx) const;
  template <class T>
  T* GetItem(int idx) const {
    engine::GameObject* item = GetItem(idx);
    return item ? item->GetComponent<T>() : nullptr;
  }
  // A drag on the layer ended: a move of 100 pixels or more turns the page, a shorter one snaps back, one
  // past either end of the content is left to the scroll view.
  void OnEndDrag(engine::Vector2 pressPosition, engine::Vector2 position);

  void RemapReferences(const engine::CloneMap& map) override { scorllRect = map(scorllRect); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int ColumnsPerPage() const { return static_cast<int>(m_cellPerPage.x); }
  int CellsPerPage() const { return static_cast<int>(m_cellPerPage.x * m_cellPerPage.y); }
  bool CountsUsable() const { return ColumnsPerPage() > 0 && CellsPerPage() > 0 && m_total > 0; }
  float HorizontalPosition() const;

  engine::ui::RectTransform* contentRectTf = nullptr;
  std::int32_t m_nCurPage = 0;
  float viewWidth = 0;
  int m_moveTween = 0;
};

class PageControl : public engine::Cloneable<PageControl> {
 public:
  PageControl() = default;
  PageControl(const PageControl& other)
      : Cloneable(other), tlgPage(other.tlgPage), tlgGroup(other.tlgGroup) {}

  using PageEvent = engine::Event<int>;

  engine::ui::Toggle* tlgPage = nullptr;
  engine::ui::ToggleGroup* tlgGroup = nullptr;
  PageEvent onPageChanged;

  // The first dot that is on (0 when none is); setting it tells no one.
  int CurPage() const;
  void SetCurPage(int page);
  int TotalPage() const { return m_nTotalPage; }
  // Below 1 is refused with an error on the Dev channel.
  void SetTotalPage(int total);
  void OnToggleChange(bool isOn);
  void OnTotalPageChange();
  engine::Transform* CreateChild();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void Listen(engine::ui::Toggle* toggle);

  std::int32_t m_nTotalPage = 0;
  bool m_isSetPageing = false;
};

class PageLinker : public engine::Cloneable<PageLinker> {
 public:
  PageLinker() = default;
  PageLinker(const PageLinker& other)
      : Cloneable(other), pageLayer(other.pageLayer), pageControl(other.pageControl) {}

  PageLayer* pageLayer = nullptr;
  PageControl* pageControl = nullptr;

  void OnPageLayerChange();
  void OnPageCtrlChange(int page);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;

 private:
  engine::ScopedConnection m_layerChange;
  engine::ScopedConnection m_controlChange;
};

}  // namespace game
