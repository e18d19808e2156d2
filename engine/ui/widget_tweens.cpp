/*
 * Animates a widget's alpha or vertical scroll position by handing a progress callback to the
 * tween system; both functions differ only in the getter and setter they pass to Run, and return
 * the int that Tweens::Start gives.
 */
#include "engine/ui/widget_tweens.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

namespace {

// A run of 0..1 that moves the widget's value from where it stood at the first step to `to`.
template <class Widget, class Get, class Set>
int Run(Widget& widget, float to, float seconds, float delay, std::function<void()> onComplete, Get get,
        Set set) {
  TweenSettings settings;
  settings.seconds = seconds;
  settings.delay = delay;
  settings.onComplete = std::move(onComplete);
  // The lambda's captures are const, so the start value sits behind a pointer to stay assignable;
  // copies of the callback share it.
  settings.onUpdate = [target = WeakRef<Widget>(&widget), to, get, set,
                       from = std::make_shared<std::optional<float>>()](float progress) {
    Widget* alive = target.Get();
    if (!alive) return;
    // Filled once, then kept: from 0.2 to 1, progress 0.5 sets 0.6. Rereading it each time would
    // compound the movement.
    if (!*from) *from = get(*alive);
    set(*alive, **from + (to - **from) * progress);
  };
  return engine::Tweens::Start(std::move(settings));
}

}  // namespace

int Fade(CanvasGroup& group, float to, float seconds, float delay, std::function<void()> onComplete) {
  return Run(
      group, to, seconds, delay, std::move(onComplete), [](const CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float alpha) { g.setAlpha(alpha); });
}

int MoveVertical(ScrollRect& scroll, float to, float seconds, float delay, std::function<void()> onComplete) {
  // The setter rereads x at each step, so horizontal scrolling during the run is kept.
  return Run(
      scroll, to, seconds, delay, std::move(onComplete),
      [](const ScrollRect& s) { return s.normalizedPosition().y; },
      [](ScrollRect& s, float y) { s.setNormalizedPosition(Vector2(s.normalizedPosition().x, y)); });
}

}  // namespace engine::ui
