// The game's Act time scale for a span of real time, shared by every time-scale event (of acts and of the
// animator-state events): the scale is set at once through the time manager, and one callback on the
// application object, scheduled in real time, removes the Act kind again. While that callback is pending a
// new request changes the scale but ends with the earlier timer. The removal lives on the application
// object, so it outlives the event and whatever hosted it. Without the application object nothing happens.
#pragma once

namespace game {

class ActTimeScale {
 public:
  // The scale is max(0, scale); false when there is no application object.
  static bool Apply(float scale, float realSeconds);
};

}  // namespace game
