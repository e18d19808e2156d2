// The glow under a finger: it pulses for as long as it shows, and its base scale grows with the drag
// distance up to 150 canvas units.
#pragma once

#include "engine/component.h"
#include "engine/value_types.h"

namespace Quillon {

class FingerLightController : public engine::Component {
 public:
  void FingerLightDisplay(bool flag);
  // Shows the light at a canvas position (starting its pulse if it was hidden), or hides it.
  void ShowFingerLight(engine::Vector2 pos, float distance, bool show);
  // The pulse tween's update: the scale swings by 0.125 either side of the base scale.
  void FingerLightScaleOnUpdate(float value);

  bool shown() const { return m_show; }
  float baseScale() const { return m_fingerLightScale; }
  int pulseTweenId() const { return FingerLightScaleAnimID; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Transform* m_transform = nullptr;
  bool m_show = false;
  float m_fingerLightScale = 0;
  int FingerLightScaleAnimID = 0;
};

}  // namespace Quillon
