// One point of a row of contests (a regular contest or a final leg): a started look, a not-started look
// (either may be missing from the template), a toggle for the selected look, a button and a text.
//
//   Init(index, onClick)   a press of the button calls onClick(index); destroyed, the callback is dropped
//   RefreshInfo(selected, content, started)   the look of the state, the toggle, the text
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"

namespace game {

class UnionContestPoint final : public engine::Cloneable<UnionContestPoint> {
 public:
  UnionContestPoint() = default;
  UnionContestPoint(const UnionContestPoint& other) : Cloneable(other) {}

  void Init(int index, std::function<void(int)> onClick);
  void RefreshInfo(bool isSelected, const std::string& content, bool isStarted);
  int index() const { return m_index; }

  // The points under root, one per direct child in child order (made once).
  static std::vector<UnionContestPoint*> FindPoints(engine::GameObject* root);
  // The row's slider at the last started point: j / (points - 1), 0 with a single point or none started.
  static void SetProgress(engine::ui::Slider* slider, int lastStarted, int points);

 protected:
  void OnDestroy() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::GameObject* m_started = nullptr;
  engine::GameObject* m_notStarted = nullptr;
  engine::ui::Toggle* m_selected = nullptr;
  engine::ui::Text* m_text = nullptr;
  engine::ScopedConnection m_click;
  int m_index = 0;
  std::function<void(int)> m_onClick;
};

}  // namespace game
