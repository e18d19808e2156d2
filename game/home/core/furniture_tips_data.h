// What the furniture tips screen is opened with: the piece, and which of its actions it offers (placing it
// in the home, scrapping it, wishing for it) with whether it can raise its suite.
#pragma once

#include <memory>

namespace pb {
class DHomeFurniture;
}

namespace game::Home {

struct FurnitureTipsData {
  std::shared_ptr<pb::DHomeFurniture> dHomeFurniture;
  bool isPlace = false;
  bool isScrap = false;
  bool isWish = false;
  bool canUpgrade = false;
};

}  // namespace game::Home
