// Widget fades and moves on the value tweens: a canvas group's alpha, a scroll view's vertical position.
// Each runs from the value its widget holds when the run starts (after the delay) to the given end, linearly,
// in scaled time; it returns the tween's id for Tweens::Cancel. A widget destroyed meanwhile is left alone
// and the completion still runs at the planned time.
#pragma once

#include <functional>

namespace engine::ui {

class CanvasGroup;
class ScrollRect;

int Fade(CanvasGroup& group, float to, float seconds, float delay = 0, std::function<void()> onComplete = {});
// The vertical normalized position: 1 shows the top of the content, 0 its bottom.
int MoveVertical(ScrollRect& scroll, float to, float seconds, float delay = 0,
                 std::function<void()> onComplete = {});

}  // namespace engine::ui
