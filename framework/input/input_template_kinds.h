// The input components that screen and scene templates may carry, by kind name:
//   touchinput   the gesture recogniser (twofingers, longtap=seconds, tolerance=pixels)
#pragma once

namespace Quillon {

void RegisterInputTemplateKinds();

}  // namespace Quillon
