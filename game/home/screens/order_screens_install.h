// The order screens into the panel registry: the assistant board, detail, picker and reward, the currency
// purchase, and the commerce list, paid attempt, fight result and reward.
#pragma once

namespace game::Home {

void RegisterOrderScreens();

}  // namespace game::Home
