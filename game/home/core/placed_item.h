// What the home module asks of a house or furniture piece standing in the shown scene (the scene objects
// are made by the home's scenes and editable items): release it, free its cells, lay it again at its record's
// position, give it another record, end its temporary state once the server has taken its placement.
#pragma once

#include <memory>

namespace pb {
class DHomeFurniture;
}

namespace game::Home {

class PlacedItem {
 public:
  virtual ~PlacedItem() = default;
  virtual void DeInit() = 0;
  virtual void ClearGridUsed() = 0;
  virtual void RefreshTransform() = 0;
  // Furniture only: the record it stands for, and whether it is still the piece being placed.
  virtual void SetRecord(std::shared_ptr<pb::DHomeFurniture> record) { (void)record; }
  virtual void SetTemporary(bool temporary) { (void)temporary; }
};

}  // namespace game::Home
