/*
 * Binds one point of a contest row to its template and draws its state. The widgets are looked up
 * by name once, in whichever of Init and RefreshInfo comes first, so the two may be called in
 * either order.
 */
#include "game/social/unioncontest/union_contest_point.h"

#include "game/shell/screens/screen_widgets.h"

namespace game {

void UnionContestPoint::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_started = FindNamed(root, "goStarted");
  m_notStarted = FindNamed(root, "goNotStarted");
  m_selected = FindNamedWidget<engine::ui::Toggle>(root, "tglSelect");
  m_text = FindNamedWidget<engine::ui::Text>(root, "txtContent");
  if (auto* button = FindNamedWidget<engine::ui::Button>(root, "btnPoint")) {
    // The handler reads m_onClick and m_index at the moment of the press, so another Init changes
    // the target without a second connection.
    m_click = button->onClick.Add(engine::Callback<void()>::Bind(this, [this] {
      if (m_onClick) m_onClick(m_index);
    }));
  }
}

void UnionContestPoint::Init(int index, std::function<void(int)> onClick) {
  Bind();
  m_index = index;
  m_onClick = std::move(onClick);
}

void UnionContestPoint::RefreshInfo(bool isSelected, const std::string& content, bool isStarted) {
  Bind();
  SetShown(m_started, isStarted);
  SetShown(m_notStarted, !isStarted);
  if (m_selected) m_selected->setIsOn(isSelected);
  SetText(m_text, content);
}

void UnionContestPoint::OnDestroy() {
  m_onClick = nullptr;
  m_click = {};
}

std::vector<UnionContestPoint*> UnionContestPoint::FindPoints(engine::GameObject* root) {
  std::vector<UnionContestPoint*> points;
  if (!root) return points;
  for (engine::Transform* child : root->transform()->children()) {
    auto* point = child->gameObject()->GetComponent<UnionContestPoint>();
    if (!point) point = child->gameObject()->AddComponent<UnionContestPoint>();
    points.push_back(point);
  }
  return points;
}

void UnionContestPoint::SetProgress(engine::ui::Slider* slider, int lastStarted, int points) {
  if (!slider) return;
  // With five points and index 2 started last, the value is 2 / 4 = 0.5. The test for more than
  // one point also prevents a division by zero.
  slider->setValue(points > 1 && lastStarted > 0
                       ? static_cast<float>(lastStarted) / static_cast<float>(points - 1)
                       : 0.0f);
}

}  // namespace game
